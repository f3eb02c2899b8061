#pragma once

#include <QDialog>

// A long-lived window of the goods screens: created once at start-up, shown modally and only hidden when it closes,
// so that it keeps its state between openings.
class StockScreen : public QDialog {
protected:
    StockScreen(const char* name, const QString& caption);

    // Escape belongs to the grids and bound edits (undoing a cell, cancelling a row); it never closes the window.
    void keyPressEvent(QKeyEvent* event) override;
};
