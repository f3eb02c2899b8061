#include "SharedTable.h"

#include "DataError.h"
#include "SharedTableIndex.h"

#include <algorithm>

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

void SharedTable::load() { install(read(store_, name_, progress_)); }

SharedTable::Contents SharedTable::read(Store& store, const QString& name, const std::function<void()>& chunkDone)
{
    Contents contents;
    contents.columns = store.columns(name);
    const std::vector<StoreColumn>& columns = contents.columns;
    QStringList names{store.keyColumn(name)};
    int keyColumn = -1;
    for (size_t c = 0; c < columns.size(); ++c) {
        names << columns[c].name;
        if (columns[c].kind == ColumnKind::AutoKey)
            keyColumn = int(c);
    }
    Store::Cursor cursor = store.select(name, names);

    std::vector<ColumnValues>& data = contents.data;
    // Sized by the rows present: a key value says nothing about how many rows there are.
    const size_t expected = size_t(store.rowCount(name));
    for (const StoreColumn& column : columns) {
        data.emplace_back(column.kind);
        data.back().reserve(expected);
    }
    NarrowIntegers& keys = contents.keys;
    bool keysInColumn = keyColumn >= 0;
    size_t& rows = contents.rows;
    for (; cursor.next(); ++rows) {
        if (chunkDone && endsChunk(rows))
            chunkDone();
        for (size_t c = 0; c < columns.size(); ++c) {
            ColumnValues& d = data[c];
            const int at = int(c) + 1;
            switch (d.kind()) {
            case ColumnKind::AutoKey:
            case ColumnKind::Integer:
            case ColumnKind::Money:
                if (const std::optional<qint64> number = cursor.integerOrEmpty(at))
                    d.appendNumber(*number);
                else
                    d.appendNull();
                break;
            case ColumnKind::DateTime:
                if (const std::optional<double> days = cursor.realOrEmpty(at))
                    d.appendReal(*days);
                else
                    d.appendNull();
                break;
            case ColumnKind::Text:
                if (const QByteArrayView text = cursor.utf8(at); !text.isNull())
                    d.appendText(text);
                else
                    d.appendNull();
                break;
            }
        }
        const qint64 key = cursor.integer(0);
        if (keysInColumn && (data[size_t(keyColumn)].isNull(rows) || data[size_t(keyColumn)].number(rows) != key)) {
            keysInColumn = false;
            keys.reserve(expected);
            for (size_t r = 0; r < rows; ++r)
                keys.push_back(data[size_t(keyColumn)].number(r));
        }
        if (!keysInColumn)
            keys.push_back(key);
    }
    contents.keysInColumn = keysInColumn;
    for (ColumnValues& d : data)
        d.shrinkToFit();
    keys.shrinkToFit();
    return contents;
}

void SharedTable::install(Contents contents)
{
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
    const bool wasLoaded = loaded_;
    loaded_ = true;
    for (auto& index : indexes_)
        index->rebuild();
    if (wasLoaded)
        emit reloaded();
}

qint64 SharedTable::slotOfKey(qint64 key) const
{
    Slot low = 0, high = slotCount();
    while (low < high) {
        const Slot middle = low + (high - low) / 2;
        if (this->key(middle) < key)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == slotCount() || this->key(low) != key)
        return -1;
    return alive_[low] ? qint64(low) : -1;
}

void SharedTable::setValue(Slot slot, int column, const Value& v)
{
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
    keysInColumn_ = false;
}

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
    const qint64 key = store_.insert(name_, names, stored);

    const Slot slot = slotCount();
    for (size_t c = 0; c < columns_.size(); ++c) {
        if (int(c) == keyColumn_)
            data_[c].appendNumber(key);
        else
            data_[c].appendNull();
    }
    if (!keysInColumn_)
        keys_.push_back(key);
    alive_.push_back(true);
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i] != keyColumn_)
            setValue(slot, columns[i], values[i]);
    for (auto& index : indexes_)
        index->add(slot);
    emit rowInserted(slot, origin);
    return slot;
}

void SharedTable::updateRow(Slot slot, const std::vector<int>& columns, const std::vector<Value>& values,
                            const Dataset* origin)
{
    QStringList names;
    for (int c : columns)
        names << columns_[c].name;
    store_.update(name_, store_.keyColumn(name_), key(slot), names, values);

    for (auto& index : indexes_)
        index->remove(slot);
    for (size_t i = 0; i < columns.size(); ++i)
        setValue(slot, columns[i], values[i]);
    for (auto& index : indexes_)
        index->add(slot);
    emit rowUpdated(slot, origin);
}

void SharedTable::deleteRow(Slot slot, const Dataset* origin)
{
    store_.remove(name_, store_.keyColumn(name_), key(slot));
    for (auto& index : indexes_)
        index->remove(slot);
    alive_[slot] = false;
    emit rowDeleted(slot, origin);
}

const SharedTable::Index& SharedTable::index(const std::vector<int>& columns)
{
    for (const auto& index : indexes_)
        if (index->columns() == columns)
            return *index;
    indexes_.push_back(std::make_unique<Index>(*this, columns));
    return *indexes_.back();
}
