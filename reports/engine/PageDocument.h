#pragma once

#include "Layout.h"
#include "ValueStore.h"

#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <QStringView>
#include <memory>
#include <span>
#include <vector>

namespace reports {

// A text object as it stands on a page: box in millimetres from the top-left corner of the printable area, the text
// with every expression replaced ("\n" between fixed lines), and its style.
struct TextItem {
    QString name;
    QRectF box;
    QString text;
    TextStyle style;
};

// One band printed on a page: which band of the layout, its top in millimetres from the top of the printable area,
// the master row ordinal it prints ([LINE#]), and the index of its first column value in the document.
struct PlacedBand {
    int band = 0;
    double top = 0;
    int line = 0;
    int firstValue = 0;
};

// Bands placed one under the other without a gap, each with the next line number and the next values: the rows of a
// page are stored as one run, not one record per row.
struct BandRun {
    int band = 0;
    double top = 0;
    int firstLine = 0;
    int firstValue = 0;
    int count = 1;
};

// The prepared pages of one run. Light on purpose: the document keeps the placed bands of all pages in one array and
// the column values they print in one text buffer, and items() composes the texts of one page only when that page
// is shown, printed or searched. No glyph is laid out here; the painter does that per page.
class PageDocument {
public:
    PageDocument();
    PageDocument(std::shared_ptr<const DocumentLayout> layout, QString dateText);

    const PageSetup& setup() const { return setup_; }
    // The preview's page settings move the printable area; the pages keep their content.
    void setMargins(const QMarginsF& margins) { setup_.margins = margins; }

    int pageCount() const { return int(pageStarts_.size()); }
    std::vector<PlacedBand> bands(int page) const;
    std::vector<TextItem> items(int page) const;

    const std::shared_ptr<const DocumentLayout>& layout() const { return layout_; }
    const QString& dateText() const { return dateText_; }

    // Building, for the preparer: bands and values go to the page started last.
    void startPage() { pageStarts_.push_back(runs_.size()); }
    void placeBand(int band, double top, int line);
    void addValue(QStringView value) { values_.add(value); }
    int valueCount() const { return values_.count(); }
    QStringView value(int index) const { return values_.at(index); }

    // The whole content, for saving a prepared report and opening it again. restore() takes content read from a file
    // and returns false, leaving the document as it was, when the parts do not hold together.
    const std::vector<size_t>& pageStarts() const { return pageStarts_; }
    const std::vector<BandRun>& runs() const { return runs_; }
    bool restore(std::vector<size_t> pageStarts, std::vector<BandRun> runs, ValueStore values);

private:
    std::shared_ptr<const DocumentLayout> layout_;
    PageSetup setup_;
    QString dateText_;
    std::span<const BandRun> pageRuns(int page) const;
    double heightOf(const BandRun& run) const { return layout_->bands[size_t(run.band)].height; }
    int valuesOf(const BandRun& run) const { return layout_->bands[size_t(run.band)].valueCount; }

    std::vector<size_t> pageStarts_; // index of each page's first run
    std::vector<BandRun> runs_;
    ValueStore values_;
};

}
