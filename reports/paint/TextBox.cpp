/*
 * Paints a text object that has already been laid out: first its lines, then its frame. The text
 * is drawn in layout units under a temporary scale, the frame directly in millimetres.
 */
#include "TextBox.h"

#include "TextFit.h"

#include <QPainter>
#include <QTextLayout>

namespace reports {

namespace {

constexpr double unitMm = 25.4 / 96; // one unit of the templates' 96 dpi grid: the frame's width

void drawFrame(QPainter& painter, const QRectF& box, int frame)
{
    if (frame == FrameNone)
        return;
    // Square caps run half the pen's width past each end, so two sides that meet fill their
    // corner.
    painter.setPen(QPen(Qt::black, unitMm, Qt::SolidLine, Qt::SquareCap));
    if (frame & FrameLeft)
        painter.drawLine(box.topLeft(), box.bottomLeft());
    if (frame & FrameTop)
        painter.drawLine(box.topLeft(), box.topRight());
    if (frame & FrameRight)
        painter.drawLine(box.topRight(), box.bottomRight());
    if (frame & FrameBottom)
        painter.drawLine(box.bottomLeft(), box.bottomRight());
}

void drawLines(QPainter& painter, const DrawnItem& drawn)
{
    painter.save();
    // The clip is set before the painter moves and rescales, because the box is in millimetres.
    if (drawn.clipped)
        painter.setClipRect(drawn.item.box, Qt::IntersectClip);
    painter.translate(drawn.origin);
    painter.scale(1 / layoutUnitsPerMm, 1 / layoutUnitsPerMm);
    painter.setPen(Qt::black);
    for (int i = 0; i < int(drawn.lines.size()); ++i)
        drawn.layout->lineAt(i).draw(&painter, QPointF(0, 0));
    painter.restore();
}

}

void drawTextItem(QPainter& painter, const DrawnItem& drawn)
{
    if (drawn.layout)
        drawLines(painter, drawn);
    // Drawn after the clip is gone, as half of the frame's width lies outside the box.
    drawFrame(painter, drawn.item.box, drawn.item.style.frame);
}

}
