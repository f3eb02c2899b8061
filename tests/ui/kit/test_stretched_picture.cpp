/*
 * Draws a tiny four-coloured picture through the widget at a wide and a tall size, then reads
 * pixels near the corners to show that it is stretched over the whole area without keeping its
 * proportions.
 */
#include "StretchedPicture.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

// A 2 x 2 picture of four colours drawn over 200 x 100 covers each quarter with one colour.
TEST(StretchedPicture, CoversTheWholeWidgetWhateverItsSize)
{
    QImage quarters(2, 2, QImage::Format_RGB32);
    quarters.setPixel(0, 0, qRgb(255, 0, 0));
    quarters.setPixel(1, 0, qRgb(0, 255, 0));
    quarters.setPixel(0, 1, qRgb(0, 0, 255));
    quarters.setPixel(1, 1, qRgb(255, 255, 0));
    StretchedPicture picture(QPixmap::fromImage(quarters));

    for (const QSize size : {QSize(200, 100), QSize(60, 300)}) {
        picture.resize(size);
        const QImage shown = picture.grab().toImage();
        const int w = size.width(), h = size.height();
        // The points lie two pixels in from the edges: at 60 x 300 the last one is (57, 297).
        EXPECT_EQ(shown.pixel(2, 2), qRgb(255, 0, 0));
        EXPECT_EQ(shown.pixel(w - 3, 2), qRgb(0, 255, 0));
        EXPECT_EQ(shown.pixel(2, h - 3), qRgb(0, 0, 255));
        EXPECT_EQ(shown.pixel(w - 3, h - 3), qRgb(255, 255, 0));
    }
}
