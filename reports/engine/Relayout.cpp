#include "Relayout.h"

#include "Paginator.h"

#include <unordered_map>

namespace reports {

PageDocument relayout(const PageDocument& document, const QMarginsF& margins)
{
    // A document without band roles (a report saved by an earlier version) cannot be paged again: its pages stay
    // as they are and move with the margins.
    if (document.layout()->roles == BandRoles{})
        return document.movedTo(margins);
    PageDocument laid = document.withMargins(margins);
    const int pages = document.pageCount();
    if (pages == 0)
        return laid;
    const int master = document.layout()->roles.masterData;

    std::vector<int> rowValues; // per master row: its first value
    std::vector<int> rowPages;  // per master row: the page it stood on
    auto pageValues = std::vector<std::unordered_map<int, int>>(size_t(pages)); // per page: band → its first value
    for (int page = 0; page < pages; ++page) {
        for (const PlacedBand& placed : document.bands(page)) {
            if (placed.band == master) {
                rowValues.push_back(placed.firstValue);
                rowPages.push_back(page);
            } else {
                pageValues[size_t(page)].try_emplace(placed.band, placed.firstValue);
            }
        }
    }

    Paginator paginator(laid, [&](int band, int rows) {
        if (band == master)
            return rowValues[size_t(rows)];
        const int page = size_t(rows) < rowPages.size() ? rowPages[size_t(rows)] : pages - 1;
        if (const auto it = pageValues[size_t(page)].find(band); it != pageValues[size_t(page)].end())
            return it->second;
        for (const auto& placedOnPage : pageValues)
            if (const auto it = placedOnPage.find(band); it != placedOnPage.end())
                return it->second;
        return -1; // a band the pages never held (a damaged file) stays out
    });
    paginator.start();
    for (size_t row = 0; row < rowValues.size(); ++row)
        paginator.row();
    paginator.summary();
    paginator.finish();
    return laid;
}

}
