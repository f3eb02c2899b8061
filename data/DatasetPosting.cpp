/*
 * Carries a row from the start of its entry to its end. insertAt and edit fill pending_,
 * setFieldValue changes it and marks the field in written_, and storePending or cancel brings the
 * dataset back to browsing. Changes to the table pass this dataset as their origin, so its own
 * table handlers ignore them and rows_ and current_ are adjusted here instead. Whichever way a
 * pending row ends, pendingEnded follows, so that masters can apply changes they held back
 * meanwhile.
 */
#include "Dataset.h"

#include "Characters.h"
#include "Connection.h"
#include "Conversions.h"
#include "DataError.h"
#include "References.h"
#include "RowAsRead.h"

#include <algorithm>

namespace {
const QString notEditing = QStringLiteral("Dataset not in edit or insert mode");
const QString emptyDataset = QStringLiteral("Cannot perform this operation on an empty dataset");

// A value written into a column takes the column's kind (a key value chosen in a combo box, for example).
Value coerced(ColumnKind kind, const Value& v)
{
    if (v.isNull())
        return v;
    switch (kind) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer:
        // The division drops the fraction towards zero: 3.75 becomes 3 and -3.75 becomes -3.
        if (v.isMoney())
            return Value::integer(v.asMoney().units / Money::unitsPerWhole);
        return v;
    case ColumnKind::Money:
        if (v.isInteger())
            return Value::money(Money{v.asInteger() * Money::unitsPerWhole});
        return v;
    case ColumnKind::DateTime:
    case ColumnKind::Text: return v;
    }
    return v;
}

bool fitsKind(ColumnKind kind, const Value& v)
{
    switch (kind) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer: return v.isInteger();
    case ColumnKind::Money: return v.isMoney();
    case ColumnKind::DateTime: return v.isDateTime();
    case ColumnKind::Text: return v.isText();
    }
    return false;
}
}

// --- writing values

void Dataset::setFieldValue(int field, const Value& value)
{
    Field& f = *fields_[size_t(field)];
    if (f.readOnly())
        throw DataError(QStringLiteral("Field '%1' cannot be modified").arg(f.name()));
    requireActive();
    if (!isEditing())
        fail(notEditing);
    Value v = coerced(f.kind(), value);
    if (!v.isNull() && !fitsKind(f.kind(), v)) {
        // Text meant for a column of another kind is parsed by setFieldText, which calls back here
        // with a value that fits. The text 12 for an Integer column thus returns as the integer
        // 12.
        if (v.isText()) {
            setFieldText(field, v.asText());
            return;
        }
        fail(QStringLiteral("Field '%1' cannot hold a value of another kind").arg(f.name()));
    }
    // Empty text is held as null, so clearing a text field and never filling it come to the same.
    if (v.isText() && v.asText().isEmpty())
        v = Value();
    pending_[size_t(field)] = v;
    // Marked even when the new value equals the old one: isModified tells whether something was
    // written, not whether it differs.
    written_[size_t(field)] = true;
    emit rowChanged(current_);
    detailsFollow();
}

void Dataset::setFieldText(int field, const QString& text)
{
    Field& f = *fields_[size_t(field)];
    // A read-only field goes straight to setFieldValue, so it is refused as such before its text
    // is parsed.
    if (text.isEmpty() || f.readOnly()) {
        setFieldValue(field, text.isEmpty() ? Value() : Value::text(text));
        return;
    }
    switch (f.kind()) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer: setFieldValue(field, Value::integer(integerFromColumnText(text, f.name()))); return;
    case ColumnKind::Money: setFieldValue(field, Value::money(moneyFromColumnText(text, f.name()))); return;
    case ColumnKind::DateTime: setFieldValue(field, Value::dateTime(dateTimeFromColumnText(text, f.name()))); return;
    case ColumnKind::Text: setFieldValue(field, Value::text(text)); return;
    }
}

bool Dataset::isModified() const { return std::find(written_.begin(), written_.end(), true) != written_.end(); }

void Dataset::addRecordUpdater(QObject* owner, std::function<void()> update)
{
    recordUpdaters_.emplace_back(owner, std::move(update));
    // The updater goes with its owner, so updateRecord does not call into a destroyed object.
    connect(owner, &QObject::destroyed, this, [this, owner] {
        std::erase_if(recordUpdaters_, [owner](const auto& u) { return u.first == owner; });
    });
}

