#pragma once

#include <QDialog>

// A long-lived screen of the reference books: created once at start-up, shown modally from a menu and only hidden
// when it closes, so that it keeps its state between openings. Every showing runs FormShow.
//
// A screen has no default button: Enter presses the button that has the focus and nothing else, so that Enter in the
// grid never closes the screen or opens a dialog. Escape belongs to the grid (undoing a cell, cancelling a row) and
// never closes the screen either.
class BookScreen : public QDialog {
protected:
    BookScreen(const char* name, const QString& caption);

    virtual void FormShow() = 0;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
