/*
 * Builds the login window at fixed pixel positions and turns a matching login and password into a
 * raised workspace. Each text change restarts a short timer, whose timeout hands the typed
 * password to checkAhead_; the press of Button1 then asks that same object for the answer. While a
 * matched role's workspace pointer is still null, the match is parked in two flags.
 * finishReading() turns those flags into opened windows, so setWorkspaces() has to be called
 * before it.
 */
#include "ScreenControls.h"
#include "Avtoriz.h"

#include "DM.h"
#include "PendingRows.h"
#include "Pictures.h"
#include "StretchedPicture.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {
// Control needs a constructor taking only its parent, which then owns the control. The name
// becomes the object name and is read as Latin-1.
template <typename Control>
Control* place(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// An opaque label on the menu bar's background colour, so that it reads well over the picture.
QLabel* caption(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height)
{
    auto* label = place<QLabel>(parent, name, left, top, width, height);
    label->setText(text);
    label->setAutoFillBackground(true);
    // Only the Window role of the label's own palette is replaced, so the text keeps its usual
    // colour.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QApplication::palette("QMenuBar").color(QPalette::Window));
    label->setPalette(palette);
    // The captions' boxes are small: a narrow sans-serif face at 11 pixels fits them.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    label->setFont(font);
    return label;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* pushButton = place<QPushButton>(parent, name, left, top, 75, 25);
    pushButton->setText(text);
    // Enter and Escape in the edits must press nothing.
    pushButton->setAutoDefault(false);
    pushButton->setDefault(false);
    return pushButton;
}

// Clears only the minimized bit, so a maximized workspace comes back maximized. A null workspace
// is ignored, which spares the callers a check.
void bringToFront(QWidget* workspace)
{
    if (!workspace)
        return;
    workspace->setWindowState(workspace->windowState() & ~Qt::WindowMinimized);
    workspace->show();
    workspace->raise();
    workspace->activateWindow();
}
}

