#include "TextBox.h"

#include "engine/PageDocument.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace reports {

namespace {

constexpr double unitMm = 25.4 / 96; // one unit of the templates' 96 dpi grid
constexpr double insetX = 2 * unitMm;
constexpr double insetTop = unitMm;
constexpr double layoutPerMm = 10; // text is laid out in tenths of a millimetre

// A device of 254 dpi: ten units per millimetre. Fonts are sized against it, never against a screen.
const QPaintDevice* referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(int(layoutPerMm * 1000));
        image.setDotsPerMeterY(int(layoutPerMm * 1000));
        return image;
    }();
    return &device;
}

QFont fontOf(const TextStyle& style)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(style.pointSize);
    font.setBold(style.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

Qt::Alignment alignmentOf(HAlign align)
{
    switch (align) {
    case HAlign::Left: return Qt::AlignLeft;
    case HAlign::Center: return Qt::AlignHCenter;
    case HAlign::Right: return Qt::AlignRight;
    case HAlign::Justify: return Qt::AlignJustify;
    }
    return Qt::AlignLeft;
}

void drawFrame(QPainter& painter, const QRectF& box, int frame)
{
    if (frame == FrameNone)
        return;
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

void drawText(QPainter& painter, const TextItem& item)
{
    QString text = item.text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, fontOf(item.style), referenceDevice());
    QTextOption option(alignmentOf(item.style.hAlign));
    option.setWrapMode(QTextOption::WordWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);

    const QRectF& box = item.box;
    const double width = (box.width() - 2 * insetX) * layoutPerMm;
    const double room = (box.height() - insetTop) * layoutPerMm;
    double height = 0;
    bool overflows = false;
    int laidOut = 0;
    layout.beginLayout();
    // Lines wholly below the box are never laid out: they would be clipped anyway.
    while (height < room) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        laidOut = line.textStart() + line.textLength();
        overflows = overflows || line.naturalTextWidth() > width || height > room;
    }
    layout.endLayout();
    overflows = overflows || laidOut < text.size();

    double top = box.top() + insetTop;
    if (item.style.vAlign == VAlign::Center)
        top = std::max(top, box.top() + (box.height() - height / layoutPerMm) / 2);

    painter.save();
    if (overflows)
        painter.setClipRect(box, Qt::IntersectClip);
    painter.translate(box.left() + insetX, top);
    painter.scale(1 / layoutPerMm, 1 / layoutPerMm);
    painter.setPen(Qt::black);
    layout.draw(&painter, QPointF(0, 0));
    painter.restore();
}

}

void drawTextItem(QPainter& painter, const TextItem& item)
{
    if (!item.text.isEmpty())
        drawText(painter, item);
    drawFrame(painter, item.box, item.style.frame);
}

}
