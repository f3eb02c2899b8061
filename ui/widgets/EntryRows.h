#pragma once

#include "ScreenControls.h"

#include <QLabel>

// The entry rows of a panel: on each row a caption at the left and its control beside it, at fixed places.
struct EntryRows {
    int labelLeft;
    int controlLeft;
    int controlWidth;
    int firstTop;
    int step = 28;

    int top(int row) const { return firstTop + step * row; }

    // Puts `control` on `row`, after a caption label named `name`; returns the label. A control of its own width
    // gives it; the others take the rows' width.
    QLabel* add(const char* name, const QString& caption, QWidget* control, int row, QWidget* panel,
                int width = 0) const
    {
        auto* label = named<QLabel>(name, caption, panel);
        label->setGeometry(labelLeft, top(row) + 3, controlLeft - labelLeft - 8, 16);
        control->setGeometry(controlLeft, top(row), width > 0 ? width : controlWidth, 21);
        return label;
    }
};
