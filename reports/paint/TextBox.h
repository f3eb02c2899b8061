#pragma once

class QPainter;

namespace reports {

struct TextItem;

// Draws one text object inside its box: Arial at the object's size, inset 2 units left and right and 1 unit from the
// top, wrapped at word boundaries, aligned, clipped to the box, framed on the sides it names. The painter's unit is
// one millimetre. Text is laid out at a fixed reference resolution with design metrics, so that wrapping and clipping
// are the same on screen, printer and PDF.
void drawTextItem(QPainter& painter, const TextItem& item);

}
