#include "Dataset.h"

#include "DataError.h"
#include "Logging.h"

#include <algorithm>

// --- changes made through other datasets over the same table, or by other programs

void Dataset::connectTable()
{
    connect(table_, &SharedTable::rowInserted, this, &Dataset::onRowInserted, Qt::UniqueConnection);
    connect(table_, &SharedTable::rowUpdated, this, &Dataset::onRowUpdated, Qt::UniqueConnection);
    connect(table_, &SharedTable::rowDeleted, this, &Dataset::onRowDeleted, Qt::UniqueConnection);
    connect(table_, &SharedTable::aboutToReload, this, &Dataset::onAboutToReload, Qt::UniqueConnection);
    connect(table_, &SharedTable::reloaded, this, &Dataset::onReloaded, Qt::UniqueConnection);
    // A change in a list table changes the lookups shown here.
    for (auto& f : fields_) {
        if (!f->isLookup() || !f->def().listDataset)
            continue;
        Dataset* list = f->def().listDataset;
        auto watch = [this, list] {
            if (!list->table_)
                return;
            for (auto signal : {&SharedTable::rowInserted, &SharedTable::rowUpdated, &SharedTable::rowDeleted})
                connect(list->table_, signal, this, &Dataset::valuesChanged, Qt::UniqueConnection);
            connect(list->table_, &SharedTable::reloaded, this, &Dataset::valuesChanged, Qt::UniqueConnection);
        };
        watch();
        connect(list, &Dataset::activeChanged, this, watch);
    }
}

void Dataset::followRowInserted(Slot slot, const Dataset* origin)
{
    if (origin == this || !active() || !belongsHere(slot))
        return;
    const int at = positionFor(slot);
    rows_.insert(rows_.begin() + at, slot);
    const bool wasEmpty = current_ < 0;
    if (!wasEmpty && at <= current_)
        ++current_;
    emit rowInserted(at);
    if (wasEmpty) {
        current_ = 0;
        emit currentChanged();
        detailsFollow();
    }
}

void Dataset::followRowUpdated(Slot slot, const Dataset* origin)
{
    if (origin == this || !active())
        return;
    if (origin == SharedTable::anotherProgram && state_ == State::Edit && slot == editSlot_) {
        // The edit stays as typed; posting it is refused, cancelling it shows the row as it is now.
        changedElsewhere_ = true;
        return;
    }
    const auto it = std::find(rows_.begin(), rows_.end(), slot);
    const bool here = it != rows_.end();
    const bool belongs = belongsHere(slot);
    if (here && int(it - rows_.begin()) == current_ && detailsPending()) {
        // The details keep their pending row where it is; they follow once it ends.
        if (!belongs)
            heldChange_ = HeldChange::Deleted;
        else if (heldChange_ == HeldChange::None)
            heldChange_ = HeldChange::Updated;
        emit rowChanged(current_);
        return;
    }
    if (here && belongs) {
        emit rowChanged(int(it - rows_.begin()));
        if (int(it - rows_.begin()) == current_)
            detailsFollow();
    } else if (here) {
        onRowDeleted(slot, origin);
    } else if (belongs) {
        onRowInserted(slot, origin);
    }
}

void Dataset::followRowDeleted(Slot slot, const Dataset* origin)
{
    if (origin == this || !active())
        return;
    const auto it = std::find(rows_.begin(), rows_.end(), slot);
    if (it == rows_.end())
        return;
    const int at = int(it - rows_.begin());
    if (origin == SharedTable::anotherProgram && state_ == State::Edit && slot == editSlot_) {
        // The row stays on show with the edit as typed until the edit ends; posting it is refused.
        changedElsewhere_ = true;
        return;
    }
    if (at == current_ && detailsPending()) {
        // Kept on show while a detail row is being entered; storing that row is refused, cancelling it lets go.
        heldChange_ = HeldChange::Deleted;
        emit rowChanged(at);
        return;
    }
    bool editEnded = false;
    if (at == current_ && state_ == State::Edit) {
        // The row being edited here is gone: its pending change has nothing left to update.
        written_.assign(fields_.size(), false);
        editSlot_ = newRow;
        setState(State::Browse);
        editEnded = true;
    }
    rows_.erase(rows_.begin() + at);
    const bool currentGone = at == current_;
    if (at < current_)
        --current_;
    else if (currentGone)
        current_ = rows_.empty() ? -1 : std::min(at, recordCount() - 1);
    emit rowRemoved(at);
    if (currentGone) {
        heldChange_ = HeldChange::None;
        emit currentChanged();
        detailsFollow();
    }
    if (editEnded)
        pendingEnded();
}

