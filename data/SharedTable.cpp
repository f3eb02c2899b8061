/*
 * Copies a store table into memory column by column and keeps the copy, its indexes and its
 * followers in step with later changes. Loading runs read(), which builds Contents apart from the
 * object, then install(), which swaps them in. Own writes go to the store first, then through
 * appendRow(), changeRow() or killRow(), and end with a signal; refreshRow() brings in another
 * program's changes by the same three helpers. A slot number holds until the next install().
 */
#include "SharedTable.h"

#include "DataError.h"
#include "SharedTableIndex.h"

#include <algorithm>
#include <array>
#include <limits>

SharedTable::SharedTable(Store& store, QString name) : store_(store), name_(std::move(name)) {}

SharedTable::~SharedTable() = default;

int SharedTable::columnIndex(const QString& name) const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name == name)
            return int(i);
    return -1;
}

void SharedTable::progressAfter(size_t rowsDone) const
{
    if (progress_ && endsChunk(rowsDone))
        progress_();
}

namespace {
// Counts instead of setting a flag because readings nest: load() raises the count to 1, install()
// inside it to 2, and isReading() stays true until both have ended, also when read() throws.
struct Reading {
    explicit Reading(int& depth) : depth_(depth) { ++depth_; }
    ~Reading() { --depth_; }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    int& depth_;
};
}

void SharedTable::load()
{
    const Reading reading(reading_);
    install(read(store_, name_, progress_));
}

SharedTable::Contents SharedTable::read(Store& store, const QString& name, const std::function<void()>& chunkDone)
{
    Contents contents;
    contents.columns = store.columns(name);
    const std::vector<StoreColumn>& columns = contents.columns;
    // The store's key is read first, unless it is one of the columns: a file's row ids are not.
    const QString storeKey = store.keyColumn(name);
    QStringList names;
    int keyColumn = -1;
    for (size_t c = 0; c < columns.size(); ++c) {
        names << columns[c].name;
        if (columns[c].kind == ColumnKind::AutoKey)
            keyColumn = int(c);
    }
    const qsizetype storeKeyAt = names.indexOf(storeKey);
    // Cursor position of the table's first column. With columns A, B and a store key outside them,
    // the query asks for key, A, B: `first` is 1 and keyAt 0. If B is the store key, it asks for
    // A, B: `first` is 0 and keyAt 1.
    const int first = storeKeyAt < 0 ? 1 : 0;
    const int keyAt = storeKeyAt < 0 ? 0 : int(storeKeyAt);
    if (storeKeyAt < 0)
        names.prepend(storeKey);

    std::vector<ColumnValues>& data = contents.data;
    // Sized by the rows present: a key value says nothing about how many rows there are.
    const size_t expected = size_t(std::max<qint64>(store.expectedRowCount(name), 0));
    Store::Cursor cursor = store.select(name, names);
    for (const StoreColumn& column : columns) {
        data.emplace_back(column.kind);
        data.back().reserve(expected);
    }
    // The numbers and date-times of a batch of rows wait here, column by column, to be appended together; texts,
    // valid only until the next step, are appended as they are read.
    constexpr size_t batch = 1024;
    struct Pending {
        std::array<qint64, batch> numbers;
        std::array<double, batch> days;
        std::array<bool, batch> empty;
    };
    std::vector<Pending> pending(columns.size());
    std::array<qint64, batch> pendingKeys;
    size_t waiting = 0;
    NarrowIntegers& keys = contents.keys;
    // Assumes that the key column repeats the store key until a row proves otherwise; while that
    // holds, `keys` stays empty and each key is kept once.
    bool keysInColumn = keyColumn >= 0;
    size_t& rows = contents.rows; // appended to the columns
    // Empties the waiting rows into the columns. `rows` is raised last because a mismatch copies
    // the keys of the earlier rows only: should the third batch hold the first mismatch, `rows` is
    // 2048, so 2048 keys are copied from the column and the batch's own 1024 come from
    // pendingKeys.
    const auto appendWaiting = [&] {
        for (size_t c = 0; c < columns.size(); ++c) {
            const Pending& p = pending[c];
            if (ColumnValues::holdsNumbers(data[c].kind()))
                data[c].appendNumbers(p.numbers.data(), p.empty.data(), waiting);
            else if (data[c].kind() == ColumnKind::DateTime)
                data[c].appendReals(p.days.data(), p.empty.data(), waiting);
        }
        if (keysInColumn) {
            const Pending& inColumn = pending[size_t(keyColumn)];
            for (size_t i = 0; i < waiting && keysInColumn; ++i) {
                // An empty cell waits as number 0, so without the flag it would pass for key 0.
                if (inColumn.empty[i] || inColumn.numbers[i] != pendingKeys[i]) {
                    keysInColumn = false;
                    keys.reserve(expected);
                    for (size_t r = 0; r < rows; ++r)
                        keys.push_back(data[size_t(keyColumn)].number(r));
                }
            }
        }
        if (!keysInColumn)
            keys.append(pendingKeys.data(), waiting);
        rows += waiting;
        waiting = 0;
    };
    while (cursor.next()) {
        if (chunkDone && endsChunk(rows + waiting))
            chunkDone();
        for (size_t c = 0; c < columns.size(); ++c) {
            const int at = int(c) + first;
            Pending& p = pending[c];
            switch (data[c].kind()) {
            case ColumnKind::AutoKey:
            case ColumnKind::Integer:
            case ColumnKind::Money: {
                const std::optional<qint64> number = cursor.integerOrEmpty(at);
                p.empty[waiting] = !number;
                p.numbers[waiting] = number.value_or(0);
                break;
            }
            case ColumnKind::DateTime: {
                const std::optional<double> days = cursor.realOrEmpty(at);
                p.empty[waiting] = !days;
                p.days[waiting] = days.value_or(0.0);
                break;
            }
            case ColumnKind::Text:
                // A null view means an empty cell, a view of length 0 an empty text; testing with
                // isEmpty() would merge the two.
                if (const QByteArrayView text = cursor.utf8(at); text.isNull())
                    data[c].appendNull();
                else
                    data[c].appendText(text);
                break;
            }
        }
        pendingKeys[waiting] = cursor.integer(keyAt);
        if (++waiting == batch)
            appendWaiting();
    }
    appendWaiting();
    contents.keysInColumn = keysInColumn;
    for (ColumnValues& d : data)
        d.shrinkToFit();
    keys.shrinkToFit();
    return contents;
}

