/*
 * Moves a position down the page in whole tenths of a millimetre and hands bands to the document
 * with the index of their first value. Each row, and then the summary, first asks for room, which
 * may close the page with its footer and open the next. Calls run start, rows, summary, finish, as
 * they share that position and the row counts.
 */
#include "Paginator.h"

#include "PageDocument.h"

#include <cmath>

namespace reports {

namespace {
int tenths(double mm) { return int(std::lround(mm * 10)); }
}

Paginator::Paginator(PageDocument& document, Values values) : document_(document), values_(std::move(values))
{
    // Rounded down: at a scale below 1 the printable height is seldom a whole tenth, and a band must never reach
    // past it.
    footerTop_ = int(std::floor(document_.printableHeight() * 10 + 1e-6))
        - heightOf(document_.layout()->roles.pageFooter);
}

int Paginator::heightOf(int band) const
{
    return band < 0 ? 0 : tenths(document_.layout()->bands[size_t(band)].height);
}

void Paginator::place(int band, int top)
{
    const int firstValue = values_(band, rows_);
    if (firstValue >= 0)
        document_.placeBand(band, top / 10.0, rows_, firstValue);
}

void Paginator::placeAndAdvance(int band)
{
    if (band < 0)
        return;
    place(band, position_);
    position_ += heightOf(band);
}

void Paginator::startPage(bool first)
{
    const BandRoles& roles = document_.layout()->roles;
    document_.startPage();
    position_ = 0;
    rowsOnPage_ = 0;
    if (first)
        placeAndAdvance(roles.reportTitle);
    placeAndAdvance(roles.pageHeader);
}

void Paginator::finishPage()
{
    const int footer = document_.layout()->roles.pageFooter;
    if (footer >= 0)
        place(footer, footerTop_);
}

void Paginator::start()
{
    startPage(true);
    const int objects = document_.layout()->roles.pageObjects;
    if (objects >= 0)
        place(objects, 0);
}

void Paginator::makeRoomFor(int band)
{
    // A band that ends exactly at footerTop_ still fits: with the footer at 2670, a row 50 high
    // fits at 2620 but not at 2621. Without the row check, an oversized band would leave a page
    // without rows before it.
    if (position_ + heightOf(band) > footerTop_ && rowsOnPage_ > 0) {
        finishPage();
        startPage(false);
    }
}

void Paginator::row()
{
    const int master = document_.layout()->roles.masterData;
    // Must come before rows_ changes: a footer and header placed here get the count of rows before
    // the break.
    makeRoomFor(master);
    const int before = rows_++;
    ++rowsOnPage_;
    document_.placeBand(master, position_ / 10.0, rows_, values_(master, before));
    position_ += heightOf(master);
}

void Paginator::summary()
{
    const int band = document_.layout()->roles.reportSummary;
    if (band < 0)
        return;
    makeRoomFor(band);
    placeAndAdvance(band);
}

void Paginator::finish() { finishPage(); }

}
