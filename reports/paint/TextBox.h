#pragma once

class QPainter;

namespace reports {

struct DrawnItem;

// Draws one text object as it was laid out (TextFit.h): the lines it shows, clipped to its box where a line reaches
// past it, and the frame on the sides it names. The painter's unit is one millimetre.
void drawTextItem(QPainter& painter, const DrawnItem& drawn);

}