// The order matters: aboutToReload() goes out while the old slots can still be read, reloaded()
// only after rows, indexes and followers agree. The first load sends neither signal.
void SharedTable::install(Contents contents)
{
    const Reading reading(reading_);
    if (loaded_)
        emit aboutToReload();
    columns_ = std::move(contents.columns);
    data_ = std::move(contents.data);
    keys_ = std::move(contents.keys);
    keysInColumn_ = contents.keysInColumn;
    alive_.assign(contents.rows, true);
    keyColumn_ = -1;
    for (size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].kind == ColumnKind::AutoKey)
            keyColumn_ = int(c);
    lateKeys_.clear();
    lateSlots_.clear();
    highestKey_ = alive_.empty() ? std::numeric_limits<qint64>::min() : key(slotCount() - 1);
    const bool wasLoaded = loaded_;
    loaded_ = true;
    for (auto& index : indexes_)
        index->rebuild();
    for (RowFollower* follower : followers_)
        follower->tableRead();
    if (wasLoaded)
        emit reloaded();
}

// Late keys are found in the map, the others by binary search over orderKey(), which never
// descends. With keys 5, 9, 7 in slots 0 to 2, slot 2 is late and the search sees 5, 9, 9: key 9
// ends at slot 1, 7 comes from the map, and 8 also ends at slot 1, whose key differs, so the
// result is -1. A dead slot gives -1 too.
qint64 SharedTable::slotOfKey(qint64 key) const
{
    if (!lateKeys_.empty())
        if (const auto late = lateKeys_.find(key); late != lateKeys_.end())
            return alive_[late->second] ? qint64(late->second) : -1;
    Slot low = 0, high = slotCount();
    while (low < high) {
        const Slot middle = low + (high - low) / 2;
        if (orderKey(middle) < key)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == slotCount() || this->key(low) != key || isLate(low))
        return -1;
    return alive_[low] ? qint64(low) : -1;
}

bool SharedTable::isLate(Slot slot) const
{
    return !lateSlots_.empty() && std::binary_search(lateSlots_.begin(), lateSlots_.end(), slot);
}

qint64 SharedTable::orderKey(Slot slot) const
{
    while (isLate(slot)) {
        if (slot == 0)
            return std::numeric_limits<qint64>::min();
        --slot;
    }
    return key(slot);
}

void SharedTable::setValue(Slot slot, int column, const Value& v)
{
    // This must come before the write: keepKeysApart() copies the keys out of the column, and once
    // the cell is overwritten this row's key would be lost.
    if (column == keyColumn_ && keysInColumn_ && (v.isNull() || ColumnValues::numberOf(v) != key(slot)))
        keepKeysApart();
    data_[size_t(column)].set(slot, v);
}

void SharedTable::keepKeysApart()
{
    keys_ = NarrowIntegers();
    keys_.reserve(slotCount());
    for (Slot s = 0; s < slotCount(); ++s)
        keys_.push_back(key(s));
    // Cleared last: with the flag down, key() in the loop above would read the half-filled keys_
    // instead of the column.
    keysInColumn_ = false;
}

