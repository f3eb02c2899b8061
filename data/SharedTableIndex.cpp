#include "SharedTableIndex.h"

#include <algorithm>
#include <array>
#include <limits>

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
            const auto [low, high] = keys_.equalRange(size_t(nulls_), ColumnValues::numberOf(values.front()));
            first = slots_.cbegin() + qptrdiff(low);
            last = slots_.cbegin() + qptrdiff(high);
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
        keys_.insert(size_t(at - slots_.begin()), table_.number(slot, column));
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
        keys_.erase(size_t(it - slots_.begin()));
        nulls_ -= table_.isNull(slot, columns_.front()) ? 1 : 0;
    }
    slots_.erase(it);
}

void SharedTable::Index::keepFirstKeys()
{
    const ColumnValues& column = table_.data_[size_t(columns_.front())];
    numeric_ = ColumnValues::holdsNumbers(column.kind());
    keys_.clear();
    nulls_ = 0;
    if (!numeric_)
        return;
    keys_.reserve(slots_.size());
    for (Slot s : slots_) {
        keys_.push_back(column.number(s));
        nulls_ += column.isNull(s) ? 1 : 0;
    }
}

void SharedTable::Index::rebuild()
{
    slots_.clear();
    slots_.reserve(table_.slotCount());
    const ColumnValues& first = table_.data_[size_t(columns_.front())];
    if (!ColumnValues::holdsNumbers(first.kind()) || !bucketByFirstColumn(first)) {
        for (Slot s = 0; s < table_.slotCount(); ++s) {
            table_.progressAfter(s);
            if (table_.isAlive(s))
                slots_.push_back(s);
        }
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
        numeric = ColumnValues::holdsNumbers(table_.data_[size_t(columns_[c])].kind());
    if (!numeric) {
        std::sort(slots_.begin() + begin, slots_.begin() + end, [&](Slot a, Slot b) { return less(a, b); });
        return;
    }
    std::vector<Entry> entries;
    entries.reserve(end - begin);
    for (quint32 i = begin; i < end; ++i) {
        Entry e{{}, slots_[i]};
        for (size_t c = 1; c < columns_.size(); ++c) {
            const ColumnValues& d = table_.data_[size_t(columns_[c])];
            e.key[c - 1] = {!d.isNull(e.slot), d.number(e.slot)};
        }
        entries.push_back(e);
    }
    if (std::is_sorted(entries.begin(), entries.end()))
        return;
    std::sort(entries.begin(), entries.end());
    for (quint32 i = begin; i < end; ++i)
        slots_[i] = entries[i - begin].slot;
}

bool SharedTable::Index::bucketByFirstColumn(const ColumnValues& column)
{
    // Keys and references are whole numbers in a range not much wider than the table: a counting sort orders
    // a million rows in linear time, where comparing them would cost twenty times as much. Within a bucket the
    // rows stand in store order; only the rows sharing a value, few as a rule, are then compared on the other
    // columns.
    const Slot count = table_.slotCount();
    qint64 low = std::numeric_limits<qint64>::max(), high = std::numeric_limits<qint64>::min();
    for (Slot s = 0; s < count; ++s) {
        table_.progressAfter(s);
        if (table_.alive_[s] && !column.isNull(s)) {
            low = std::min(low, column.number(s));
            high = std::max(high, column.number(s));
        }
    }
    // The width of the values, taken without overflow: any two 64-bit values are at most 2^64 - 1 apart.
    const quint64 span = low <= high ? quint64(high) - quint64(low) : 0;
    if (span / 4 > quint64(count) + 1024)
        return false;
    const size_t buckets = low <= high ? size_t(span) + 2 : 1; // bucket 0 holds the empty values
    std::vector<quint32> ends(buckets, 0);
    auto bucketOf = [&](Slot s) {
        return column.isNull(s) ? size_t(0) : size_t(quint64(column.number(s)) - quint64(low)) + 1;
    };
    for (Slot s = 0; s < count; ++s)
        if (table_.alive_[s])
            ++ends[bucketOf(s)];
    quint32 total = 0;
    for (quint32& e : ends) {
        total += e;
        e = total - e; // the bucket's start for now; its end once it is filled
    }
    slots_.resize(total);
    for (Slot s = 0; s < count; ++s) {
        table_.progressAfter(s);
        if (table_.alive_[s])
            slots_[ends[bucketOf(s)]++] = s;
    }
    // Each bucket's value is known: the keys beside the slots are written in one pass, without reading the rows.
    numeric_ = true;
    nulls_ = ends.front();
    keys_.clear();
    keys_.reserve(total);
    quint32 begin = 0;
    for (size_t b = 0; b < buckets; ++b) {
        table_.progressAfter(b);
        for (quint32 i = begin; i < ends[b]; ++i)
            keys_.push_back(b == 0 ? 0 : qint64(quint64(low) + (b - 1)));
        if (columns_.size() > 1 && ends[b] - begin > 1)
            orderBucket(begin, ends[b]);
        begin = ends[b];
    }
    return true;
}
