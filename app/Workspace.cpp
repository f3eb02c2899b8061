#include "Workspace.h"

#include "DM.h"
#include "PendingRows.h"
#include "Pictures.h"
#include "StretchedPicture.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>

Workspace::Workspace(const char* name, const QString& pictureName)
{
    setObjectName(QLatin1String(name));
    // An empty title would make the window system show the program's name instead; a blank keeps the bar empty.
    setWindowTitle(QStringLiteral(" "));

    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The toolkit's menu bar puts items that do not fit behind an extension button instead of wrapping them; a narrow
    // face at the classic 12 pixels keeps every item of the warehouse menu on the bar at the workspace's width.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    MainMenu1->setFont(font);
    Image1 = new StretchedPicture(picture(pictureName), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    setCentralWidget(Image1);
}

void Workspace::setClientSize(QSize clientSize)
{
    ::setClientSize(this, clientSize, MainMenu1);
    centreOnScreen(this);
}

QMenu* Workspace::addSubmenu(const char* name, const QString& caption)
{
    QMenu* submenu = MainMenu1->addMenu(caption);
    submenu->setObjectName(QLatin1String(name));
    submenu->setFont(MainMenu1->font());
    submenu->menuAction()->setObjectName(QLatin1String(name));
    return submenu;
}

void Workspace::addCommand(QWidget* menu, const char* name, const QString& caption, std::function<void()> handler)
{
    auto* item = new QAction(caption, menu);
    item->setObjectName(QLatin1String(name));
    menu->addAction(item);
    connect(item, &QAction::triggered, this, std::move(handler));
}

void Workspace::closeEvent(QCloseEvent* event)
{
    if (fmDM && !settlePendingRows(fmDM->datasets())) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