void Dataset::followAboutToReload()
{
    if (!active())
        return;
    reload_.currentIndex = current_;
    reload_.currentKey = current_ >= 0 && rows_[size_t(current_)] != newRow ? table().key(rows_[size_t(current_)]) : -1;
    reload_.newRowAt = state_ == State::Insert ? current_ : -1;
    reload_.editKey = state_ == State::Edit ? table().key(editSlot_) : -1;
    reload_.editRow = state_ == State::Edit ? storedRow(editSlot_) : std::vector<Value>{};
}

void Dataset::followReloaded()
{
    if (!active())
        return;
    // Slots were read anew: find the current row, the row being edited and the new row's place again by key.
    selectRows();
    bool currentGone = false;
    if (reload_.newRowAt >= 0) {
        const int at = std::min(reload_.newRowAt, recordCount());
        rows_.insert(rows_.begin() + at, newRow);
        current_ = at;
    } else {
        const qint64 slot = reload_.currentKey >= 0 ? table().slotOfKey(reload_.currentKey) : -1;
        const auto it = slot >= 0 ? std::find(rows_.begin(), rows_.end(), Slot(slot)) : rows_.end();
        current_ = rows_.empty() ? -1
                   : it != rows_.end() ? int(it - rows_.begin())
                                       : std::clamp(reload_.currentIndex, 0, recordCount() - 1);
        currentGone = reload_.currentKey >= 0 && it == rows_.end();
    }
    if (state_ == State::Edit) {
        const qint64 slot = table().slotOfKey(reload_.editKey);
        if (slot >= 0) {
            editSlot_ = Slot(slot);
            // Read anew after changes may have been missed: a row that differs now was changed elsewhere.
            changedElsewhere_ = changedElsewhere_ || storedRow(editSlot_) != reload_.editRow;
        } else {
            written_.assign(fields_.size(), false);
            editSlot_ = newRow;
            setState(State::Browse);
            pendingEnded();
        }
    }
    // The row a detail row is being entered under may be gone: storing that row is refused, and the details follow
    // the row now current only once it ends.
    heldChange_ = currentGone && detailsPending() ? HeldChange::GoneWhenReadAnew : HeldChange::None;
    eof_ = false;
    emit rowsReset();
    emit currentChanged();
    if (heldChange_ == HeldChange::None)
        detailsFollow();
}

void Dataset::guarded(const char* following, const std::function<void()>& step) noexcept
{
    try {
        step();
    } catch (const DataError& e) {
        qCWarning(trovelData).noquote() << name() << "failed following" << following << ":" << e.message();
    } catch (const std::exception& e) {
        qCCritical(trovelData).noquote() << name() << "failed following" << following << ":" << e.what();
    }
}

void Dataset::onRowInserted(Slot slot, const Dataset* origin)
{
    guarded("a row inserted", [&] { followRowInserted(slot, origin); });
}

void Dataset::onRowUpdated(Slot slot, const Dataset* origin)
{
    guarded("a row updated", [&] { followRowUpdated(slot, origin); });
}

void Dataset::onRowDeleted(Slot slot, const Dataset* origin)
{
    guarded("a row deleted", [&] { followRowDeleted(slot, origin); });
}

void Dataset::onAboutToReload()
{
    guarded("the table about to be read anew", [&] { followAboutToReload(); });
}

void Dataset::onReloaded()
{
    guarded("the table read anew", [&] { followReloaded(); });
}
