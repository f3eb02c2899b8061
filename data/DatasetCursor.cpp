/*
 * Opens and closes the dataset and moves its current row. Opening binds the table and fields
 * before it selects rows, and both opening and closing finish changing the members before the
 * first signal goes out, so receivers see a settled dataset. A move first ends pending changes
 * through leaveCurrentRow(), then setCurrent() sets the new position, tells the views and makes
 * the details follow.
 */
#include "Dataset.h"

#include "Connection.h"
#include "DataError.h"

#include <algorithm>

namespace {
const QString closedDataset = QStringLiteral("Cannot perform this operation on a closed dataset");
}

// --- opening and closing

Dataset::Dataset(QString name, Connection& connection, QString table, std::vector<FieldDef> fields, QObject* parent)
    : QObject(parent), name_(std::move(name)), connection_(connection), tableName_(std::move(table)),
      declared_(std::move(fields))
{
    setObjectName(name_);
    for (const FieldDef& def : declared_)
        fields_.push_back(std::make_unique<Field>(*this, int(fields_.size()), def));
    connect(&connection_, &Connection::aboutToDisconnect, this, &Dataset::close);
}

Dataset::~Dataset() = default;

void Dataset::fail(const QString& message) const { throw DataError(name_ + QStringLiteral(": ") + message); }

void Dataset::requireActive() const
{
    if (!active())
        fail(closedDataset);
}

void Dataset::setActive(bool active)
{
    if (!active) {
        close();
        return;
    }
    if (this->active())
        return;
    // The state is still Inactive here, so a failure leaves the dataset closed; fail() throws the
    // message again with the dataset's name in front.
    try {
        connection_.setConnected(true);
        table_ = &connection_.table(tableName_);
        resolveFields();
    } catch (const DataError& e) {
        table_ = nullptr;
        fail(e.message());
    }
    connectTable();
    state_ = State::Browse;
    // Both vectors are indexed by field number, so they can be sized only after resolveFields()
    // has settled the fields.
    pending_.assign(fields_.size(), Value());
    written_.assign(fields_.size(), false);
    selectRows();
    current_ = rows_.empty() ? -1 : 0;
    eof_ = false;
    emit activeChanged();
    emit stateChanged();
    emit rowsReset();
    emit currentChanged();
    detailsFollow();
}

void Dataset::close()
{
    if (!active())
        return;
    // Must come before the pointer is dropped: a row signal reaching a closed dataset would find
    // no table.
    if (table_)
        disconnect(table_, nullptr, this, nullptr);
    table_ = nullptr;
    rows_.clear();
    pending_.clear();
    written_.clear();
    editSlot_ = newRow;
    current_ = -1;
    heldChange_ = HeldChange::None;
    completionOwner_ = nullptr;
    completion_ = nullptr;
    state_ = State::Inactive;
    emit activeChanged();
    emit stateChanged();
    emit rowsReset();
    emit currentChanged();
}

// --- the current row and moves

int Dataset::recordCount() const { return int(rows_.size()); }

void Dataset::setState(State state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged();
}

void Dataset::setCurrent(int row, bool notify)
{
    current_ = row;
    // Landing on a row ends eof. With notify false, the caller has to emit currentChanged() and
    // move the details itself.
    eof_ = false;
    if (notify) {
        emit currentChanged();
        detailsFollow();
    }
}

void Dataset::leaveCurrentRow()
{
    // Details go first: their pending rows belong to the row that is current now.
    beforeMasterChange();
    completePending();
}

void Dataset::moveTo(int row)
{
    requireActive();
    if (rows_.empty())
        return;
    row = std::clamp(row, 0, recordCount() - 1);
    if (row == current_) {
        eof_ = false;
        return;
    }
    // Typed text still held by controls counts as a change, so it is fetched before isModified()
    // decides whether the new row will be dropped.
    updateRecord();
    const bool droppingNewRow = state_ == State::Insert && !isModified();
    const int newRowAt = current_;
    // The slot identifies the chosen row while positions shift. With an untouched new row at 2 and
    // row 5 chosen, dropping the new row moves the target to 4.
    const Slot target = rows_[size_t(row)];
    leaveCurrentRow();
    if (droppingNewRow && row > newRowAt)
        --row;
    row = std::clamp(row, 0, recordCount() - 1);
    // A new row stored on the way has taken its place in the order: the row chosen may have moved by one.
    if (row >= 0 && rows_[size_t(row)] != target) {
        const auto it = std::find(rows_.begin(), rows_.end(), target);
        if (it != rows_.end())
            row = int(it - rows_.begin());
    }
    setCurrent(row);
}

void Dataset::first()
{
    requireActive();
    leaveCurrentRow();
    if (current_ > 0)
        setCurrent(0);
    eof_ = false;
}

void Dataset::next()
{
    requireActive();
    leaveCurrentRow();
    // Only a step past the last row sets eof: with three rows, next() from position 2 stays there
    // and sets it. A loop from first() until eof() thus sees the last row too.
    if (current_ < recordCount() - 1)
        setCurrent(current_ + 1);
    else
        eof_ = true;
}

void Dataset::prior()
{
    requireActive();
    leaveCurrentRow();
    if (current_ > 0)
        setCurrent(current_ - 1);
}

void Dataset::last()
{
    requireActive();
    leaveCurrentRow();
    if (current_ < recordCount() - 1)
        setCurrent(recordCount() - 1);
    // Standing on the last row is not eof; that takes one more next().
    eof_ = false;
}
