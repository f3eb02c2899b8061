#pragma once

#include <QDialog>

// A long-lived screen of the reference books: created once at start-up, shown modally from a menu and only hidden
// when it closes, so that it keeps its state between openings. Every showing runs FormShow.
class BookScreen : public QDialog {
protected:
    BookScreen(const char* name, const QString& caption);

    virtual void FormShow() = 0;

    void showEvent(QShowEvent* event) override;
    // Escape belongs to the grid (undoing a cell, cancelling a row); it never closes the screen.
    void keyPressEvent(QKeyEvent* event) override;
};
