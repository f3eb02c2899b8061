/*
 * Stores prepared pages as runs of like bands and expands them on demand. placeBand() packs rows
 * into runs, pageRuns() finds one page's slice, bands() unrolls it and items() fills the layout's
 * segments with values. startPage() must come before the first placeBand(). Positions stay in
 * layout millimetres until paperBox() applies scale and margins.
 */
#include "PageDocument.h"

#include <algorithm>
#include <cmath>

namespace reports {

PageDocument::PageDocument() : layout_(std::make_shared<DocumentLayout>()), values_(std::make_shared<ValueStore>()) {}

// A null layout is replaced by an empty one, so layout_ can be read without a check. setup_ copies
// from layout_, which works because layout_ is declared first.
PageDocument::PageDocument(std::shared_ptr<const DocumentLayout> layout, QString dateText)
    : layout_(layout ? std::move(layout) : std::make_shared<DocumentLayout>()), setup_(layout_->setup),
      dateText_(std::move(dateText)), values_(std::make_shared<ValueStore>())
{
}

double PageDocument::scale() const
{
    // A design 190 mm wide on 170 mm of room gives about 0.895. More room than designed gives 1,
    // so content is never enlarged.
    const double designed = layout_->setup.printable().width();
    const double available = setup_.printable().width();
    // Margins wider than the paper leave no room at all; a millimetre keeps the scale a number.
    return designed > 0 && available < designed ? std::max(available, 1.0) / designed : 1.0;
}

QRectF PageDocument::paperBox(const QRectF& box) const
{
    const double s = scale();
    // Margins are real millimetres and are not scaled: at scale 0.5 with a left margin of 10, a
    // box at 40 lands at 30.
    return {setup_.margins.left() + box.left() * s, setup_.margins.top() + box.top() * s, box.width() * s,
            box.height() * s};
}

PageDocument PageDocument::withMargins(const QMarginsF& margins) const
{
    PageDocument document;
    document.layout_ = layout_;
    document.setup_ = setup_;
    document.setup_.margins = margins;
    document.dateText_ = dateText_;
    // The store is shared, not copied, so value indices taken from this document hold in the new
    // one.
    document.values_ = values_;
    return document;
}

PageDocument PageDocument::movedTo(const QMarginsF& margins) const
{
    // Bands keep their pages and tops; only their offset and scale on paper change.
    PageDocument document = *this;
    document.setup_.margins = margins;
    return document;
}

std::span<const BandRun> PageDocument::pageRuns(int page) const
{
    // A page that does not exist throws std::out_of_range. With starts {0, 3} and 5 runs, page 0
    // has runs 0 to 2 and page 1, being last, takes the remaining 3 and 4.
    const size_t first = pageStarts_.at(size_t(page));
    const size_t end = size_t(page) + 1 < pageStarts_.size() ? pageStarts_[size_t(page) + 1] : runs_.size();
    return std::span<const BandRun>(runs_).subspan(first, end - first);
}

std::vector<PlacedBand> PageDocument::bands(int page) const
{
    std::vector<PlacedBand> placed;
    for (const BandRun& run : pageRuns(page))
        for (int i = 0; i < run.count; ++i)
            placed.push_back({run.band, run.top + i * heightOf(run), run.firstLine + i, run.firstValue + i * valuesOf(run)});
    return placed;
}

int PageDocument::rowCount() const
{
    int rows = 0;
    for (const BandRun& run : runs_)
        if (run.band == layout_->roles.masterData)
            rows += run.count;
    return rows;
}

void PageDocument::placeBand(int band, double top, int line, int firstValue)
{
    // Just after startPage() both numbers are equal, so a run never grows across a page break.
    if (runs_.size() > pageStarts_.back()) {
        BandRun& last = runs_.back();
        // Line, values and top must all continue the run exactly, or bands() would rebuild other
        // positions than those given. The tolerance absorbs rounding in summed heights.
        const bool follows = last.band == band && last.firstLine + last.count == line
            && last.firstValue + last.count * valuesOf(last) == firstValue
            && std::abs(last.top + last.count * heightOf(last) - top) < 1e-6;
        if (follows) {
            ++last.count;
            return;
        }
    }
    runs_.push_back({band, top, line, firstValue, 1});
}

bool PageDocument::restore(const QMarginsF& margins, std::vector<size_t> pageStarts, std::vector<BandRun> runs,
                           ValueStore values)
{
    // A start equal to the number of runs is valid: it is a last page with nothing on it.
    const bool startsHold = std::is_sorted(pageStarts.begin(), pageStarts.end())
        && (pageStarts.empty() || (pageStarts.front() == 0 && pageStarts.back() <= runs.size()));
    // The sum is done in 64 bits because a count read from a file, multiplied by the values per
    // band, could overflow an int.
    const bool runsHold = std::all_of(runs.begin(), runs.end(), [&](const BandRun& run) {
        return run.band >= 0 && size_t(run.band) < layout_->bands.size() && run.firstValue >= 0 && run.count >= 1
            && qint64(run.firstValue) + qint64(run.count) * valuesOf(run) <= qint64(values.count());
    });
    if (!startsHold || !runsHold)
        return false;
    setup_.margins = margins;
    pageStarts_ = std::move(pageStarts);
    runs_ = std::move(runs);
    // A new store replaces the pointer, so documents sharing the old one keep their values.
    values_ = std::make_shared<ValueStore>(std::move(values));
    return true;
}

std::vector<TextItem> PageDocument::items(int page) const
{
    const int number = page + 1;
    std::vector<TextItem> items;
    for (const PlacedBand& placed : bands(page)) {
        const BandLayout& band = layout_->bands.at(size_t(placed.band));
        // Runs on across all objects of the band, since values are stored in the order of its
        // Value segments.
        int next = placed.firstValue;
        for (const LaidText& object : band.objects) {
            QString text;
            bool field = false;
            for (const Segment& segment : object.segments) {
                // One computed segment is enough to make the whole object a field.
                field = field || segment.kind != Segment::Kind::Literal;
                switch (segment.kind) {
                case Segment::Kind::Literal: text += segment.literal; break;
                case Segment::Kind::Date: text += dateText_; break;
                case Segment::Kind::Page: text += QString::number(number); break;
                case Segment::Kind::Line: text += QString::number(placed.line); break;
                case Segment::Kind::Value: text += value(next++); break;
                }
            }
            items.push_back({object.name, object.box.translated(0, placed.top), std::move(text), object.style, field});
        }
    }
    return items;
}

}
