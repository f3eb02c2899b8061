/*
 * Moves a dataset to the next row whose column holds a text. A scan collects the matching rows in
 * search order, then the row found before is looked up in that list and its successor taken.
 */
#include "NameSearch.h"

#include "Dataset.h"
#include "TextMatch.h"

#include <algorithm>
#include <vector>

namespace {
// The rows that hold the text, whole matches first.
std::vector<int> rowsHolding(const Dataset& dataset, int field, const QString& text)
{
    const TextMatch match(text);
    std::vector<int> whole, part;
    dataset.forEachText(field, [&](int row, QByteArrayView utf8) {
        switch (match.in(utf8)) {
        case TextMatch::Found::Whole: whole.push_back(row); break;
        case TextMatch::Found::Part: part.push_back(row); break;
        case TextMatch::Found::No: break;
        }
    });
    // For an empty text the partial matches are dropped, leaving just the whole ones.
    if (!text.isEmpty())
        whole.insert(whole.end(), part.begin(), part.end());
    return whole;
}
}

bool NameSearch::findNext(Dataset& dataset, const QString& column, const QString& text)
{
    const Field& field = dataset.fieldByName(column);
    const bool again = lastText_ == text && dataset.currentRow() >= 0;
    // The key is read before first(), which can store a pending row, so that row numbers need not
    // stay the same.
    const qint64 previous = again ? dataset.keyAt(dataset.currentRow()) : -1;
    dataset.first();
    lastText_ = text;
    const std::vector<int> rows = rowsHolding(dataset, field.index(), text);
    if (rows.empty()) {
        dataset.last();
        dataset.next();
        return false;
    }
    auto found = rows.begin();
    if (previous >= 0) {
        const auto at = std::find_if(rows.begin(), rows.end(), [&](int row) { return dataset.keyAt(row) == previous; });
        // With rows {4, 1, 7}, being on 1 leads to 7, and being on 7 leads back to 4.
        if (at != rows.end() && at + 1 != rows.end())
            found = at + 1;
    }
    dataset.moveTo(*found);
    return true;
}
