/*
 * Draws the button pictures from lines, rectangles, polygons and arcs, so no image files are
 * needed. glyphIcon prepares a transparent pixmap and an antialiasing painter, and draw picks the
 * shapes for the glyph, with triangle supplying arrowheads. Coordinates are pixels from the top
 * left corner, y growing downwards. A picture starts with a fresh painter, so a case sets the pen
 * and brush its own shapes use, and later shapes cover earlier ones.
 */
#include "ButtonGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
const QColor ink(40, 40, 40);
const QColor green(30, 140, 50);
const QColor red(200, 40, 40);
const QColor blue(40, 90, 180);

QPainterPath triangle(QPointF a, QPointF b, QPointF c)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

void draw(QPainter& p, Glyph glyph)
{
    switch (glyph) {
    case Glyph::None: break;
    case Glyph::Ok:
        p.setPen(QPen(green, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
        break;
    case Glyph::Cancel:
        p.setPen(QPen(red, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    case Glyph::Add:
        p.setPen(QPen(green, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 2.5), QPointF(8, 13.5));
        p.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
        break;
    case Glyph::Remove:
        p.setPen(QPen(red, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
        break;
    case Glyph::Edit:
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(240, 190, 60));
        // The pencil's body runs from its tip at the lower left to the upper right; the small dark
        // triangle drawn next covers the tip as the lead.
        p.drawPolygon(QPolygonF({{3, 13}, {4, 10}, {11, 3}, {13, 5}, {6, 12}}));
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({{3, 13}, {3.6, 11.2}, {4.8, 12.4}}));
        break;
    case Glyph::Save:
        p.setPen(QPen(ink, 1));
        p.setBrush(blue);
        // A one-pixel pen is centred on the edge, so an edge at 2.5 covers pixels 2 to 3 exactly;
        // at a whole number antialiasing would blur it over two pixels.
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 2.5, 7, 4));
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(QRectF(4.5, 9.5, 7, 4));
        break;
    case Glyph::Exit:
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(150, 100, 60));
        p.drawRect(QRectF(2.5, 1.5, 7, 13));
        p.setPen(QPen(green, 2, Qt::SolidLine, Qt::RoundCap));
        // The arrow comes after the door because it starts inside it: the shaft begins at x = 8,
        // while the door reaches 9.5.
        p.drawLine(QPointF(8, 8), QPointF(14, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawPath(triangle({15.5, 8}, {12, 4.5}, {12, 11.5}));
        break;
    case Glyph::Print:
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(160, 160, 160));
        // The printer's body is drawn over the lower edge of the upper sheet, and the lower sheet
        // over the body, so paper seems to go in at the top and come out below.
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    case Glyph::Document:
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        p.setPen(QPen(blue, 1));
        for (double y : {4.5, 7.5, 10.5})
            p.drawLine(QPointF(5, y), QPointF(11, y));
        break;
    case Glyph::Search:
        p.setPen(QPen(ink, 2));
        p.setBrush(QColor(200, 225, 250));
        p.drawEllipse(QPointF(6.5, 6.5), 4, 4);
        p.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap));
        // The lens has its centre at 6.5 and radius 4, so its rim crosses the diagonal near 9.3;
        // the handle starts just beyond that and does not run across the glass.
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
        break;
    case Glyph::Sort:
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawPath(triangle({4.5, 1.5}, {1, 6.5}, {8, 6.5}));
        // The shaft starts at y = 6, half a pixel above the arrowhead's base at 6.5, so no gap
        // shows between them; the second arrow overlaps the same way.
        p.drawRect(QRectF(3.5, 6, 2, 8));
        p.drawPath(triangle({11.5, 14.5}, {8, 9.5}, {15, 9.5}));
        p.drawRect(QRectF(10.5, 2, 2, 8));
        break;
    case Glyph::Refresh: {
        p.setPen(QPen(green, 2, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // Qt takes arc angles in sixteenths of a degree, counterclockwise from three o'clock. The
        // arc starts at 100°, just left of the top, and spans 290° to end at 390°, that is 30°.
        // The 70° gap at the upper right makes room for the arrowhead.
        p.drawArc(QRectF(3, 3, 10, 10), 100 * 16, 290 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawPath(triangle({7.5, 0.5}, {11.5, 3.5}, {7.5, 6.5}));
        break;
    }
    case Glyph::First:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRect(QRectF(3, 3, 2, 10));
        // The triangle's tip at 5.5 stands half a pixel clear of the bar, which ends at 5. Last is
        // the mirror image about x = 8: its tip is at 10.5 and its bar starts at 11.
        p.drawPath(triangle({5.5, 8}, {12, 3}, {12, 13}));
        break;
    case Glyph::Prior:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(triangle({4.5, 8}, {11, 3}, {11, 13}));
        break;
    case Glyph::Next:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // Mirrors Prior about x = 8: the tip at 4.5 becomes 11.5 and the base at 11 becomes 5.
        // Keep the two in step when changing either.
        p.drawPath(triangle({11.5, 8}, {5, 3}, {5, 13}));
        break;
    case Glyph::Last:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(triangle({10.5, 8}, {4, 3}, {4, 13}));
        p.drawRect(QRectF(11, 3, 2, 10));
        break;
    }
}
}

QIcon glyphIcon(Glyph glyph)
{
    // A null icon leaves a button with its caption alone, without an empty picture.
    if (glyph == Glyph::None)
        return {};
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined contents, so it must be cleared before shapes are drawn on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, glyph);
    return QIcon(pixmap);
}
