#include "TextFit.h"

#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QTextLayout>
#include <algorithm>

namespace reports {

namespace {

constexpr double unitMm = 25.4 / 96; // one unit of the templates' 96 dpi grid
constexpr double insetX = 2 * unitMm;
constexpr double insetTop = unitMm;
constexpr double sizeStep = 0.25;     // points
constexpr double smallestShare = 0.5; // of a field's own size
constexpr double slack = 1e-3;        // layout units: rounding in the font's metrics

// A device of 254 dpi: ten units per millimetre. Fonts are sized against it, never against a screen.
const QPaintDevice* referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(int(layoutUnitsPerMm * 1000));
        image.setDotsPerMeterY(int(layoutUnitsPerMm * 1000));
        return image;
    }();
    return &device;
}

QFont fontAt(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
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

// A text laid out at one size into the room of its box (layout units). Layout stops at the first line that would
// not show whole; that line stays in the layout but is never drawn.
struct Attempt {
    double pointSize = 0;
    std::shared_ptr<QTextLayout> layout;
    int lines = 0;      // lines that show
    double height = 0;  // their height
    bool complete = false;    // every character stands on a line that shows
    bool withinWidth = true;  // no line that shows is wider than the room
    bool fits() const { return complete && withinWidth; }
};

Attempt layOutAt(const QString& text, const TextStyle& style, double pointSize, const QSizeF& room,
                 QTextOption::WrapMode wrap)
{
    Attempt attempt{pointSize, std::make_shared<QTextLayout>(text, fontAt(pointSize, style.bold), referenceDevice())};
    QTextOption option(alignmentOf(style.hAlign));
    option.setWrapMode(wrap);
    option.setUseDesignMetrics(true);
    attempt.layout->setTextOption(option);
    attempt.layout->beginLayout();
    for (;;) {
        QTextLine line = attempt.layout->createLine();
        if (!line.isValid()) {
            attempt.complete = true;
            break;
        }
        line.setLineWidth(room.width());
        line.setPosition(QPointF(0, attempt.height));
        if (attempt.lines > 0 && attempt.height + line.height() > room.height() + slack)
            break;
        attempt.height += line.height();
        ++attempt.lines;
        attempt.withinWidth = attempt.withinWidth && line.naturalTextWidth() <= room.width() + slack;
    }
    attempt.layout->endLayout();
    return attempt;
}

// A field's largest size at which all of it fits, or its smallest size, cut.
Attempt fitField(const QString& text, const TextStyle& style, const QSizeF& room)
{
    const double smallest = style.pointSize * smallestShare;
    for (int step = 0; style.pointSize - step * sizeStep >= smallest - slack; ++step) {
        Attempt attempt = layOutAt(text, style, style.pointSize - step * sizeStep, room, QTextOption::WordWrap);
        if (attempt.fits())
            return attempt;
    }
    return layOutAt(text, style, smallest, room, QTextOption::WrapAtWordBoundaryOrAnywhere);
}

QString shownText(const QString& text, const QTextLine& line)
{
    QString shown = text.mid(line.textStart(), line.textLength());
    while (!shown.isEmpty() && shown.back().isSpace())
        shown.chop(1);
    return shown;
}

}

DrawnItem layOutText(TextItem item)
{
    DrawnItem drawn{std::move(item), 0, {}, false, false, nullptr, {}};
    const TextItem& source = drawn.item;
    drawn.pointSize = source.style.pointSize;
    if (source.text.isEmpty())
        return drawn;

    QString text = source.text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QSizeF room((source.box.width() - 2 * insetX) * layoutUnitsPerMm,
                      (source.box.height() - insetTop) * layoutUnitsPerMm);
    const Attempt attempt = source.field
        ? fitField(text, source.style, room)
        : layOutAt(text, source.style, source.style.pointSize, room, QTextOption::WordWrap);

    double top = source.box.top() + insetTop;
    if (source.style.vAlign == VAlign::Center)
        top = std::max(top, source.box.top() + (source.box.height() - attempt.height / layoutUnitsPerMm) / 2);
    drawn.pointSize = attempt.pointSize;
    drawn.cut = !attempt.fits();
    drawn.clipped = !attempt.withinWidth || attempt.height > room.height() + slack;
    drawn.origin = QPointF(source.box.left() + insetX, top);
    for (int i = 0; i < attempt.lines; ++i) {
        const QTextLine line = attempt.layout->lineAt(i);
        const QRectF r = line.naturalTextRect();
        drawn.lines.push_back({shownText(text, line),
                               QRectF(drawn.origin.x() + r.x() / layoutUnitsPerMm,
                                      drawn.origin.y() + r.y() / layoutUnitsPerMm, r.width() / layoutUnitsPerMm,
                                      r.height() / layoutUnitsPerMm)});
    }
    drawn.layout = attempt.layout;
    return drawn;
}

std::vector<DrawnItem> drawnItems(const PageDocument& document, int page)
{
    std::vector<DrawnItem> drawn;
    for (TextItem& item : document.items(page))
        drawn.push_back(layOutText(std::move(item)));
    return drawn;
}

}