// CustomizeWindowHint drops the default title bar buttons, so the window has only the title and
// the close button asked for here. roles_ is a copy: later password changes reach it through
// roles(), not through the caller's object.
TfAvtoriz::TfAvtoriz(const Roles& roles, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      roles_(roles)
{
    setObjectName(QStringLiteral("fAvtoriz"));
    setWindowTitle(QStringLiteral("Вход в систему"));
    setFixedSize(346, 324);

    Panel1 = place<QFrame>(this, "Panel1", 0, 0, 346, 324);
    // The picture is the panel's first child. Qt stacks later siblings above earlier ones, so the
    // captions, edits and buttons made below stay visible over it.
    Image1 = new StretchedPicture(picture(QStringLiteral("avtoriz.jpg")), Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(Panel1->rect());

    Label1 = caption(Panel1, "Label1", QStringLiteral("Логин"), 160, 24, 31, 13);
    Edit1 = place<QLineEdit>(Panel1, "Edit1", 112, 48, 121, 21);
    Label2 = caption(Panel1, "Label2", QStringLiteral("Пароль"), 160, 96, 38, 13);
    Edit2 = place<QLineEdit>(Panel1, "Edit2", 112, 120, 121, 21);
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    Button1 = button(Panel1, "Button1", QStringLiteral("Войти"), 136, 168);
    Button2 = button(Panel1, "Button2", QStringLiteral("Очистить"), 136, 216);
    Button3 = button(Panel1, "Button3", QStringLiteral("Закрыть"), 136, 264);

    // The bar is a child of the window, made after Panel1, so it lies over the panel's last four
    // pixel rows (320 + 4 = 324, the window's height).
    ReadingBar = place<QProgressBar>(this, "ReadingBar", 0, 320, 346, 4);
    ReadingBar->setTextVisible(false);
    // A range of 0 to 0 would show Qt's moving busy indicator, so the idle bar gets 0 to 1.
    ReadingBar->setRange(0, 1);
    ReadingBar->setValue(0);
    ReadingBar->hide();

    chainTabOrder({Edit1, Edit2, Button1, Button2, Button3});

    // The password is checked while the user moves on to "Войти", so that the press finds the answer ready.
    typingPause_ = new QTimer(this);
    typingPause_->setSingleShot(true);
    typingPause_->setInterval(100);
    connect(typingPause_, &QTimer::timeout, this, &TfAvtoriz::checkTypedPairAhead);
    // start() on a running timer begins the interval again: three keys typed 50 ms apart cause one
    // check, 100 ms after the last of them.
    for (QLineEdit* edit : {Edit1, Edit2})
        connect(edit, &QLineEdit::textChanged, typingPause_, qOverload<>(&QTimer::start));

    connect(Button1, &QPushButton::clicked, this, &TfAvtoriz::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfAvtoriz::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TfAvtoriz::Button3Click);

    centreOnScreen(this);
}

void TfAvtoriz::setWorkspaces(QWidget* fKsklad, QWidget* fRZala)
{
    fKsklad_ = fKsklad;
    fRZala_ = fRZala;
}

// Handlers run inside this call through processEvents(), so Button1Click() or closeEvent() may
// already have run when it returns. The caller must be ready for the window to have been closed
// meanwhile.
void TfAvtoriz::showReading(int tablesDone, int tableCount)
{
    ReadingBar->setRange(0, tableCount);
    ReadingBar->setValue(tablesDone);
    ReadingBar->show();
    QCoreApplication::processEvents();
}

// Each flag is cleared as it is read, so a second call opens nothing again. When both roles wait,
// the sales workspace is raised last and ends in front. unsetCursor() takes back the busy cursor
// that Button1Click() set.
void TfAvtoriz::finishReading()
{
    ReadingBar->hide();
    unsetCursor();
    if (std::exchange(warehouseWaiting_, false))
        bringToFront(fKsklad_);
    if (std::exchange(salesWaiting_, false))
        bringToFront(fRZala_);
}

// The login must be equal to the letter, case included. It is compared first, so the password is
// not checked against the hash of a role whose login was not typed.
bool TfAvtoriz::pairMatches(const RoleCredentials& role)
{
    return Edit1->text() == role.login && checkAhead_.matches(Edit2->text(), role.passwordHash);
}

void TfAvtoriz::checkTypedPairAhead()
{
    // An empty password is not checked ahead; a press of the button still checks it through
    // pairMatches().
    if (Edit2->text().isEmpty())
        return;
    for (const RoleCredentials* role : {&roles_.warehouse, &roles_.sales})
        if (Edit1->text() == role->login)
            checkAhead_.checkSoon(Edit2->text(), role->passwordHash);
}

void TfAvtoriz::Button1Click()
{
    // The press checks the pair itself, so a timer still running would only ask for the same check
    // again.
    typingPause_->stop();
    const bool warehouse = pairMatches(roles_.warehouse);
    const bool sales = pairMatches(roles_.sales);
    // One missing workspace holds back both: with a shared pair and only the warehouse window
    // made, neither opens now and both flags are set.
    if ((warehouse && !fKsklad_) || (sales && !fRZala_)) {
        // The tables are still being read: the workspaces open once they are.
        warehouseWaiting_ = warehouseWaiting_ || warehouse;
        // The flags only gain roles here. Entering the warehouse pair and then the sales pair
        // during the reading opens both workspaces at its end.
        salesWaiting_ = salesWaiting_ || sales;
        setCursor(Qt::BusyCursor);
        return;
    }
    if (warehouse)
        bringToFront(fKsklad_);
    if (sales)
        bringToFront(fRZala_);
}

void TfAvtoriz::Button2Click()
{
    Edit1->clear();
    Edit2->clear();
    // Clearing a filled edit emits textChanged, which starts the timer, so the timer is stopped
    // after both edits are empty.
    typingPause_->stop();
    checkAhead_.forget();
}

void TfAvtoriz::Button3Click() { close(); }

void TfAvtoriz::closeEvent(QCloseEvent* event)
{
    // Closing the login window ends the program: nothing typed goes without a question.
    if (fmDM && !settlePendingRows(fmDM->datasets())) {
        event->ignore();
        return;
    }
    event->accept();
    // Should start-up still call finishReading() after the close, the dropped flags keep it from
    // opening a workspace.
    warehouseWaiting_ = salesWaiting_ = false;
    emit closed();
}