SharedTable::Slot SharedTable::appendRow(qint64 key, const std::vector<int>& columns, const std::vector<Value>& values)
{
    const Slot slot = slotCount();
    // Every column gets a cell first, so that all stay as long as alive_ even where the caller
    // gives no value; the given values then overwrite the nulls.
    for (size_t c = 0; c < columns_.size(); ++c) {
        if (int(c) == keyColumn_)
            data_[c].appendNumber(key);
        else
            data_[c].appendNull();
    }
    if (!keysInColumn_)
        keys_.push_back(key);
    alive_.push_back(true);
    // If key 13 was added here and another program's 12 is heard of afterwards, 12 is late:
    // highestKey_ stays 13, and lateSlots_ stays ascending because slots only grow.
    if (slot > 0 && key <= highestKey_) {
        lateKeys_.emplace(key, slot);
        lateSlots_.push_back(slot);
    } else {
        highestKey_ = key;
    }
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i] != keyColumn_)
            setValue(slot, columns[i], values[i]);
    for (auto& index : indexes_)
        index->add(slot);
    for (RowFollower* follower : followers_)
        follower->rowArrived(slot);
    return slot;
}

// Followers and indexes let go of the row before its cells change, because an index finds the
// row's place by its old values; removing it afterwards could miss it and leave a stale entry.
void SharedTable::changeRow(Slot slot, const std::vector<int>& columns, const std::vector<Value>& values)
{
    for (RowFollower* follower : followers_)
        follower->rowLeaving(slot);
    for (auto& index : indexes_)
        index->remove(slot);
    for (size_t i = 0; i < columns.size(); ++i)
        setValue(slot, columns[i], values[i]);
    for (auto& index : indexes_)
        index->add(slot);
    for (RowFollower* follower : followers_)
        follower->rowArrived(slot);
}

// The cells keep their values, so key() and value() still answer for the dead slot when rowDeleted
// is signalled.
void SharedTable::killRow(Slot slot)
{
    for (RowFollower* follower : followers_)
        follower->rowLeaving(slot);
    for (auto& index : indexes_)
        index->remove(slot);
    alive_[slot] = false;
}

void SharedTable::follow(RowFollower* follower) { followers_.push_back(follower); }

void SharedTable::unfollow(RowFollower* follower) { std::erase(followers_, follower); }

SharedTable::Slot SharedTable::insertRow(const std::vector<int>& columns, const std::vector<Value>& values,
                                         const Dataset* origin)
{
    QStringList names;
    std::vector<Value> stored;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[size_t(i)] == keyColumn_)
            continue; // the store assigns the key
        names << columns_[columns[i]].name;
        stored.push_back(values[i]);
    }
    const Slot slot = appendRow(store_.insert(name_, names, stored), columns, values);
    emit rowInserted(slot, origin);
    return slot;
}

void SharedTable::updateRow(Slot slot, const std::vector<int>& columns, const std::vector<Value>& values,
                            const Dataset* origin)
{
    QStringList names;
    for (int c : columns)
        names << columns_[c].name;
    // Holds the row's whole remembered content apart from the key, not just the columns being
    // written, so that another program's change to any of them can be noticed.
    Store::Expected held;
    for (size_t c = 0; c < columns_.size(); ++c) {
        if (int(c) == keyColumn_)
            continue;
        held.columns << columns_[c].name;
        held.values.push_back(value(slot, int(c)));
    }
    store_.update(name_, store_.keyColumn(name_), key(slot), names, values, held);
    changeRow(slot, columns, values);
    emit rowUpdated(slot, origin);
}

void SharedTable::deleteRow(Slot slot, const Dataset* origin)
{
    store_.remove(name_, store_.keyColumn(name_), key(slot));
    killRow(slot);
    emit rowDeleted(slot, origin);
}

// A row gone from the store is killed if held and ignored if not. One present but not held is
// appended, possibly as late. One present in both is written only if a cell differs, so hearing of
// the same change twice signals it once.
void SharedTable::refreshRow(qint64 key)
{
    QStringList names;
    std::vector<int> columns;
    for (size_t c = 0; c < columns_.size(); ++c) {
        names << columns_[c].name;
        columns.push_back(int(c));
    }
    Store::Cursor cursor = store_.selectRow(name_, names, key);
    const qint64 held = slotOfKey(key);
    if (!cursor.next()) {
        if (held >= 0) {
            killRow(Slot(held));
            emit rowDeleted(Slot(held), anotherProgram);
        }
        return;
    }
    std::vector<Value> values;
    for (size_t c = 0; c < columns_.size(); ++c)
        values.push_back(cursor.value(int(c), columns_[c].kind));
    if (held < 0) {
        const Slot slot = appendRow(key, columns, values);
        emit rowInserted(slot, anotherProgram);
        return;
    }
    const Slot slot = Slot(held);
    bool same = true;
    for (size_t c = 0; c < columns_.size() && same; ++c)
        same = value(slot, int(c)) == values[c];
    if (same)
        return;
    changeRow(slot, columns, values);
    emit rowUpdated(slot, anotherProgram);
}

// Column order counts: {1, 2} and {2, 1} are two indexes. The reference stays valid as more are
// added, since a growing vector moves only the pointers.
const SharedTable::Index& SharedTable::index(const std::vector<int>& columns)
{
    for (const auto& index : indexes_)
        if (index->columns() == columns)
            return *index;
    indexes_.push_back(std::make_unique<Index>(*this, columns));
    return *indexes_.back();
}
