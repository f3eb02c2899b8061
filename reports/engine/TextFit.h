#pragma once

#include "PageDocument.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QTextLayout;

namespace reports {

// Text is laid out in tenths of a millimetre.
inline constexpr double layoutUnitsPerMm = 10;

// One line of a text object as it is drawn: the characters it shows and the box they take, in layout millimetres
// from the top-left corner of the printable area.
struct DrawnLine {
    QString text;
    QRectF box;
};

// A text object as it is drawn on its page: the size its font is drawn at and the lines it shows. Text is inset
// 2 units from the box's sides and 1 unit from its top and wrapped at word boundaries; a line shows whole or not at
// all, and a box always shows its first line.
//
// A fixed text keeps its own size; what does not fit its box is cut. A field (a text that prints a value: a column,
// [DATE], [Page#], [LINE#]) is drawn at the largest size, from its own down to half of it in steps of a quarter
// point, at which all of it fits its box: a field in a one-line box is drawn smaller on one line, one in a taller box
// wraps inside it first, and a one-line box takes two lines once the size is small enough for two. Only a field that
// does not fit even at half its size is cut, drawn at that size and broken inside words where a word is wider than
// the box. Nothing is ever drawn outside the object's box.
struct DrawnItem {
    TextItem item;
    double pointSize = 0;
    std::vector<DrawnLine> lines;
    bool cut = false;      // some of the text is not drawn
    bool clipped = false;  // a line reaches past the box (the first line of a box lower than it, a fixed text's word
                           // wider than it): the painter clips to the box
    // What the painter draws: the lines laid out in tenths of a millimetre from `origin`, the layout's top-left
    // corner in layout millimetres. Shared by copies; null for an empty text.
    std::shared_ptr<const QTextLayout> layout;
    QPointF origin;
};

// Lays one text object out. Needs a QGuiApplication (fonts); the result is the same on every device: text is laid
// out at a fixed reference resolution with design metrics.
DrawnItem layOutText(TextItem item);

// The text objects of page `page` as they are drawn: what the painter draws on screen, printer and PDF.
std::vector<DrawnItem> drawnItems(const PageDocument& document, int page);

}
