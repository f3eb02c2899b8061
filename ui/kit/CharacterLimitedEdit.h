#pragma once

#include <QLineEdit>

// A line edit that holds at most a number of characters as the database counts them: a character beyond the 16-bit
// range (an emoji) is one character, not two units, and is never cut in half. Typing beyond the limit is refused, as
// Qt's maxLength refuses it. A paste (the paste key or the context menu) of a text that does not fit keeps the first
// whole characters that fit, as an undo step of its own, with the cursor after them; any other change that would
// pass the limit (a drop, an input method's text) is refused whole. maxLength stays as the bound in UTF-16 units
// (twice the limit). A text the program sets is not cut; an over-long one is cut to the limit when the user ends the
// editing (Return, leaving the edit).
class CharacterLimitedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CharacterLimitedEdit(QWidget* parent = nullptr);

    // 0: no limit beyond Qt's own.
    void setCharacterLimit(int characters);
    int characterLimit() const { return limit_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void pasteWithinLimit();
    void startUndoStep();

    int limit_ = 0;
};
