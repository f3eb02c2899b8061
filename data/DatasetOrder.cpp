/*
 * Fills rows_, the list of table slots the dataset shows, and keeps it in the chosen order.
 * selectRows takes the slots from the shared table, setOrder turns field names into orderColumns_
 * and sorts again, and positionFor and rowOfSlot search by that same order. Without order columns
 * the rows stand by ascending slot number, which the binary searches need. While a row is being
 * inserted, rows_ also holds the marker newRow, which is kept out of the comparisons.
 */
#include "Dataset.h"

#include "RowOrder.h"
#include "SharedTableIndex.h"

#include <algorithm>

// --- selecting and ordering

void Dataset::selectRows()
{
    SharedTable& t = table();
    if (master_) {
        selection_ = masterLinkValues();
        std::vector<int> columns;
        for (const auto& link : linkFields_)
            columns.push_back(link.second);
        rows_ = t.index(columns).find(selection_);
    } else {
        rows_.clear();
        rows_.reserve(t.slotCount());
        for (Slot s = 0; s < t.slotCount(); ++s)
            if (t.isAlive(s))
                rows_.push_back(s);
    }
    if (!orderColumns_.empty())
        RowOrder(t, orderColumns_).sort(rows_);
}

void Dataset::sortRows()
{
    const int markerAt = state_ == State::Insert ? current_ : -1;
    // Sorting moves the slots about, so the current row is remembered by its slot and looked up
    // again afterwards.
    const Slot currentSlot = current_ >= 0 ? rows_[size_t(current_)] : newRow;
    if (markerAt >= 0)
        rows_.erase(rows_.begin() + markerAt);
    RowOrder(table(), orderColumns_).sort(rows_);
    if (markerAt >= 0) {
        const int at = std::min(markerAt, recordCount());
        rows_.insert(rows_.begin() + at, newRow);
        current_ = at;
    } else if (currentSlot != newRow) {
        current_ = int(std::find(rows_.begin(), rows_.end(), currentSlot) - rows_.begin());
    }
}

void Dataset::setIndexFieldNames(const QString& names)
{
    if (names == indexFieldNames())
        return;
    setOrder(names.split(QLatin1Char(';'), Qt::SkipEmptyParts));
}

void Dataset::setSort(const QString& names)
{
    QStringList list;
    for (const QString& n : names.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list << n.trimmed();
    setOrder(list);
}

void Dataset::setOrder(const QStringList& names)
{
    // While inactive only the names are kept; they are not checked here.
    if (!active()) {
        orderNames_ = names;
        return;
    }
    // The columns are gathered in a local list first, so a refused name leaves the former order in
    // force.
    std::vector<int> columns;
    for (const QString& n : names) {
        Field& f = fieldByName(n);
        if (!f.isStored())
            fail(QStringLiteral("Field '%1' is not stored in the table and cannot order the rows").arg(n));
        columns.push_back(f.storeColumn_);
    }
    orderNames_ = names;
    orderColumns_ = std::move(columns);
    if (orderColumns_.empty()) {
        const int markerAt = state_ == State::Insert ? current_ : -1;
        const Slot currentSlot = current_ >= 0 ? rows_[size_t(current_)] : newRow;
        if (markerAt >= 0)
            rows_.erase(rows_.begin() + markerAt);
        // Back to store order, on which rowOfSlot relies once orderColumns_ is empty.
        std::sort(rows_.begin(), rows_.end());
        if (markerAt >= 0)
            rows_.insert(rows_.begin() + std::min(markerAt, recordCount()), newRow);
        else if (currentSlot != newRow)
            current_ = int(std::find(rows_.begin(), rows_.end(), currentSlot) - rows_.begin());
    } else {
        sortRows();
    }
    // The row current stays so, at a new place: a Next that ran past the end is no longer the last move.
    eof_ = false;
    emit rowsReset();
    emit currentChanged();
}

// Gives the index at which the slot is to be inserted, behind rows that sort equal to it, and
// changes nothing itself. A marker in rows_ would upset a binary search, so the rows are then
// walked one by one. Without an order, slot 7 goes to index 2 in {2, 5, 9} and to index 3 in {2,
// newRow, 5, 9}.
int Dataset::positionFor(Slot slot) const
{
    const RowOrder order(table(), orderColumns_);
    if (std::find(rows_.begin(), rows_.end(), newRow) != rows_.end()) {
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i] != newRow && (orderColumns_.empty() ? slot < rows_[i] : order.less(slot, rows_[i])))
                return int(i);
        return recordCount();
    }
    const auto it = orderColumns_.empty()
                        ? std::upper_bound(rows_.begin(), rows_.end(), slot)
                        : std::upper_bound(rows_.begin(), rows_.end(), slot,
                                           [&order](Slot a, Slot b) { return order.less(a, b); });
    return int(it - rows_.begin());
}

// --- finding

int Dataset::rowOfSlot(Slot slot) const
{
    // Without an order and without a new row's place, the rows stand in store order, the slots' own.
    if (orderColumns_.empty() && !(state_ == State::Insert)) {
        // lower_bound may stop at a higher slot when the one sought is absent, hence the
        // comparison.
        const auto it = std::lower_bound(rows_.begin(), rows_.end(), slot);
        return it != rows_.end() && *it == slot ? int(it - rows_.begin()) : -1;
    }
    const auto it = std::find(rows_.begin(), rows_.end(), slot);
    return it != rows_.end() ? int(it - rows_.begin()) : -1;
}

int Dataset::firstRowHolding(int field, const Value& value) const
{
    if (!active() || rows_.empty())
        return -1;
    const Field& f = *fields_[size_t(field)];
    if (!f.isStored()) {
        for (int row = 0; row < recordCount(); ++row)
            if (valueAt(row, field) == value)
                return row;
        return -1;
    }
    // The row being edited counts with its pending value, so its stored value is passed over in
    // the loop below.
    int first = -1;
    if (isEditing() && current_ >= 0 && pending_[size_t(field)] == value)
        first = current_;
    SharedTable& t = table();
    for (const Slot slot : t.index({f.storeColumn_}).find({value})) {
        const int row = rowOfSlot(slot);
        if (row < 0 || (isEditing() && row == current_) || t.value(slot, f.storeColumn_) != value)
            continue;
        // Matches need not come in row order: found at rows 6 and then 2, the answer is 2.
        if (first < 0 || row < first)
            first = row;
    }
    return first;
}
