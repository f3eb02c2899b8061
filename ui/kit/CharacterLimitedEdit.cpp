#include "CharacterLimitedEdit.h"

#include "Characters.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QValidator>

#include <algorithm>

namespace {

// Qt's own bound on a line edit's text, in UTF-16 units.
constexpr int unitBound = 32767;

// Takes the line edit's own paste off an action of its standard context menu, whichever way Qt connected it; false
// for any other action.
bool disconnectPaste(QAction* action, QLineEdit* edit)
{
    return QObject::disconnect(action, &QAction::triggered, edit, &QLineEdit::paste) ||
           QObject::disconnect(action, SIGNAL(triggered()), edit, SLOT(paste()));
}

// Refuses a text of more characters than the limit; the line edit then takes back the change that made it, so the
// undo history and the cursor stay as they were.
class CharacterCount : public QValidator {
public:
    explicit CharacterCount(CharacterLimitedEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& text, int&) const override
    {
        const int limit = edit_->characterLimit();
        return limit == 0 || characters::count(text) <= limit ? Acceptable : Invalid;
    }
    void fixup(QString& text) const override
    {
        if (const int limit = edit_->characterLimit(); limit > 0)
            text.truncate(characters::unitsOf(text, limit));
    }

private:
    const CharacterLimitedEdit* edit_;
};

}

CharacterLimitedEdit::CharacterLimitedEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new CharacterCount(this));
}

void CharacterLimitedEdit::setCharacterLimit(int characters)
{
    limit_ = std::max(characters, 0);
    setMaxLength(limit_ > 0 ? std::min(2 * limit_, unitBound) : unitBound);
}

void CharacterLimitedEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        pasteWithinLimit();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CharacterLimitedEdit::contextMenuEvent(QContextMenuEvent* event)
{
    const QPointer<QMenu> menu = createStandardContextMenu();
    if (!menu)
        return;
    for (QAction* action : menu->actions())
        if (disconnectPaste(action, this))
            connect(action, &QAction::triggered, this, &CharacterLimitedEdit::pasteWithinLimit);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CharacterLimitedEdit::pasteWithinLimit()
{
    const QString pasted = QGuiApplication::clipboard()->text();
    const qsizetype room = limit_ - characters::count(text()) + characters::count(selectedText());
    if (limit_ == 0 || characters::count(pasted) <= room) {
        QLineEdit::paste();
        return;
    }
    const QString fitting = pasted.left(characters::unitsOf(pasted, std::max<qsizetype>(room, 0)));
    if (fitting.isEmpty())
        return;
    if (!hasSelectedText())
        startUndoStep();
    insert(fitting);
    startUndoStep();
}

// A line edit starts a new undo step when its cursor moves, as its own paste does before and after the text.
void CharacterLimitedEdit::startUndoStep()
{
    const int at = cursorPosition();
    setCursorPosition(at > 0 ? at - 1 : at + 1);
    setCursorPosition(at);
}
