#include "LettersOnlyFilter.h"

#include "Ui.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <optional>

namespace {
// The character a key press types, if it types one.
std::optional<char16_t> typedCharacter(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: // some platforms attach DEL to it, but it edits rather than types
        return std::nullopt;
    default:
        break;
    }
    // A control shortcut types its control character (Ctrl+C is 3), whatever text the platform attaches to it.
    if (key.modifiers().testFlag(Qt::ControlModifier) && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z)
        return static_cast<char16_t>(key.key() - Qt::Key_A + 1);
    if (key.text().isEmpty())
        return std::nullopt;
    return key.text().front().unicode();
}
}

void LettersOnlyFilter::install(QLineEdit* edit) { edit->installEventFilter(new LettersOnlyFilter(edit)); }

bool LettersOnlyFilter::accepts(char16_t code) { return code >= 1040 || code == 8 || code == 45 || code == 32; }

bool LettersOnlyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const std::optional<char16_t> code = typedCharacter(*static_cast<QKeyEvent*>(event));
    if (!code || accepts(*code))
        return false;
    notice(QStringLiteral("Недопустимый символ!"));
    return true;
}
