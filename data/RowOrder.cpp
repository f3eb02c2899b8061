/*
 * Compares slots column by column, the first difference deciding and the slot number breaking
 * ties. A single comparison collates the texts themselves, while a whole sort first has
 * textRanks() turn each text column into integer ranks and then orders row positions by them. Both
 * ways must give the same order, since less() places one row among rows already sorted.
 */
#include "RowOrder.h"

#include <QLocale>
#include <algorithm>
#include <numeric>

// Both references are kept, so the table and the column list must outlive this object.
RowOrder::RowOrder(const SharedTable& table, const std::vector<int>& columns)
    : table_(table), columns_(columns), collator_(QLocale())
{
}

bool RowOrder::less(Slot a, Slot b) const
{
    for (int column : columns_) {
        int r;
        if (isText(column) && !table_.isNull(a, column) && !table_.isNull(b, column))
            r = collator_.compare(table_.text(a, column), table_.text(b, column));
        else
            r = table_.compareCells(a, b, column);
        if (r != 0)
            return r < 0;
    }
    return a < b;
}

// Works on the table's text numbers, decoding each distinct one once. Rows numbered 7, empty, 3, 7
// give the distinct numbers 3, 7; if text 7 collates before text 3, rankOf is 1, 0 and the result
// is 0, -1, 1, 0.
std::vector<qint32> RowOrder::textRanks(const std::vector<Slot>& rows, int column) const
{
    std::vector<qint64> numbers(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        numbers[i] = table_.isNull(rows[i], column) ? -1 : table_.textNumber(rows[i], column);
    std::vector<qint64> distinct = numbers;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    // The -1 of empty cells has no text to decode; after sorting it can stand only in front.
    if (!distinct.empty() && distinct.front() < 0)
        distinct.erase(distinct.begin());

    std::vector<QString> texts;
    texts.reserve(distinct.size());
    for (qint64 number : distinct)
        texts.push_back(table_.textOfNumber(column, number));
    std::vector<quint32> byText(distinct.size());
    std::iota(byText.begin(), byText.end(), 0u);
    std::sort(byText.begin(), byText.end(),
              [&](quint32 a, quint32 b) { return collator_.compare(texts[a], texts[b]) < 0; });
    // Texts the collation holds equal share a rank, as they compare equal.
    std::vector<qint32> rankOf(distinct.size());
    qint32 rank = 0;
    for (size_t i = 0; i < byText.size(); ++i) {
        if (i > 0 && collator_.compare(texts[byText[i - 1]], texts[byText[i]]) != 0)
            ++rank;
        rankOf[byText[i]] = rank;
    }

    std::vector<qint32> ranks(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        ranks[i] = numbers[i] < 0
                       ? -1
                       : rankOf[size_t(std::lower_bound(distinct.begin(), distinct.end(), numbers[i]) - distinct.begin())];
    return ranks;
}

void RowOrder::sort(std::vector<Slot>& rows) const
{
    std::vector<std::vector<qint32>> ranks(columns_.size()); // empty for a column not of text
    for (size_t c = 0; c < columns_.size(); ++c)
        if (isText(columns_[c]))
            ranks[c] = textRanks(rows, columns_[c]);
    std::vector<quint32> order(rows.size());
    std::iota(order.begin(), order.end(), 0u);
    // Positions are sorted, not slots, because the ranks are indexed by a row's place in the list
    // passed in.
    std::sort(order.begin(), order.end(), [&](quint32 p, quint32 q) {
        for (size_t c = 0; c < columns_.size(); ++c) {
            const int r = ranks[c].empty() ? table_.compareCells(rows[p], rows[q], columns_[c])
                                           : (ranks[c][p] < ranks[c][q] ? -1 : (ranks[c][p] > ranks[c][q] ? 1 : 0));
            if (r != 0)
                return r < 0;
        }
        return rows[p] < rows[q];
    });
    std::vector<Slot> sorted;
    sorted.reserve(rows.size());
    for (quint32 p : order)
        sorted.push_back(rows[p]);
    rows = std::move(sorted);
}
