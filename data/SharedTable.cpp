#include "SharedTable.h"

#include "DataError.h"
#include "SharedTableIndex.h"

#include <algorithm>

namespace {
template <typename T> int threeWay(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }
}

bool SharedTable::holdsNumbers(ColumnKind kind)
{
    return kind == ColumnKind::AutoKey || kind == ColumnKind::Integer || kind == ColumnKind::Money;
}

qint64 SharedTable::numberOf(const Value& v)
{
    if (v.isInteger())
        return v.asInteger();
    if (v.isMoney())
        return v.asMoney().units;
    return 0;
}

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
    QStringList names{QStringLiteral("rowid")};
    for (const auto& c : columns)
        names << c.name;
    Store::Cursor cursor = store.select(name, names);

    std::vector<ColumnData>& data = contents.data;
    data.resize(columns.size());
    // Sized by the rows present: a key value says nothing about how many rows there are.
    const size_t expected = size_t(store.rowCount(name));
    for (size_t c = 0; c < columns.size(); ++c) {
        ColumnData& d = data[c];
        d.kind = columns[c].kind;
        d.nulls.reserve(expected);
        switch (d.kind) {
        case ColumnKind::AutoKey:
        case ColumnKind::Integer:
        case ColumnKind::Money: d.numbers.reserve(expected); break;
        case ColumnKind::DateTime: d.reals.reserve(expected); break;
        case ColumnKind::Text: d.texts.reserve(expected); break;
        }
    }
    std::vector<TextPool> pools(columns.size());
    std::vector<qint64>& keys = contents.keys;
    keys.reserve(expected);
    while (cursor.next()) {
        if (chunkDone && endsChunk(keys.size()))
            chunkDone();
        keys.push_back(cursor.integer(0));
        for (size_t c = 0; c < columns.size(); ++c) {
            ColumnData& d = data[c];
            const int at = int(c) + 1;
            const bool null = cursor.isNull(at);
            d.nulls.push_back(null);
            switch (d.kind) {
            case ColumnKind::AutoKey:
            case ColumnKind::Integer:
            case ColumnKind::Money: d.numbers.push_back(null ? 0 : cursor.integer(at)); break;
            case ColumnKind::DateTime: d.reals.push_back(null ? 0.0 : cursor.real(at)); break;
            case ColumnKind::Text: d.texts.push_back(null ? QString() : pools[c].text(cursor.utf8(at))); break;
            }
        }
    }
    return contents;
}

void SharedTable::install(Contents contents)
{
    if (loaded_)
        emit aboutToReload();
    columns_ = std::move(contents.columns);
    data_ = std::move(contents.data);
    keys_ = std::move(contents.keys);
    alive_.assign(keys_.size(), true);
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

QString SharedTable::TextPool::text(QByteArrayView utf8)
{
    if (!pooling_)
        return QString::fromUtf8(utf8);
    const auto it = texts_.constFind(QByteArray::fromRawData(utf8.data(), utf8.size()));
    if (it != texts_.cend()) {
        ++hits_;
        return *it;
    }
    QString text = QString::fromUtf8(utf8);
    texts_.insert(utf8.toByteArray(), text);
    // A column of mostly different texts (names, addresses) is not worth the pool.
    if (texts_.size() >= 256 && hits_ < texts_.size()) {
        pooling_ = false;
        texts_.clear();
    }
    return text;
}

qint64 SharedTable::slotOfKey(qint64 key) const
{
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
    if (it == keys_.end() || *it != key)
        return -1;
    const Slot slot = Slot(it - keys_.begin());
    return alive_[slot] ? qint64(slot) : -1;
}

Value SharedTable::value(Slot slot, int column) const
{
    const ColumnData& d = data_[column];
    if (d.nulls[slot])
        return {};
    switch (d.kind) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer: return Value::integer(d.numbers[slot]);
    case ColumnKind::Money: return Value::money(Money{d.numbers[slot]});
    case ColumnKind::DateTime: return Value::dateTime(DateTime{d.reals[slot]});
    case ColumnKind::Text: return Value::text(d.texts[slot]);
    }
    return {};
}

void SharedTable::appendValue(int column, const Value& v)
{
    ColumnData& d = data_[column];
    d.nulls.push_back(true);
    switch (d.kind) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer:
    case ColumnKind::Money: d.numbers.push_back(0); break;
    case ColumnKind::DateTime: d.reals.push_back(0.0); break;
    case ColumnKind::Text: d.texts.emplace_back(); break;
    }
    setValue(Slot(d.nulls.size() - 1), column, v);
}

void SharedTable::setValue(Slot slot, int column, const Value& v)
{
    ColumnData& d = data_[column];
    d.nulls[slot] = v.isNull();
    switch (d.kind) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer:
    case ColumnKind::Money: d.numbers[slot] = numberOf(v); break;
    case ColumnKind::DateTime: d.reals[slot] = v.isDateTime() ? v.asDateTime().days : 0.0; break;
    case ColumnKind::Text: d.texts[slot] = v.isText() ? v.asText() : QString(); break;
    }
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
    keys_.push_back(key);
    alive_.push_back(true);
    for (size_t c = 0; c < columns_.size(); ++c)
        appendValue(int(c), Value());
    for (size_t i = 0; i < columns.size(); ++i)
        setValue(slot, columns[i], values[i]);
    if (keyColumn_ >= 0)
        setValue(slot, keyColumn_, Value::integer(key));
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
    store_.update(name_, QStringLiteral("rowid"), keys_[slot], names, values);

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
    store_.remove(name_, QStringLiteral("rowid"), keys_[slot]);
    for (auto& index : indexes_)
        index->remove(slot);
    alive_[slot] = false;
    emit rowDeleted(slot, origin);
}

int SharedTable::compareCells(Slot a, Slot b, int column) const
{
    const ColumnData& d = data_[column];
    const bool na = d.nulls[a], nb = d.nulls[b];
    if (na || nb)
        return threeWay(!na, !nb);
    switch (d.kind) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer:
    case ColumnKind::Money: return threeWay(d.numbers[a], d.numbers[b]);
    case ColumnKind::DateTime: return threeWay(d.reals[a], d.reals[b]);
    case ColumnKind::Text: return d.texts[a].compare(d.texts[b]);
    }
    return 0;
}

int SharedTable::compareCellWith(Slot slot, int column, const Value& v) const
{
    const ColumnData& d = data_[column];
    const bool na = d.nulls[slot], nb = v.isNull();
    if (na || nb)
        return threeWay(!na, !nb);
    if (holdsNumbers(d.kind))
        return threeWay(d.numbers[slot], numberOf(v));
    if (d.kind == ColumnKind::DateTime)
        return threeWay(d.reals[slot], v.isDateTime() ? v.asDateTime().days : 0.0);
    return d.texts[slot].compare(v.isText() ? v.asText() : QString());
}

const SharedTable::Index& SharedTable::index(const std::vector<int>& columns)
{
    for (const auto& index : indexes_)
        if (index->columns() == columns)
            return *index;
    indexes_.push_back(std::make_unique<Index>(*this, columns));
    return *indexes_.back();
}
