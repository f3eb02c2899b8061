#pragma once

#include "ScreenControls.h"

#include <QLabel>

// The heading of a panel: a label in a larger font, `pixelSize` high, at the panel's top left.
inline QLabel* heading(const char* name, const QString& text, int pixelSize, bool bold, QWidget* panel)
{
    auto* label = named<QLabel>(name, text, panel);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->move(8, 6);
    label->adjustSize();
    return label;
}
