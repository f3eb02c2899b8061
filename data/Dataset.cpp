/*
 * Shows the rows of one shared table as a list of slots with a current row, and keeps at most one
 * row being typed in a pending copy until it is stored. Reads go to the table by slot, but the row
 * being edited answers from the pending copy. Moving, inserting and reading anew first end the
 * pending rows of the details, then the dataset's own. Writes pass through the table with this
 * dataset as their origin; the other datasets over the table follow its signals, and the origin
 * skips its own change. A master holds back outside changes to its current row while a detail row
 * is pending, and applies them when that row ends.
 */
#include "Dataset.h"

#include "Logging.h"

#include "Connection.h"
#include "Characters.h"
#include "Conversions.h"
#include "DataError.h"
#include "References.h"
#include "Schema.h"
#include "RowOrder.h"
#include "RowAsRead.h"
#include "SharedTableIndex.h"

#include <QLocale>
#include <algorithm>
#include <limits>

namespace {
const QString notEditing = QStringLiteral("Dataset not in edit or insert mode");
const QString emptyDataset = QStringLiteral("Cannot perform this operation on an empty dataset");
const QString closedDataset = QStringLiteral("Cannot perform this operation on a closed dataset");

// A value written into a column takes the column's kind (a key value chosen in a combo box, for example).
Value coerced(ColumnKind kind, const Value& v)
{
    // Null passes for every kind, as it is how a column is cleared.
    if (v.isNull())
        return v;
    switch (kind) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer:
        // The division drops any part of a whole: one and a half wholes become 1.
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

// Null is not considered here; setFieldValue tests for it before asking.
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

// The kind the schema gives a column; a column the schema does not know is expected as the dataset declares it.
ColumnKind expectedKind(const QString& table, const Field& field)
{
    const SchemaTable* t = schemaTable(table);
    const SchemaColumn* c = t ? t->column(field.name()) : nullptr;
    return c ? c->kind : field.kind();
}

// A column declared as another kind than expected is refused, as a missing one is: its values would be read wrongly.
void requireKind(const QString& table, const StoreColumn& column, ColumnKind expected)
{
    // The allowance goes one way: a key column may be read as a plain integer, but an integer
    // column where an AutoKey is expected is refused.
    const bool keyReadAsInteger = expected == ColumnKind::Integer && column.kind == ColumnKind::AutoKey;
    if (column.kindKnown && (column.kind == expected || keyReadAsInteger))
        return;
    const QString found = column.kindKnown
                              ? QStringLiteral("%1 (declared %2)").arg(QString::fromLatin1(kindName(column.kind)),
                                                                       column.declaredType)
                              : QStringLiteral("declared %1").arg(column.declaredType.isEmpty()
                                                                      ? QStringLiteral("without a type")
                                                                      : column.declaredType);
    QString wanted = declaredType(expected);
    if (expected == ColumnKind::AutoKey)
        wanted += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    throw DataError(QStringLiteral("Column '%1' of table '%2' is %3, expected %4 (%5)")
                        .arg(column.name, table, found, QString::fromLatin1(kindName(expected)), wanted));
}
}

// --- Dataset: opening

Dataset::Dataset(QString name, Connection& connection, QString table, std::vector<FieldDef> fields, QObject* parent)
    : QObject(parent), name_(std::move(name)), connection_(connection), tableName_(std::move(table)),
      declared_(std::move(fields))
{
    setObjectName(name_);
    // The index handed to a field is the size before it is added, so it equals the field's place
    // in fields_. pending_ and written_ are indexed by the same number.
    for (const FieldDef& def : declared_)
        fields_.push_back(std::make_unique<Field>(*this, int(fields_.size()), def));
    // The table belongs to the connection, so table_ has to be let go before the connection
    // closes.
    connect(&connection_, &Connection::aboutToDisconnect, this, &Dataset::close);
}

Dataset::~Dataset() = default;

void Dataset::fail(const QString& message) const { throw DataError(name_ + QStringLiteral(": ") + message); }

void Dataset::requireActive() const
{
    if (!active())
        fail(closedDataset);
}

// Opening connects, finds the table and resolves the fields before any state changes. A failure in
// these steps therefore leaves the dataset inactive, and the error is thrown again with the
// dataset's name in front.
void Dataset::setActive(bool active)
{
    if (!active) {
        close();
        return;
    }
    if (this->active())
        return;
    try {
        connection_.setConnected(true);
        // Must be set before resolveFields, which reads the column list through table().
        table_ = &connection_.table(tableName_);
        resolveFields();
    } catch (const DataError& e) {
        table_ = nullptr;
        fail(e.message());
    }
    connectTable();
    state_ = State::Browse;
    // Both lists keep one entry per field for as long as the dataset is open, so an index that is
    // good for fields_ is good for them too.
    pending_.assign(fields_.size(), Value());
    written_.assign(fields_.size(), false);
    selectRows();
    // -1 stands for no current row, which is the case exactly when there are no rows.
    current_ = rows_.empty() ? -1 : 0;
    eof_ = false;
    emit activeChanged();
    emit stateChanged();
    emit rowsReset();
    emit currentChanged();
    // Details already open still show the selection made for the earlier state of this master, so
    // they have to select again.
    detailsFollow();
}

// Turns names into indexes for fields, lookup keys, master links and the order. It runs at each
// opening, so the link and order lists are emptied first. A name that cannot be found throws, and
// setActive turns that into a failed opening.
void Dataset::resolveFields()
{
    const SharedTable& t = table();
    // Only a dataset with no declared fields takes them from the table, and only the first time:
    // on reopening fields_ is no longer empty and the same Field objects stay in use.
    if (declared_.empty() && fields_.empty()) {
        for (const StoreColumn& c : t.columns()) {
            FieldDef def = FieldDef::column(c.name, c.kind, c.width);
            fields_.push_back(std::make_unique<Field>(*this, int(fields_.size()), def));
        }
    }
    for (auto& f : fields_) {
        if (f->isStored()) {
            f->storeColumn_ = t.columnIndex(f->name());
            if (f->storeColumn_ < 0)
                throw DataError(QStringLiteral("Field '%1' not found").arg(f->name()));
            const StoreColumn& column = t.columns()[size_t(f->storeColumn_)];
            requireKind(tableName_, column, expectedKind(tableName_, *f));
            // The row's key is the store's: writing it would part the memory from the file.
            if (column.kind == ColumnKind::AutoKey)
                f->def_.readOnly = true;
            // A width of 0 means none was declared, so the column's own width becomes the limit
            // that storePending checks.
            if (f->def_.kind == ColumnKind::Text && f->def_.width == 0)
                f->def_.width = column.width;
        } else if (f->isLookup()) {
            // The key is searched among all fields, so a lookup may come before its key field in
            // the list.
            Field* key = findField(f->def().keyField);
            if (!key)
                throw DataError(QStringLiteral("Field '%1' not found").arg(f->def().keyField));
            f->keyField_ = key->index();
        }
    }
    linkFields_.clear();
    if (master_) {
        // The two numbers of a pair count different things: the first is a field index in the
        // master, the second a column index in this dataset's table, not a field index here.
        for (const auto& [masterColumn, detailColumn] : links_) {
            Field* m = master_->findField(masterColumn);
            const int d = t.columnIndex(detailColumn);
            if (!m)
                throw DataError(QStringLiteral("Field '%1' not found").arg(masterColumn));
            if (d < 0)
                throw DataError(QStringLiteral("Field '%1' not found").arg(detailColumn));
            linkFields_.emplace_back(m->index(), d);
        }
    }
    orderColumns_.clear();
    // Names set by setOrder while the dataset was closed are checked here for the first time.
    // Lookup and calculated fields are refused because rows are ordered by stored columns.
    for (const QString& n : orderNames_) {
        Field* f = findField(n);
        if (!f || !f->isStored())
            throw DataError(QStringLiteral("Field '%1' not found").arg(n));
        orderColumns_.push_back(f->storeColumn_);
    }
    // Opening or closing a list dataset changes what its lookups show. The unique connection keeps
    // a reopened dataset from reacting twice.
    for (auto& f : fields_)
        if (f->isLookup() && f->def().listDataset)
            connect(f->def().listDataset, &Dataset::activeChanged, this, &Dataset::valuesChanged,
                    Qt::UniqueConnection);
}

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
        // A closed list has no table to connect to, so this runs once now and again whenever the
        // list is opened or closed.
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

// Drops a pending row without storing it. The signals go out only after all members are reset, so
// that a listener which reads back finds a closed, empty dataset.
void Dataset::close()
{
    if (!active())
        return;
    // Cuts the row signals of the table first, so that later changes no longer reach this dataset.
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

// --- reading values

int Dataset::recordCount() const { return int(rows_.size()); }

Field* Dataset::findField(const QString& name) const
{
    for (const auto& f : fields_)
        if (f->name() == name)
            return f.get();
    return nullptr;
}

Field& Dataset::fieldByName(const QString& name) const
{
    Field* f = findField(name);
    if (!f)
        fail(QStringLiteral("Field '%1' not found").arg(name));
    return *f;
}

// Reads the table even for a row being edited, and needs a stored field, since only those have a
// column of their own. Use valueAt to see the pending values.
Value Dataset::storedValue(Slot slot, int field) const
{
    const Field& f = *fields_[size_t(field)];
    return table().value(slot, f.storeColumn_);
}

Value Dataset::valueAt(int row, int field) const
{
    // Lookups and calculated values are worked out before the pending copy is considered, because
    // their entries in pending_ stay null. The new row has no slot in the table, but it is the
    // current row of an insert, so pending_ answers for it.
    const Field& f = *fields_[size_t(field)];
    if (f.isLookup())
        return lookupValue(row, f);
    if (f.isCalculated())
        return calculatedValue(row, field);
    if (row == current_ && isEditing())
        return pending_[size_t(field)];
    return storedValue(rows_[size_t(row)], field);
}

// Reads the key through valueAt, so a key just chosen in a pending row shows its new text at once.
// The search runs over the list's whole table, not only over the rows the list dataset selects or
// in its order.
Value Dataset::lookupValue(int row, const Field& f) const
{
    const Value key = valueAt(row, f.keyField_);
    Dataset* list = f.def().listDataset;
    if (key.isNull() || !list || !list->active())
        return {};
    SharedTable& listTable = *list->table_;
    const int keyColumn = listTable.columnIndex(f.def().listKey);
    const int resultColumn = listTable.columnIndex(f.def().listResult);
    if (keyColumn < 0 || resultColumn < 0)
        return {};
    const qint64 slot = listTable.index({keyColumn}).findFirst({key});
    if (slot < 0 || listTable.isNull(Slot(slot), resultColumn))
        return {};
    // Only a text result is shown; a result column of another kind gives an empty text.
    const Value result = listTable.value(Slot(slot), resultColumn);
    const QString text = result.isText() ? result.asText() : QString();
    return Value::text(f.width() > 0 ? characters::left(text, f.width()) : text);
}

Value Dataset::calculatedValue(int row, int field) const
{
    // The function fills the results of the whole row and one of them is taken, so it runs again
    // for each calculated cell read. Reading a calculated field of this dataset through valueAt
    // inside it would start it once more without end.
    if (!calcFields_)
        return {};
    std::vector<Value> results(fields_.size());
    calcFields_(CalcRow{*this, row, &results});
    return results[size_t(field)];
}

QString Dataset::textAt(int row, int field) const
{
    const Value v = valueAt(row, field);
    if (v.isNull())
        return {};
    if (v.isInteger())
        return integerText(v.asInteger());
    if (v.isMoney())
        return moneyText(v.asMoney());
    if (v.isDateTime())
        return dateTimeText(v.asDateTime());
    return v.asText();
}

// Only calculated money is shown as currency; stored money keeps the plain form of textAt.
QString Dataset::displayTextAt(int row, int field) const
{
    const Value v = valueAt(row, field);
    if (v.isMoney() && fields_[size_t(field)]->isCalculated())
        return currencyText(v.asMoney());
    return textAt(row, field);
}

// A row not yet stored has no key and gives -1.
qint64 Dataset::keyAt(int row) const
{
    const Slot slot = rows_[size_t(row)];
    return slot == newRow ? -1 : table().key(slot);
}

// --- writing values

void Dataset::setFieldValue(int field, const Value& value)
{
    // Changes only the pending copy; the table learns of it in storePending. A read-only field is
    // refused before the state is looked at.
    Field& f = *fields_[size_t(field)];
    if (f.readOnly())
        throw DataError(QStringLiteral("Field '%1' cannot be modified").arg(f.name()));
    if (!active())
        fail(closedDataset);
    if (!isEditing())
        fail(notEditing);
    Value v = coerced(f.kind(), value);
    // Text meant for another kind goes to setFieldText, which converts it and calls back here. For
    // example, "12" for an integer field returns as the integer 12, which fits, so the detour is
    // made only once.
    if (!v.isNull() && !fitsKind(f.kind(), v)) {
        if (v.isText()) {
            setFieldText(field, v.asText());
            return;
        }
        fail(QStringLiteral("Field '%1' cannot hold a value of another kind").arg(f.name()));
    }
    // An empty text is kept as null, so a cleared text field and one never filled are the same.
    if (v.isText() && v.asText().isEmpty())
        v = Value();
    pending_[size_t(field)] = v;
    // Marks the field even when the value equals the old one. isModified and the columns of an
    // update go by this mark.
    written_[size_t(field)] = true;
    emit rowChanged(current_);
    // A link field may have changed, in which case the details select other rows at once.
    detailsFollow();
}

void Dataset::setFieldText(int field, const QString& text)
{
    Field& f = *fields_[size_t(field)];
    // Empty text clears a field of any kind without being parsed. A read-only field goes straight
    // on as well, so that the refusal is reported rather than a conversion error.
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

// Asks whether something was written, not whether it differs. Link values that insertAt puts into
// a new row are not marked, so a row holding nothing else counts as untouched.
bool Dataset::isModified() const { return std::find(written_.begin(), written_.end(), true) != written_.end(); }

void Dataset::addRecordUpdater(QObject* owner, std::function<void()> update)
{
    recordUpdaters_.emplace_back(owner, std::move(update));
    // The updater goes with its owner, so that updateRecord does not call into an object that no
    // longer exists.
    connect(owner, &QObject::destroyed, this, [this, owner] {
        std::erase_if(recordUpdaters_, [owner](const auto& u) { return u.first == owner; });
    });
}

// Lets the registered owners hand over what they still hold before the pending row is judged or
// stored. The loop runs over a copy, so an updater may add or remove entries meanwhile.
void Dataset::updateRecord()
{
    if (!isEditing())
        return;
    for (const auto& updater : std::vector(recordUpdaters_))
        updater.second();
}

// --- moving

void Dataset::setState(State state)
{
    // insertAt and cancel set state_ directly in places, because there the row signal has to go
    // out before stateChanged.
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged();
}

void Dataset::setCurrent(int row, bool notify)
{
    current_ = row;
    eof_ = false;
    if (notify) {
        emit currentChanged();
        detailsFollow();
    }
}

// Details come first, as their pending rows belong to the row being left. Either step may throw,
// and the caller then stays where it is.
void Dataset::leaveCurrentRow()
{
    beforeMasterChange();
    completePending();
}

void Dataset::moveTo(int row)
{
    requireActive();
    if (rows_.empty())
        return;
    row = std::clamp(row, 0, recordCount() - 1);
    // Choosing the current row again is no move: a pending row stays pending.
    if (row == current_) {
        eof_ = false;
        return;
    }
    updateRecord();
    // Must be asked after updateRecord, which may mark fields, and before leaveCurrentRow, which
    // removes an untouched new row. With rows A, new, B, C and a move to row 3, the new row at 1
    // goes and C is found at 2, hence the step back by one.
    const bool droppingNewRow = state_ == State::Insert && !isModified();
    const int newRowAt = current_;
    // The slot names the chosen row whatever happens to the positions while the current row is
    // being left.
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
    // current_ is read only after leaving, since storing a new row may have put it at another
    // place.
    if (current_ > 0)
        setCurrent(0);
    eof_ = false;
}

void Dataset::next()
{
    requireActive();
    leaveCurrentRow();
    // eof_ is set by a step that finds no further row, not by arriving at the last one, so a loop
    // until the end still handles the last row. Without rows the test is -1 < -1, and eof_ is set
    // too.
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
    eof_ = false;
}

// --- editing

void Dataset::insert() { insertAt(false); }

void Dataset::append() { insertAt(true); }

void Dataset::insertAt(bool atEnd)
{
    requireActive();
    beforeMasterChange();
    completePending();
    // A detail row takes its link values from the master's current row, so that row must exist and
    // be stored already.
    if (master_ && (master_->state_ == State::Insert || master_->current_ < 0 || !master_->active()))
        fail(QStringLiteral("Cannot add a row while %1 has no stored current row").arg(master_->name()));

    // Without rows current_ is -1, and the new row goes to 0.
    const int at = atEnd ? recordCount() : std::max(current_, 0);
    rows_.insert(rows_.begin() + at, newRow);
    pending_.assign(fields_.size(), Value());
    written_.assign(fields_.size(), false);
    editSlot_ = newRow;
    for (size_t i = 0; i < linkFields_.size(); ++i) {
        const int detailColumn = linkFields_[i].second;
        // Fills the link fields from the master without marking them as written. An insert stores
        // every non-null value except an AutoKey, so they reach the table all the same, while a
        // row left untouched is still dropped.
        for (auto& f : fields_)
            if (f->isStored() && f->storeColumn_ == detailColumn)
                pending_[size_t(f->index())] = coerced(f->kind(), master_->valueAt(master_->current_, linkFields_[i].first));
    }
    current_ = at;
    eof_ = false;
    // State, position and pending values are all in place before rowInserted: a listener reading
    // the new row must get pending_, as its slot stands for nothing in the table.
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
    // With no row to edit, editing starts a new one.
    if (rows_.empty()) {
        insert();
        return;
    }
    beforeMasterChange();
    // The slot is kept because the position may shift when rows are inserted or deleted elsewhere
    // during the edit.
    editSlot_ = rows_[size_t(current_)];
    for (auto& f : fields_)
        pending_[size_t(f->index())] = f->isStored() ? storedValue(editSlot_, f->index()) : Value();
    written_.assign(fields_.size(), false);
    changedElsewhere_ = false;
    setState(State::Edit);
}

void Dataset::post()
{
    requireActive();
    if (!isEditing())
        fail(notEditing);
    // Has to come first, or values not yet handed over would be missing from the stored row.
    updateRecord();
    storePending();
}

// Gathers the columns, checks them, writes, and only then ends the pending state. If a check or
// the write fails, the row is still pending with its values, and can be corrected and posted again
// or cancelled.
void Dataset::storePending()
{
    beforeMasterChange();

    std::vector<int> columns;
    std::vector<Value> values;
    for (auto& f : fields_) {
        if (!f->isStored())
            continue;
        const Value& v = pending_[size_t(f->index())];
        // An insert leaves out nulls and the key, which the store assigns. An edit sends just the
        // written fields, nulls included: clearing one field of ten updates one column, to null.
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
    // Storing now would overwrite a change the user has not seen; cancelling shows the row as it
    // is.
    if (state_ == State::Edit && changedElsewhere_)
        fail(rowChangedElsewhere());
    if (state_ == State::Insert && master_ && master_->currentRowGone())
        fail(QStringLiteral("The row cannot be stored: the %1 row it belongs to was deleted elsewhere; cancel the entry")
                 .arg(master_->name()));
    const int pendingAt = current_;
    bool moved = false;
    try {
        if (state_ == State::Insert) {
            // Passing this as the origin makes followRowInserted skip the change here; the row is
            // placed by the lines below instead.
            const Slot slot = table().insertRow(columns, values, this);
            // The stored row takes its place in the order, as a row stored elsewhere does.
            rows_.erase(rows_.begin() + pendingAt);
            // The placeholder is out of the list by now, so positionFor searches ordered rows.
            // With slots 2, new, 5 and no order columns, a row stored in slot 7 goes from place 1
            // to place 2 and counts as moved.
            current_ = positionFor(slot);
            rows_.insert(rows_.begin() + current_, slot);
            moved = current_ != pendingAt;
        } else if (!columns.empty()) {
            // An edit in which nothing was written ends without touching the table.
            table().updateRow(editSlot_, columns, values, this);
        }
    } catch (const DataError& e) {
        fail(e.message());
    }
    written_.assign(fields_.size(), false);
    editSlot_ = newRow;
    setState(State::Browse);
    // A single row signal cannot tell of a changed place, so a moved row announces the whole list
    // anew.
    if (moved) {
        emit rowsReset();
        emit currentChanged();
    } else {
        emit rowChanged(current_);
    }
    detailsFollow();
    pendingEnded();
}

// Does nothing without a pending row. Pending rows of the details are ended first, which may store
// them and may throw.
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
        // The row that followed the dropped one becomes current, or the last row if none followed.
        current_ = rows_.empty() ? -1 : std::min(at, recordCount() - 1);
        emit rowRemoved(at);
        emit stateChanged();
        emit currentChanged();
    } else {
        const Slot edited = rows_[size_t(current_)];
        setState(State::Browse);
        emit rowChanged(current_);
        // Another program deleted the row during the edit, and followRowDeleted left it in the
        // list. With the edit over, the same step now takes it out.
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
    // A row in which nothing was written is dropped rather than stored, so moving off an untouched
    // new row leaves no trace.
    if (!isModified()) {
        cancel();
        return;
    }
    // Without a completion, or when its owner is gone, the row is stored directly.
    if (!completion_ || !completionOwner_) {
        storePending();
        return;
    }
    const std::function<void()> complete = completion_; // dropped as the row ends
    complete();
    // The completion must end the row, by storing or cancelling it. Otherwise the caller would
    // move on with a row still pending.
    if (isEditing())
        fail(QStringLiteral("The pending row was not stored"));
}

void Dataset::setPendingCompletion(QObject* owner, std::function<void()> complete)
{
    // Holds for one pending row only: pendingEnded and close drop it, so it has to be set again
    // for the next.
    completionOwner_ = owner;
    completion_ = std::move(complete);
}

void Dataset::pendingEnded()
{
    completionOwner_ = nullptr;
    // Walks up all levels, because a master counts the pending rows of its details' details as
    // well.
    completion_ = nullptr;
    // Queued: the masters may be in the middle of a move of their own.
    for (Dataset* m = master_; m; m = m->master_)
        if (m->heldChange_ != HeldChange::None)
            QMetaObject::invokeMethod(m, [m] { m->applyHeldChange(); }, Qt::QueuedConnection);
}

bool Dataset::detailsPending() const
{
    // Looks through all levels below, but not at this dataset's own pending row.
    return std::any_of(details_.begin(), details_.end(),
                       [](const Dataset* d) { return d->active() && (d->isEditing() || d->detailsPending()); });
}

// Asked by a detail before it stores a new row. A master row not yet stored does not count as
// gone.
bool Dataset::currentRowGone() const
{
    if (active() && heldChange_ == HeldChange::GoneWhenReadAnew)
        return true; // whatever shows now, possibly no row at all
    if (!active() || current_ < 0 || rows_[size_t(current_)] == newRow)
        return false;
    return heldChange_ == HeldChange::Deleted || !table().isAlive(rows_[size_t(current_)]);
}

void Dataset::applyHeldChange()
{
    // With two details pending, the end of the first leaves the change held; the end of the second
    // queues this call again.
    if (heldChange_ == HeldChange::None || detailsPending())
        return;
    const HeldChange held = heldChange_;
    // Cleared before acting, so that the steps below start with nothing held and may hold a new
    // change themselves.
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
    // The origin is given as another program so that the step is not skipped as this dataset's own
    // change.
    if (held == HeldChange::Deleted || !table().isAlive(slot) || !belongsHere(slot))
        onRowDeleted(slot, SharedTable::anotherProgram);
    else
        detailsFollow();
}

void Dataset::remove()
{
    requireActive();
    updateRecord();
    // A new row is not in the table yet, so removing it is the same as cancelling it.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (rows_.empty())
        fail(emptyDataset);
    beforeMasterChange();
    const int at = current_;
    const Slot slot = rows_[size_t(at)];
    // Comes after beforeMasterChange, since a detail row stored there may refer to this one.
    requireUnreferenced(connection_.store(), tableName_, table().key(slot));
    try {
        table().deleteRow(slot, this);
    } catch (const DataError& e) {
        fail(e.message());
    }
    // Taken before the state is reset, because pendingEnded is due only if an edit was dropped
    // with the row.
    const bool wasEditing = isEditing();
    written_.assign(fields_.size(), false);
    editSlot_ = newRow;
    rows_.erase(rows_.begin() + at);
    // The next row moves into the gap and becomes current. After removing the last of three rows,
    // min(2, 1) gives 1.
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
    completePending();
    try {
        // The rows are not rebuilt here: followAboutToReload notes the position and followReloaded
        // finds it again.
        table().load();
    } catch (const DataError& e) {
        fail(e.message());
    }
}

// --- links

void Dataset::setMaster(Dataset* master, std::vector<std::pair<QString, QString>> links)
{
    // Takes this dataset out of the old master's details, or both masters would steer it. The
    // links are only names here; resolveFields turns them into indexes at the next opening.
    if (master_)
        std::erase(master_->details_, this);
    master_ = master;
    links_ = std::move(links);
    if (master_)
        master_->details_.push_back(this);
}

// Gives one value per link in the order of linkFields_, all null when the master has no current
// row, so that the result can be compared with selection_ entry by entry.
std::vector<Value> Dataset::masterLinkValues() const
{
    std::vector<Value> values;
    const bool hasRow = master_ && master_->active() && master_->current_ >= 0;
    for (const auto& [masterField, detailColumn] : linkFields_)
        values.push_back(hasRow ? master_->valueAt(master_->current_, masterField) : Value());
    return values;
}

// Goes down to the deepest level first, so that a detail's own details are finished before it is.
void Dataset::beforeMasterChange()
{
    for (Dataset* d : details_) {
        if (!d->active())
            continue;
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
    // detailsFollow may be called after any change because of this test: unless a link value
    // differs, the detail keeps its rows, its position and its pending row.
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

// Compares with the values the present rows were selected by, not with the master's current ones.
// Without links every row belongs.
bool Dataset::belongsHere(Slot slot) const
{
    for (size_t i = 0; i < linkFields_.size(); ++i)
        if (table().compareCellWith(slot, linkFields_[i].second, selection_[i]) != 0)
            return false;
    return true;
}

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
        // Going through the slots upwards leaves the rows in slot order, which positionFor relies
        // on when no order columns are set.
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
    // The placeholder has no values to compare, so it is taken out for the sort and put back at
    // the same index. Any other current row is found again by its slot.
    const int markerAt = state_ == State::Insert ? current_ : -1;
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

// Splits at commas and trims, where setIndexFieldNames splits at semicolons and does not: "a, b"
// gives the names a and b.
void Dataset::setSort(const QString& names)
{
    QStringList list;
    for (const QString& n : names.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list << n.trimmed();
    setOrder(list);
}

void Dataset::setOrder(const QStringList& names)
{
    // While closed the names are only kept; resolveFields checks them at the next opening.
    if (!active()) {
        orderNames_ = names;
        return;
    }
    std::vector<int> columns;
    // All names are checked before anything is changed, so one bad name leaves the old order in
    // force.
    for (const QString& n : names) {
        Field& f = fieldByName(n);
        if (!f.isStored())
            fail(QStringLiteral("Field '%1' is not stored in the table and cannot order the rows").arg(n));
        columns.push_back(f.storeColumn_);
    }
    orderNames_ = names;
    orderColumns_ = std::move(columns);
    // No order columns means slot order, the order in which selectRows gathers the rows of the
    // table.
    if (orderColumns_.empty()) {
        const int markerAt = state_ == State::Insert ? current_ : -1;
        const Slot currentSlot = current_ >= 0 ? rows_[size_t(current_)] : newRow;
        if (markerAt >= 0)
            rows_.erase(rows_.begin() + markerAt);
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

// Finds where a stored row belongs, behind those that compare equal. A pending new row may stand
// anywhere in the list and would mislead a binary search, so the rows are then walked and the
// placeholder skipped. Slot 7 goes to 2 among 2, 5, 9 and to 3 among 2, new, 5, 9, with no order
// columns.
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

// --- changes made through other datasets over the same table

void Dataset::followRowInserted(Slot slot, const Dataset* origin)
{
    if (origin == this || !active() || !belongsHere(slot))
        return;
    const int at = positionFor(slot);
    rows_.insert(rows_.begin() + at, slot);
    const bool wasEmpty = current_ < 0;
    // Keeps the same row current: with row 2 current, a row inserted at 1 makes it row 3. The
    // index is put right before the signal, so listeners see it match the list.
    if (!wasEmpty && at <= current_)
        ++current_;
    emit rowInserted(at);
    // The first row of an empty list becomes current by itself.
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
    // A row that no longer belongs is held as Deleted. An update that still belongs is held only
    // if nothing is held yet, so it does not hide a more serious change.
    if (here && int(it - rows_.begin()) == current_ && detailsPending()) {
        // The details keep their pending row where it is; they follow once it ends.
        if (!belongs)
            heldChange_ = HeldChange::Deleted;
        else if (heldChange_ == HeldChange::None)
            heldChange_ = HeldChange::Updated;
        emit rowChanged(current_);
        return;
    }
    // A changed link value can move a row out of this selection or into it, which is handled as a
    // deletion or an insertion. If the row neither was here nor belongs, nothing happens.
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
    // Only a deletion by another program is kept back like this. One made through another dataset
    // here goes on below and ends the edit.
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
    // A deletion above the current row shifts it up by one; a deletion of the current row itself
    // passes the place to the next row, or to the last.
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
    // Called last, when rows, position and state agree again.
    if (editEnded)
        pendingEnded();
}

void Dataset::followAboutToReload()
{
    if (!active())
        return;
    // Slots do not survive the reading, so the rows are noted by key, with -1 for none. The index
    // serves where the key is not found again, and the stored values of the row being edited show
    // later whether it changed.
    reload_.currentIndex = current_;
    reload_.currentKey = current_ >= 0 && rows_[size_t(current_)] != newRow ? table().key(rows_[size_t(current_)]) : -1;
    reload_.newRowAt = state_ == State::Insert ? current_ : -1;
    reload_.editKey = state_ == State::Edit ? table().key(editSlot_) : -1;
    reload_.editRow = state_ == State::Edit ? storedRow(editSlot_) : std::vector<Value>{};
}

// Fields that are not stored give null, so two results differ only where the table does.
std::vector<Value> Dataset::storedRow(Slot slot) const
{
    std::vector<Value> values;
    for (const auto& f : fields_)
        values.push_back(f->isStored() ? storedValue(slot, f->index()) : Value());
    return values;
}

void Dataset::followReloaded()
{
    if (!active())
        return;
    // Slots were read anew: find the current row, the row being edited and the new row's place again by key.
    selectRows();
    bool currentGone = false;
    // A new row has no key to be found by. It keeps its index, or goes to the end if there are
    // fewer rows now, and its pending values are untouched.
    if (reload_.newRowAt >= 0) {
        const int at = std::min(reload_.newRowAt, recordCount());
        rows_.insert(rows_.begin() + at, newRow);
        current_ = at;
    } else {
        const qint64 slot = reload_.currentKey >= 0 ? table().slotOfKey(reload_.currentKey) : -1;
        const auto it = slot >= 0 ? std::find(rows_.begin(), rows_.end(), Slot(slot)) : rows_.end();
        // Without the old row the same place is taken, within bounds: index 4 with only three rows
        // left becomes 2.
        current_ = rows_.empty() ? -1
                   : it != rows_.end() ? int(it - rows_.begin())
                                       : std::clamp(reload_.currentIndex, 0, recordCount() - 1);
        currentGone = reload_.currentKey >= 0 && it == rows_.end();
    }
    if (state_ == State::Edit) {
        const qint64 slot = table().slotOfKey(reload_.editKey);
        // An edit goes on under the row's new slot if its key still exists. Otherwise it ends
        // here, as there is nothing left to update.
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
    // While a change is held the details stay with the old values; applyHeldChange lets them
    // follow later.
    if (heldChange_ == HeldChange::None)
        detailsFollow();
}

// The steps run inside signals of the table, often during another dataset's write, so an exception
// must not pass through the emitting code. It is logged and the write goes on. As the method is
// noexcept, anything thrown that is neither of the two types caught ends the program.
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

// Also called directly by cancel, applyHeldChange and followRowUpdated, so a failure there is
// logged and does not reach their callers.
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
