/*
 * Keeps detail datasets in step with their master's current row. Before a master changes,
 * beforeMasterChange() ends the pending rows below it; afterwards detailsFollow() lets each open
 * detail compare its link values and select its rows anew, and so on down the chain. A change from
 * elsewhere that had to wait for a detail's pending row is carried out by applyHeldChange().
 */
#include "Dataset.h"

#include <algorithm>

// --- links

void Dataset::setMaster(Dataset* master, std::vector<std::pair<QString, QString>> links)
{
    // Leaving the former master's list first keeps that master from moving this dataset; a null
    // master just unlinks it.
    if (master_)
        std::erase(master_->details_, this);
    master_ = master;
    links_ = std::move(links);
    if (master_)
        master_->details_.push_back(this);
}

QStringList Dataset::linkColumns() const
{
    QStringList columns;
    for (const auto& link : links_)
        columns << link.second;
    return columns;
}

std::vector<Value> Dataset::masterLinkValues() const
{
    // Without a master row there is still one empty Value per link, so positions keep matching
    // linkFields_.
    std::vector<Value> values;
    const bool hasRow = master_ && master_->active() && master_->current_ >= 0;
    for (const auto& [masterField, detailColumn] : linkFields_)
        values.push_back(hasRow ? master_->valueAt(master_->current_, masterField) : Value());
    return values;
}

void Dataset::beforeMasterChange()
{
    for (Dataset* d : details_) {
        if (!d->active())
            continue;
        // Works from the deepest level up, so a detail's own details are finished before its row
        // is stored.
        d->beforeMasterChange();
        d->completePending();
    }
}

void Dataset::detailsFollow()
{
    for (Dataset* d : details_)
        if (d->active())
            d->masterMoved();
}

void Dataset::masterMoved()
{
    const std::vector<Value> values = masterLinkValues();
    // Equal link values leave the detail alone, including its position and pending row.
    if (values == selection_)
        return;
    beforeMasterChange();
    completePending();
    selectRows();
    current_ = rows_.empty() ? -1 : 0;
    eof_ = false;
    emit rowsReset();
    emit currentChanged();
    detailsFollow();
}

bool Dataset::belongsHere(Slot slot) const
{
    // Without links the loop does not run and every row belongs.
    for (size_t i = 0; i < linkFields_.size(); ++i)
        if (table().compareCellWith(slot, linkFields_[i].second, selection_[i]) != 0)
            return false;
    return true;
}

// --- held changes

bool Dataset::detailsPending() const
{
    return std::any_of(details_.begin(), details_.end(),
                       [](const Dataset* d) { return d->active() && (d->isEditing() || d->detailsPending()); });
}

bool Dataset::currentRowGone() const
{
    // Tested before the position, because the re-read may have left no row at all.
    if (active() && heldChange_ == HeldChange::GoneWhenReadAnew)
        return true; // whatever shows now, possibly no row at all
    if (!active() || current_ < 0 || rows_[size_t(current_)] == newRow)
        return false;
    return heldChange_ == HeldChange::Deleted || !table().isAlive(rows_[size_t(current_)]);
}

void Dataset::applyHeldChange()
{
    if (heldChange_ == HeldChange::None || detailsPending())
        return;
    const HeldChange held = heldChange_;
    // Cleared before following, since the calls below emit signals that can lead back here.
    heldChange_ = HeldChange::None;
    if (!active())
        return;
    if (held == HeldChange::GoneWhenReadAnew) {
        detailsFollow(); // the row shown, if any, is another one already
        return;
    }
    if (current_ < 0)
        return;
    const Slot slot = rows_[size_t(current_)];
    // The row is judged as it is now. If its link value went from 7 to 9 while selection_ holds 7,
    // an update is followed as a removal.
    if (held == HeldChange::Deleted || !table().isAlive(slot) || !belongsHere(slot))
        onRowDeleted(slot, SharedTable::anotherProgram);
    else
        detailsFollow();
}
