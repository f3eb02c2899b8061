#pragma once

#include <functional>

namespace reports {

class PageDocument;

// Places a layout's bands onto the pages of a document, by the roles the layout names: page 1 starts with the report
// title and the page header, then the objects placed on the page; each master row goes under the previous one, a new
// page (page header at the top) starting whenever the row no longer fits above the page footer; every page ends with
// its page footer at the bottom of the printable area; the report summary follows the last row, on a new page when it
// no longer fits. A row or summary taller than a whole page still gets a page of its own.
// Heights count in whole tenths of a millimetre, so that "does the band still fit" is exact. The one paging rule for
// preparing a template and for laying prepared pages out again onto other margins.
class Paginator {
public:
    // The values one placement of a band prints: the index of its first value in the document. `rows` is the number
    // of master rows placed before it, so a page header or footer knows which row its page break came before. A page
    // header, footer, title, summary or page objects band given a negative index is left out.
    using Values = std::function<int(int band, int rows)>;

    Paginator(PageDocument& document, Values values);

    void start(); // page 1
    void row();   // the next master row ([LINE#] counts on from 1)
    void summary(); // the report summary, after the last row
    void finish(); // the last page's footer

private:
    int heightOf(int band) const;
    void place(int band, int top);
    void placeAndAdvance(int band);
    void startPage(bool first);
    // Starts a new page when the band no longer fits above the page footer and the page holds a row already.
    void makeRoomFor(int band);
    void finishPage();

    PageDocument& document_;
    Values values_;
    int footerTop_ = 0;
    int position_ = 0;
    int rowsOnPage_ = 0;
    int rows_ = 0;
};

}
