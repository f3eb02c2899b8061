#include "SharedTable.h"

#include "DataError.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {
bool isNumber(ColumnKind kind) { return kind == ColumnKind::AutoKey || kind == ColumnKind::Integer || kind == ColumnKind::Money; }

// About a tenth of a second of reading on a slow machine.
constexpr size_t chunkRows = 65536;

template <typename T> int threeWay(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

qint64 numberOf(const Value& v)
{
    if (v.isInteger())
        return v.asInteger();
    if (v.isMoney())
        return v.asMoney().units;
    return 0;
}
}

SharedTable::SharedTable(Store& store, QString name) : store_(store), name_(std::move(name)) {}

int SharedTable::columnIndex(const QString& name) const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name == name)
            return int(i);
    return -1;
}

void SharedTable::load(const std::function<void()>& betweenChunks)
{
    std::vector<StoreColumn> columns = store_.columns(name_);
    QStringList names{QStringLiteral("rowid")};
    for (const auto& c : columns)
        names << c.name;
    Store::Cursor cursor = store_.select(name_, names);
    if (loaded_)
        emit aboutToReload();

    std::vector<ColumnData> data(columns.size());
    const size_t expected = size_t(std::max<qint64>(0, store_.largestRowid(name_)));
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
    std::vector<qint64> keys;
    keys.reserve(expected);
    while (cursor.next()) {
        if (betweenChunks && !keys.empty() && keys.size() % chunkRows == 0)
            betweenChunks();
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
    columns_ = std::move(columns);
    data_ = std::move(data);
    keys_ = std::move(keys);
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
    if (isNumber(d.kind))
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

SharedTable::Index::Index(SharedTable& table, std::vector<int> columns) : table_(table), columns_(std::move(columns))
{
    rebuild();
}

bool SharedTable::Index::less(Slot a, Slot b) const
{
    for (int c : columns_)
        if (const int r = table_.compareCells(a, b, c); r != 0)
            return r < 0;
    return a < b;
}

int SharedTable::Index::compareWith(Slot slot, const std::vector<Value>& values) const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (const int r = table_.compareCellWith(slot, columns_[i], values[i]); r != 0)
            return r;
    return 0;
}

std::pair<std::vector<SharedTable::Slot>::const_iterator, std::vector<SharedTable::Slot>::const_iterator>
SharedTable::Index::range(const std::vector<Value>& values) const
{
    auto first = slots_.cbegin(), last = slots_.cend();
    if (numeric_) {
        if (values.front().isNull()) {
            last = first + nulls_;
        } else {
            const auto [low, high] = std::equal_range(keys_.cbegin() + nulls_, keys_.cend(), numberOf(values.front()));
            first = slots_.cbegin() + (low - keys_.cbegin());
            last = slots_.cbegin() + (high - keys_.cbegin());
        }
        if (columns_.size() == 1)
            return {first, last};
    }
    first = std::partition_point(first, last, [&](Slot s) { return compareWith(s, values) < 0; });
    last = std::partition_point(first, last, [&](Slot s) { return compareWith(s, values) == 0; });
    return {first, last};
}

std::vector<SharedTable::Slot> SharedTable::Index::find(const std::vector<Value>& values) const
{
    const auto [first, last] = range(values);
    return std::vector<Slot>(first, last);
}

qint64 SharedTable::Index::findFirst(const std::vector<Value>& values) const
{
    const auto [first, last] = range(values);
    return first == last ? -1 : qint64(*first);
}

void SharedTable::Index::add(Slot slot)
{
    const auto at = std::upper_bound(slots_.begin(), slots_.end(), slot, [&](Slot a, Slot b) { return less(a, b); });
    if (numeric_) {
        const int column = columns_.front();
        keys_.insert(keys_.begin() + (at - slots_.begin()), table_.data_[size_t(column)].numbers[slot]);
        nulls_ += table_.isNull(slot, column) ? 1 : 0;
    }
    slots_.insert(at, slot);
}

void SharedTable::Index::remove(Slot slot)
{
    const auto it = std::lower_bound(slots_.begin(), slots_.end(), slot, [&](Slot a, Slot b) { return less(a, b); });
    if (it == slots_.end() || *it != slot)
        return;
    if (numeric_) {
        keys_.erase(keys_.begin() + (it - slots_.begin()));
        nulls_ -= table_.isNull(slot, columns_.front()) ? 1 : 0;
    }
    slots_.erase(it);
}

void SharedTable::Index::keepFirstKeys()
{
    const ColumnData& column = table_.data_[size_t(columns_.front())];
    numeric_ = isNumber(column.kind);
    keys_.clear();
    nulls_ = 0;
    if (!numeric_)
        return;
    keys_.reserve(slots_.size());
    for (Slot s : slots_) {
        keys_.push_back(column.numbers[s]);
        nulls_ += column.nulls[s] ? 1 : 0;
    }
}

void SharedTable::Index::rebuild()
{
    slots_.clear();
    slots_.reserve(table_.slotCount());
    const ColumnData& first = table_.data_[size_t(columns_.front())];
    if (!isNumber(first.kind) || !bucketByFirstColumn(first)) {
        for (Slot s = 0; s < table_.slotCount(); ++s)
            if (table_.isAlive(s))
                slots_.push_back(s);
        std::sort(slots_.begin(), slots_.end(), [&](Slot a, Slot b) { return less(a, b); });
        keepFirstKeys();
    }
}

void SharedTable::Index::orderBucket(quint32 begin, quint32 end)
{
    // The rows of a bucket lie scattered over the table: read each one's other values once, then order the copies,
    // rather than reading the rows again at every comparison.
    constexpr size_t most = 4;
    struct Entry {
        std::array<std::pair<bool, qint64>, most> key{}; // (present, value) per further column: empty values first
        Slot slot;
        bool operator<(const Entry& other) const { return key != other.key ? key < other.key : slot < other.slot; }
    };
    bool numeric = columns_.size() <= most + 1;
    for (size_t c = 1; numeric && c < columns_.size(); ++c)
        numeric = isNumber(table_.data_[size_t(columns_[c])].kind);
    if (!numeric) {
        std::sort(slots_.begin() + begin, slots_.begin() + end, [&](Slot a, Slot b) { return less(a, b); });
        return;
    }
    std::vector<Entry> entries;
    entries.reserve(end - begin);
    for (quint32 i = begin; i < end; ++i) {
        Entry e{{}, slots_[i]};
        for (size_t c = 1; c < columns_.size(); ++c) {
            const ColumnData& d = table_.data_[size_t(columns_[c])];
            e.key[c - 1] = {!d.nulls[e.slot], d.numbers[e.slot]};
        }
        entries.push_back(e);
    }
    if (std::is_sorted(entries.begin(), entries.end()))
        return;
    std::sort(entries.begin(), entries.end());
    for (quint32 i = begin; i < end; ++i)
        slots_[i] = entries[i - begin].slot;
}

bool SharedTable::Index::bucketByFirstColumn(const ColumnData& column)
{
    // Keys and references are whole numbers in a range not much wider than the table: a counting sort orders
    // a million rows in linear time, where comparing them would cost twenty times as much. Within a bucket the
    // rows stand in store order; only the rows sharing a value, few as a rule, are then compared on the other
    // columns.
    const Slot count = table_.slotCount();
    qint64 low = std::numeric_limits<qint64>::max(), high = std::numeric_limits<qint64>::min();
    for (Slot s = 0; s < count; ++s)
        if (table_.alive_[s] && !column.nulls[s]) {
            low = std::min(low, column.numbers[s]);
            high = std::max(high, column.numbers[s]);
        }
    if (low <= high && (high - low) / 4 > qint64(count) + 1024)
        return false;
    const size_t buckets = low <= high ? size_t(high - low) + 2 : 1; // bucket 0 holds the empty values
    std::vector<quint32> ends(buckets, 0);
    auto bucketOf = [&](Slot s) { return column.nulls[s] ? size_t(0) : size_t(column.numbers[s] - low) + 1; };
    for (Slot s = 0; s < count; ++s)
        if (table_.alive_[s])
            ++ends[bucketOf(s)];
    quint32 total = 0;
    for (quint32& e : ends) {
        total += e;
        e = total - e; // the bucket's start for now; its end once it is filled
    }
    slots_.resize(total);
    for (Slot s = 0; s < count; ++s)
        if (table_.alive_[s])
            slots_[ends[bucketOf(s)]++] = s;
    // Each bucket's value is known: the keys beside the slots are written in one pass, without reading the rows.
    numeric_ = true;
    nulls_ = ends.front();
    keys_.resize(total);
    quint32 begin = 0;
    for (size_t b = 0; b < buckets; ++b) {
        std::fill(keys_.begin() + begin, keys_.begin() + ends[b], b == 0 ? 0 : low + qint64(b) - 1);
        if (columns_.size() > 1 && ends[b] - begin > 1)
            orderBucket(begin, ends[b]);
        begin = ends[b];
    }
    return true;
}
