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

// A text object as it stands on a page: box in layout millimetres from the top-left corner of the printable area
// (PageDocument::paperBox puts it on paper), the text with every expression replaced ("\n" between fixed lines), and
// its style. A field prints a value (a column, [DATE], [Page#], [LINE#]): it is fitted to its box, where a fixed text
// keeps its size (TextFit.h).
struct TextItem {
    QString name;
    QRectF box;
    QString text;
    TextStyle style;
    bool field = false;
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
// is shown, printed or searched. No glyph is laid out here: drawnItems() (TextFit.h) does that per page.
//
// Positions are layout millimetres: the template's own, measured from the top-left corner of the printable area. When
// the margins leave a printable area narrower than the template was designed for, the whole content is drawn smaller
// by scale() so that it keeps its proportions and fits the width; the pages then hold as many rows as fit the
// printable height at that scale.
class PageDocument {
public:
    PageDocument();
    PageDocument(std::shared_ptr<const DocumentLayout> layout, QString dateText);

    const PageSetup& setup() const { return setup_; }
    // The content's scale on paper: 1, or less when the printable area is narrower than the layout's.
    double scale() const;
    // The printable height in layout millimetres: the room the pages' bands are placed in.
    double printableHeight() const { return setup_.printable().height() / scale(); }
    // A box in layout millimetres as it stands on paper, in millimetres from the paper's top-left corner.
    QRectF paperBox(const QRectF& box) const;

    int pageCount() const { return int(pageStarts_.size()); }
    // The number of master data rows printed on all pages.
    int rowCount() const;
    std::vector<PlacedBand> bands(int page) const;
    std::vector<TextItem> items(int page) const;

    const std::shared_ptr<const DocumentLayout>& layout() const { return layout_; }
    const QString& dateText() const { return dateText_; }

    // An empty document over the same layout, date and values with other margins: what a new layout of these pages
    // onto another printable area is placed into.
    PageDocument withMargins(const QMarginsF& margins) const;
    // The same pages on other margins, for a document that cannot be paged again.
    PageDocument movedTo(const QMarginsF& margins) const;

    // Building, for the preparer and the paginator: bands go to the page started last and print the values from
    // firstValue on.
    void startPage() { pageStarts_.push_back(runs_.size()); }
    void placeBand(int band, double top, int line, int firstValue);
    void addValue(QStringView value) { values_->add(value); }
    int valueCount() const { return values_->count(); }
    QStringView value(int index) const { return values_->at(index); }

    // The whole content, for saving a prepared report and opening it again. restore() takes content read from a file
    // and returns false, leaving the document as it was, when the parts do not hold together.
    const std::vector<size_t>& pageStarts() const { return pageStarts_; }
    const std::vector<BandRun>& runs() const { return runs_; }
    bool restore(const QMarginsF& margins, std::vector<size_t> pageStarts, std::vector<BandRun> runs,
                 ValueStore values);

private:
    std::span<const BandRun> pageRuns(int page) const;
    double heightOf(const BandRun& run) const { return layout_->bands[size_t(run.band)].height; }
    int valuesOf(const BandRun& run) const { return layout_->bands[size_t(run.band)].valueCount; }

    std::shared_ptr<const DocumentLayout> layout_;
    PageSetup setup_;
    QString dateText_;
    std::vector<size_t> pageStarts_; // index of each page's first run
    std::vector<BandRun> runs_;
    // Shared with the documents laid out from this one: values are only ever added while a run is prepared.
    std::shared_ptr<ValueStore> values_;
};

}
