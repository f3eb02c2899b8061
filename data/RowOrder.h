#pragma once

#include "SharedTable.h"

#include <QCollator>
#include <vector>

// Orders slots of a shared table by some of its columns, ties in store order: empty first, numbers by value, texts by
// the collation of the user's locale.
class RowOrder {
public:
    using Slot = SharedTable::Slot;

    RowOrder(const SharedTable& table, const std::vector<int>& columns);

    // Sorts many rows. Each text column is ranked once beforehand, its distinct texts decoded and collated once, so
    // that comparing two rows compares numbers: decoding and collating at every comparison would cost several times
    // the whole sort.
    void sort(std::vector<Slot>& rows) const;
    // One comparison, for placing a single row.
    bool less(Slot a, Slot b) const;

private:
    // For each of the rows, the rank of its text in the column among the rows' texts; -1 for an empty one.
    std::vector<qint32> textRanks(const std::vector<Slot>& rows, int column) const;
    bool isText(int column) const { return table_.columns()[size_t(column)].kind == ColumnKind::Text; }

    const SharedTable& table_;
    const std::vector<int>& columns_;
    QCollator collator_;
};
