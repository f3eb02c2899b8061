#pragma once

#include "SharedTable.h"

// Live slots of a shared table ordered by the given columns, ties in store order. Built on first use and kept up to
// date, so that finding the rows with given values costs a binary search, whatever the size of the table.
//
// Over several columns, the first of whole numbers, the rows sharing a first value form a group. A group of a few
// rows (a transfer's sales, a sale's accruals) is kept in any order and looked through, which costs no more than a
// binary search would; only a larger group is ordered by the other columns. Ordering millions of small groups would
// read each row's other cells where they lie scattered over memory.
class SharedTable::Index {
public:
    Index(SharedTable& table, std::vector<int> columns);
    const std::vector<int>& columns() const { return columns_; }
    // The slots whose columns equal the values (empty matches empty), in store order.
    std::vector<Slot> find(const std::vector<Value>& values) const;
    // The first such slot in store order, or -1.
    qint64 findFirst(const std::vector<Value>& values) const;

private:
    friend class SharedTable;
    bool less(Slot a, Slot b) const;
    int compareWith(Slot slot, const std::vector<Value>& values) const;
    std::pair<std::vector<Slot>::const_iterator, std::vector<Slot>::const_iterator>
    range(const std::vector<Value>& values) const;
    // The positions of the group holding the first column's value: that of the empty ones for an empty cell.
    std::pair<size_t, size_t> group(bool empty, qint64 first) const;
    std::pair<size_t, size_t> groupOf(const Value& first) const;
    std::pair<size_t, size_t> groupOf(Slot slot) const;
    // The positions where the slot is, or would be, kept: its group, else every position.
    std::pair<size_t, size_t> placeOf(Slot slot) const;
    // Whether the group of these positions is kept in any order (see above).
    bool inAnyOrder(std::pair<size_t, size_t> group) const;
    // The slots of a group kept in any order that hold the values, in store order.
    std::vector<Slot> lookThrough(std::pair<size_t, size_t> group, const std::vector<Value>& values) const;
    void add(Slot slot);
    void remove(Slot slot);
    void rebuild();
    bool bucketByFirstColumn(const ColumnValues& column);
    // What ordering one bucket needs, kept from one bucket to the next.
    struct BucketScratch;
    void orderBucket(quint32 begin, quint32 end, BucketScratch& scratch);

    void keepFirstKeys();

    SharedTable& table_;
    std::vector<int> columns_;
    std::vector<Slot> slots_;
    // For a first column of whole numbers, its values beside the slots (the empty ones first, `nulls_` of them):
    // a search then reads this array only, not the table's rows scattered over memory.
    bool numeric_ = false;
    NarrowIntegers keys_;
    qsizetype nulls_ = 0;
};
