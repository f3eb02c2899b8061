#pragma once

#include "Value.h"

#include <QString>
#include <vector>

class Dataset;

// Why a change of a row is refused when the row was changed or deleted elsewhere since it was read.
QString rowChangedElsewhere();

// A dataset's current row as it was read when a change of it began, held by its key, so that the change can be
// refused when someone else has changed or deleted the row since: another terminal, another program on the same
// file, another dataset of this program. Whatever the dataset's current row has become meanwhile, the change then
// never lands in another row.
class RowAsRead {
public:
    // The stored values of the dataset's current row; the pending new row and an empty dataset hold nothing to check.
    explicit RowAsRead(const Dataset& dataset);

    // Reads the row again from the store (another program on a file tells of nothing by itself) and throws DataError
    // with rowChangedElsewhere(), the dataset's name in front, when the row is gone, holds other values than were
    // read, or is no longer the dataset's current row.
    void requireUnchanged() const;

private:
    std::vector<Value> storedNow() const;

    const Dataset& dataset_;
    qint64 key_ = -1;
    std::vector<Value> values_;
};
