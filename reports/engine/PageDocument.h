#pragma once

#include "Layout.h"

#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <memory>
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
// the master row ordinal it prints ([LINE#]), and where its values start in the page's value list.
struct PlacedBand {
    int band = 0;
    double top = 0;
    int line = 0;
    int firstValue = 0;
};

struct Page {
    int number = 1;
    std::vector<PlacedBand> bands;
    std::vector<QString> values;
};

// The prepared pages of one run. Light on purpose: a page holds its placed bands and the column values they print,
// and items() composes the texts of one page only when that page is shown, printed or searched. No glyph is laid
// out here; the painter does that per page.
class PageDocument {
public:
    PageDocument();
    PageDocument(std::shared_ptr<const DocumentLayout> layout, QString dateText);

    const PageSetup& setup() const { return setup_; }
    // The preview's page settings move the printable area; the pages keep their content.
    void setMargins(const QMarginsF& margins) { setup_.margins = margins; }

    int pageCount() const { return int(pages_.size()); }
    const Page& page(int index) const { return pages_.at(size_t(index)); }
    std::vector<TextItem> items(int index) const;

    const std::shared_ptr<const DocumentLayout>& layout() const { return layout_; }
    const QString& dateText() const { return dateText_; }

    // Appends a page numbered after the last one; for the preparer and the file reader.
    Page& appendPage();

private:
    std::shared_ptr<const DocumentLayout> layout_;
    PageSetup setup_;
    QString dateText_;
    std::vector<Page> pages_;
};

}