void Dataset::updateRecord()
{
    if (!isEditing())
        return;
    // The loop runs over a copy, since an updater may add or remove updaters while it runs.
    for (const auto& updater : std::vector(recordUpdaters_))
        updater.second();
}

// --- editing

void Dataset::insert() { insertAt(false); }

void Dataset::append() { insertAt(true); }

void Dataset::insertAt(bool atEnd)
{
    requireActive();
    beforeMasterChange();
    // The earlier pending row must end first, because storing or cancelling it can change rows_
    // and current_, from which the new place is taken.
    completePending();
    if (master_ && (master_->state_ == State::Insert || master_->current_ < 0 || !master_->active()))
        fail(QStringLiteral("Cannot add a row while %1 has no stored current row").arg(master_->name()));

    // An insert goes before the current row, or to index 0 when there is none.
    const int at = atEnd ? recordCount() : std::max(current_, 0);
    rows_.insert(rows_.begin() + at, newRow);
    pending_.assign(fields_.size(), Value());
    written_.assign(fields_.size(), false);
    editSlot_ = newRow;
    // The link columns take the master's current values, so the new row belongs to it. written_
    // stays false for them, so a row nobody typed into is cancelled by completePending rather than
    // stored.
    for (size_t i = 0; i < linkFields_.size(); ++i) {
        const int detailColumn = linkFields_[i].second;
        for (auto& f : fields_)
            if (f->isStored() && f->storeColumn_ == detailColumn)
                pending_[size_t(f->index())] = coerced(f->kind(), master_->valueAt(master_->current_, linkFields_[i].first));
    }
    current_ = at;
    eof_ = false;
    state_ = State::Insert;
    emit rowInserted(at);
    emit stateChanged();
    emit currentChanged();
    detailsFollow();
}

void Dataset::edit()
{
    requireActive();
    if (isEditing())
        return;
    if (rows_.empty()) {
        insert();
        return;
    }
    beforeMasterChange();
    editSlot_ = rows_[size_t(current_)];
    // Lookup and calculated fields are not stored, so their pending value stays null.
    for (auto& f : fields_)
        pending_[size_t(f->index())] = f->isStored() ? storedValue(editSlot_, f->index()) : Value();
    written_.assign(fields_.size(), false);
    // Set again by the table handlers when another program changes or deletes this row;
    // storePending then refuses the edit.
    changedElsewhere_ = false;
    setState(State::Edit);
}

void Dataset::post()
{
    requireActive();
    if (!isEditing())
        fail(notEditing);
    updateRecord();
    storePending();
}

