/*
 * Holds the key and cell values of a dataset's current row from the moment an edit begins, and
 * later rereads the row by that key and compares, throwing DataError on a difference. Both
 * readings go through storedNow().
 */
#include "RowAsRead.h"

#include "Connection.h"
#include "DataError.h"
#include "Dataset.h"

QString rowChangedElsewhere()
{
    return QStringLiteral("The row cannot be updated: another program has changed or deleted it since it was read; "
                          "cancel the edit to see the row as it is now");
}

RowAsRead::RowAsRead(const Dataset& dataset) : dataset_(dataset)
{
    const int row = dataset.currentRow();
    if (!dataset.active() || row < 0)
        return;
    key_ = dataset.keyAt(row);
    values_ = storedNow();
}

std::vector<Value> RowAsRead::storedNow() const
{
    const SharedTable& table = dataset_.connection().table(dataset_.tableName());
    const qint64 slot = table.slotOfKey(key_);
    std::vector<Value> values;
    if (slot < 0)
        return values;
    for (int c = 0; c < int(table.columns().size()); ++c)
        values.push_back(table.value(SharedTable::Slot(slot), c));
    return values;
}

void RowAsRead::requireUnchanged() const
{
    if (key_ < 0)
        return;
    dataset_.connection().table(dataset_.tableName()).refreshRow(key_);
    const int row = dataset_.currentRow();
    const std::vector<Value> now = storedNow();
    // The empty list is tested by itself: it means the key has no slot, and it would equal values_
    // had the row been missing at construction too.
    if (now.empty() || now != values_ || row < 0 || dataset_.keyAt(row) != key_)
        throw DataError(dataset_.name() + QStringLiteral(": ") + rowChangedElsewhere());
}
