/*
 * Paints a pixmap scaled to the widget's current rectangle at each repaint, so its proportions
 * follow the widget rather than the picture.
 */
#include "StretchedPicture.h"

#include <QPainter>

StretchedPicture::StretchedPicture(const QPixmap& picture, QWidget* parent)
    : QWidget(parent), picture_(picture)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void StretchedPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture_);
}