void Dataset::storePending()
{
    beforeMasterChange();

    std::vector<int> columns;
    std::vector<Value> values;
    for (auto& f : fields_) {
        if (!f->isStored())
            continue;
        const Value& v = pending_[size_t(f->index())];
        // A new row sends its filled columns except the automatic key. An edited row sends just
        // the written ones, nulls included, so clearing a field reaches the table and columns left
        // alone are not overwritten.
        const bool include = state_ == State::Insert ? !v.isNull() && f->kind() != ColumnKind::AutoKey
                                                     : bool(written_[size_t(f->index())]);
        if (!include)
            continue;
        if (v.isText() && f->width() > 0 && characters::count(v.asText()) > f->width())
            fail(QStringLiteral("Field '%1' holds at most %2 characters; the text has %3")
                     .arg(f->name())
                     .arg(f->width())
                     .arg(characters::count(v.asText())));
        columns.push_back(f->storeColumn_);
        values.push_back(v);
    }
    // The checks come before the table is touched, so a refused row stays pending and can be
    // corrected or cancelled.
    if (state_ == State::Edit && changedElsewhere_)
        fail(rowChangedElsewhere());
    if (state_ == State::Insert && master_ && master_->currentRowGone())
        fail(QStringLiteral("The row cannot be stored: the %1 row it belongs to was deleted elsewhere; cancel the entry")
                 .arg(master_->name()));
    const int pendingAt = current_;
    bool moved = false;
    try {
        if (state_ == State::Insert) {
            const Slot slot = table().insertRow(columns, values, this);
            // The stored row takes its place in the order, as a row stored elsewhere does.
            rows_.erase(rows_.begin() + pendingAt);
            // The marker is already out of rows_, so the result is the final index. With a marker
            // at 0 before slots 4 and 6 and no order, a row stored in slot 7 moves to index 2.
            current_ = positionFor(slot);
            rows_.insert(rows_.begin() + current_, slot);
            moved = current_ != pendingAt;
        } else if (!columns.empty()) {
            table().updateRow(editSlot_, columns, values, this);
        }
    } catch (const DataError& e) {
        fail(e.message());
    }
    written_.assign(fields_.size(), false);
    editSlot_ = newRow;
    setState(State::Browse);
    if (moved) {
        emit rowsReset();
        emit currentChanged();
    } else {
        emit rowChanged(current_);
    }
    detailsFollow();
    pendingEnded();
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    beforeMasterChange();
    written_.assign(fields_.size(), false);
    editSlot_ = newRow;
    if (state_ == State::Insert) {
        const int at = current_;
        rows_.erase(rows_.begin() + at);
        state_ = State::Browse;
        // The row that followed moves up and becomes current, or the last one if none followed.
        current_ = rows_.empty() ? -1 : std::min(at, recordCount() - 1);
        emit rowRemoved(at);
        emit stateChanged();
        emit currentChanged();
    } else {
        const Slot edited = rows_[size_t(current_)];
        setState(State::Browse);
        emit rowChanged(current_);
        // This waits until the state is Browse, since during an edit the handler would keep the
        // deleted row on show.
        if (!table().isAlive(edited)) {
            pendingEnded();
            onRowDeleted(edited, SharedTable::anotherProgram); // kept on show while it was edited
            return;
        }
    }
    detailsFollow();
    pendingEnded();
}

void Dataset::completePending()
{
    if (!isEditing())
        return;
    updateRecord();
    if (!isModified()) {
        cancel();
        return;
    }
    // An untouched row is already gone by now; a changed one is stored directly unless a
    // completion with an owner is set.
    if (!completion_ || !completionOwner_) {
        storePending();
        return;
    }
    const std::function<void()> complete = completion_; // dropped as the row ends
    complete();
    // A completion may return without ending the row; failing here keeps the caller from going on
    // over it.
    if (isEditing())
        fail(QStringLiteral("The pending row was not stored"));
}

// Holds for one pending row: pendingEnded clears it, so it has to be set anew for the next.
void Dataset::setPendingCompletion(QObject* owner, std::function<void()> complete)
{
    completionOwner_ = owner;
    completion_ = std::move(complete);
}

void Dataset::pendingEnded()
{
    completionOwner_ = nullptr;
    completion_ = nullptr;
    // Queued: the masters may be in the middle of a move of their own.
    for (Dataset* m = master_; m; m = m->master_)
        if (m->heldChange_ != HeldChange::None)
            QMetaObject::invokeMethod(m, [m] { m->applyHeldChange(); }, Qt::QueuedConnection);
}

void Dataset::remove()
{
    requireActive();
    updateRecord();
    // A row still being inserted is not in the table, so removing it is the same as cancelling it.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (rows_.empty())
        fail(emptyDataset);
    beforeMasterChange();
    const int at = current_;
    const Slot slot = rows_[size_t(at)];
    // The references are checked before the delete, while the row's key can still be read.
    requireUnreferenced(connection_.store(), tableName_, table().key(slot));
    try {
        table().deleteRow(slot, this);
    } catch (const DataError& e) {
        fail(e.message());
    }
    // Read before setState, after which the answer would be no.
    const bool wasEditing = isEditing();
    written_.assign(fields_.size(), false);
    editSlot_ = newRow;
    rows_.erase(rows_.begin() + at);
    current_ = rows_.empty() ? -1 : std::min(at, recordCount() - 1);
    eof_ = false;
    setState(State::Browse);
    emit rowRemoved(at);
    emit currentChanged();
    detailsFollow();
    if (wasEditing)
        pendingEnded();
}

void Dataset::refresh()
{
    requireActive();
    beforeMasterChange();
    // The pending row is stored or dropped first, so the reload does not have to carry it over.
    completePending();
    try {
        table().load();
    } catch (const DataError& e) {
        fail(e.message());
    }
}
