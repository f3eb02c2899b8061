/*
 * Paints a narrow, fixed-width vertical header whose sections stay blank except for one marked
 * row. setMarker stores the row and shape and requests repaints; paintSection later reads both to
 * choose what to draw. A row of -1 matches no section, so no marker appears.
 */
#include "RowMarkerHeader.h"

#include <QPainter>
#include <QPainterPath>

RowMarkerHeader::RowMarkerHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
{
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
    setFixedWidth(14);
}

void RowMarkerHeader::setMarker(int row, Marker marker)
{
    if (row == row_ && marker == marker_)
        return;
    // Kept because row_ is overwritten next: moving from row 2 to 5 must repaint 2 to erase the
    // old marker and 5 to draw the new one.
    const int old = row_;
    row_ = row;
    marker_ = marker;
    if (old >= 0)
        updateSection(old);
    if (row_ >= 0)
        updateSection(row_);
}

void RowMarkerHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    // Draws only the section's background and frame; the base painting is not called, so no row
    // numbers appear.
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    painter->restore();
    if (logicalIndex != row_)
        return;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect).center();
    const QColor ink = palette().color(QPalette::WindowText);
    switch (marker_) {
    case Marker::Browse: {
        QPainterPath triangle;
        triangle.moveTo(c.x() - 2.5, c.y() - 4);
        triangle.lineTo(c.x() + 2.5, c.y());
        triangle.lineTo(c.x() - 2.5, c.y() + 4);
        triangle.closeSubpath();
        painter->fillPath(triangle, ink);
        break;
    }
    case Marker::Edit:
        painter->setPen(QPen(ink, 1.2));
        painter->drawLine(QPointF(c.x(), c.y() - 4.5), QPointF(c.x(), c.y() + 4.5));
        painter->drawLine(QPointF(c.x() - 2, c.y() - 4.5), QPointF(c.x() + 2, c.y() - 4.5));
        painter->drawLine(QPointF(c.x() - 2, c.y() + 4.5), QPointF(c.x() + 2, c.y() + 4.5));
        break;
    case Marker::Insert:
        painter->setPen(QPen(ink, 1.4));
        // Three 8-unit strokes through the centre, at 0, 60 and 120 degrees, give six points; each
        // save and restore keeps the rotations from accumulating.
        for (int a = 0; a < 3; ++a) {
            painter->save();
            painter->translate(c);
            painter->rotate(60.0 * a);
            painter->drawLine(QPointF(0, -4), QPointF(0, 4));
            painter->restore();
        }
        break;
    }
    painter->restore();
}
