/*
 * Shows two fixed lines of text on a raised panel that fills the dialog. The panel is sized by a
 * layout, while the labels sit on it at fixed positions. Key presses pass through a filter that
 * keeps Escape from reaching the base dialog.
 */
#include "OProgr.h"

#include "WindowPlacement.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QColor cream(255, 251, 240);

// No layout manages these labels, so each one is sized to its text and moved by hand. The pixel
// size keeps the text in step with those pixel positions, and the style hint guides the fallback
// when the named font is absent.
QLabel* creamLabel(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(17);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, cream);
    label->setPalette(palette);
    label->adjustSize();
    label->move(left, top);
    return label;
}
}

TfOProgr::TfOProgr(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fOProgr"));
    setWindowTitle(QStringLiteral("О программе"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    QPalette palette = Panel1->palette();
    // The toolkit has no caption colour of its own; the active selection colour is the one it draws active titles in.
    palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Highlight));
    Panel1->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);

    Label1 = creamLabel(Panel1, "Label1", QStringLiteral("Приложение \"Тровель"), 16, 16);
    Label2 = creamLabel(Panel1, "Label2", QStringLiteral("Разработчик: команда Тровель"), 16, 56);

    setOuterSize(this, {465, 144});
    centreOnScreen(this);
}

// QDialog rejects itself on Escape, so the key is dropped here and the others go on to it.
void TfOProgr::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
