#pragma once

#include <QDialog>

// A screen created once at start-up, shown modally and only hidden when it closes, so that it keeps its state
// between openings. Every showing (not a window restored from the task bar) runs FormShow.
//
// A screen has no default button: Enter presses the button that has the focus and nothing else, so that Enter in a
// grid or an edit never closes the screen or opens a dialog. Escape belongs to the grids and bound edits (undoing a
// cell, cancelling a row) and never closes the screen either. The screen takes the design font before its controls
// are made, so that they inherit it. Closing hands over the grids' open cells first, and stays open when one of them
// refuses its text; a row typed and not saved in any of its datasets is then saved or dropped as the user answers
// "Сохранить изменения?", or the screen stays open.
class LongLivedScreen : public QDialog {
protected:
    LongLivedScreen(const char* name, const QString& caption);

    virtual void FormShow() {}

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public:
    void done(int result) override;
};
