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

namespace {
// A group of more rows than this is ordered by the other columns; a smaller one is looked through.
constexpr size_t orderedAbove = 16;
}

std::pair<size_t, size_t> SharedTable::Index::group(bool empty, qint64 first) const
{
    if (empty)
        return {0, size_t(nulls_)};
    return keys_.equalRange(size_t(nulls_), first);
}

std::pair<size_t, size_t> SharedTable::Index::groupOf(const Value& first) const
{
    return group(first.isNull(), ColumnValues::numberOf(first));
}

std::pair<size_t, size_t> SharedTable::Index::groupOf(Slot slot) const
{
    const int column = columns_.front();
    return group(table_.isNull(slot, column), table_.number(slot, column));
}

std::pair<size_t, size_t> SharedTable::Index::placeOf(Slot slot) const
{
    return numeric_ ? groupOf(slot) : std::pair<size_t, size_t>{0, slots_.size()};
}

bool SharedTable::Index::inAnyOrder(std::pair<size_t, size_t> group) const
{
    return numeric_ && columns_.size() > 1 && group.second - group.first <= orderedAbove;
}

std::vector<SharedTable::Slot> SharedTable::Index::lookThrough(std::pair<size_t, size_t> group,
                                                               const std::vector<Value>& values) const
{
    std::vector<Slot> found;
    for (size_t i = group.first; i < group.second; ++i)
        if (compareWith(slots_[i], values) == 0)
            found.push_back(slots_[i]);
    std::sort(found.begin(), found.end());
    return found;
}

std::pair<std::vector<SharedTable::Slot>::const_iterator, std::vector<SharedTable::Slot>::const_iterator>
SharedTable::Index::range(const std::vector<Value>& values) const
{
    auto first = slots_.cbegin(), last = slots_.cend();
    if (numeric_) {
        const auto [low, high] = groupOf(values.front());
        first = slots_.cbegin() + qptrdiff(low);
        last = slots_.cbegin() + qptrdiff(high);
        if (columns_.size() == 1)
            return {first, last};
    }
    first = std::partition_point(first, last, [&](Slot s) { return compareWith(s, values) < 0; });
    last = std::partition_point(first, last, [&](Slot s) { return compareWith(s, values) == 0; });
    return {first, last};
}

std::vector<SharedTable::Slot> SharedTable::Index::find(const std::vector<Value>& values) const
{
    if (numeric_) {
        if (const auto g = groupOf(values.front()); inAnyOrder(g))
            return lookThrough(g, values);
    }
    const auto [first, last] = range(values);
    return std::vector<Slot>(first, last);
}

qint64 SharedTable::Index::findFirst(const std::vector<Value>& values) const
{
    if (numeric_) {
        if (const auto g = groupOf(values.front()); inAnyOrder(g)) {
            const std::vector<Slot> found = lookThrough(g, values);
            return found.empty() ? -1 : qint64(found.front());
        }
    }
    const auto [first, last] = range(values);
    return first == last ? -1 : qint64(*first);
}

void SharedTable::Index::add(Slot slot)
{
    const auto less = [this](Slot a, Slot b) { return this->less(a, b); };
    const auto [low, high] = placeOf(slot);
    const auto begin = slots_.begin() + qptrdiff(low), end = slots_.begin() + qptrdiff(high);
    // A small group takes the row at its end; one that grows past small is ordered first.
    const bool atTheEnd = inAnyOrder({low, high + 1});
    if (!atTheEnd && inAnyOrder({low, high}))
        std::sort(begin, end, less);
    const auto at = atTheEnd ? end : std::upper_bound(begin, end, slot, less);
    if (numeric_) {
        const int column = columns_.front();
        keys_.insert(size_t(at - slots_.begin()), table_.number(slot, column));
        nulls_ += table_.isNull(slot, column) ? 1 : 0;
    }
    slots_.insert(at, slot);
}

void SharedTable::Index::remove(Slot slot)
{
    const auto [low, high] = placeOf(slot);
    const auto begin = slots_.begin() + qptrdiff(low), end = slots_.begin() + qptrdiff(high);
    const auto it = inAnyOrder({low, high})
                        ? std::find(begin, end, slot)
                        : std::lower_bound(begin, end, slot, [this](Slot a, Slot b) { return less(a, b); });
    if (it == end || *it != slot)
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

namespace {
// The values of a bucket's further columns, read once per row; enough for an index of five columns.
constexpr size_t bucketColumns = 4;
struct BucketEntry {
    std::array<std::pair<bool, qint64>, bucketColumns> key{}; // (present, value) per column: empty values first
    SharedTable::Slot slot;
    bool operator<(const BucketEntry& other) const { return key != other.key ? key < other.key : slot < other.slot; }
};
}

struct SharedTable::Index::BucketScratch {
    std::vector<BucketEntry> entries;
};

void SharedTable::Index::orderBucket(quint32 begin, quint32 end, BucketScratch& scratch)
{
    // The rows of a bucket lie scattered over the table: read each one's other values once, then order the copies,
    // rather than reading the rows again at every comparison.
    bool numeric = columns_.size() <= bucketColumns + 1;
    for (size_t c = 1; numeric && c < columns_.size(); ++c)
        numeric = ColumnValues::holdsNumbers(table_.data_[size_t(columns_[c])].kind());
    if (!numeric) {
        std::sort(slots_.begin() + begin, slots_.begin() + end, [&](Slot a, Slot b) { return less(a, b); });
        return;
    }
    std::vector<BucketEntry>& entries = scratch.entries;
    entries.clear();
    for (quint32 i = begin; i < end; ++i) {
        BucketEntry e{{}, slots_[i]};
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
    // rows stand in store order; only a large group of rows sharing a value is then ordered by the other columns
    // (see the header). The column is read in whole passes, each far cheaper than reading its cells one by one, and
    // the bucket counts, scattered over memory, are fetched ahead of their use.
    const Slot count = table_.slotCount();
    const std::vector<bool>& alive = table_.alive_;
    qint64 low = std::numeric_limits<qint64>::max(), high = std::numeric_limits<qint64>::min();
    column.forEachNumber(0, count, [&](size_t s, bool empty, qint64 n) {
        table_.progressAfter(s);
        if (alive[s] && !empty) {
            low = std::min(low, n);
            high = std::max(high, n);
        }
    });
    // The width of the values, taken without overflow: any two 64-bit values are at most 2^64 - 1 apart.
    const quint64 span = low <= high ? quint64(high) - quint64(low) : 0;
    if (span / 4 > quint64(count) + 1024)
        return false;
    const size_t buckets = low <= high ? size_t(span) + 2 : 1; // bucket 0 holds the empty values
    std::vector<quint32> ends(buckets, 0);

    // Calls `visit(slot, bucket)` for every live slot in store order, the buckets of a chunk of slots read first.
    constexpr Slot chunk = 4096, ahead = 16;
    constexpr size_t dead = std::numeric_limits<size_t>::max();
    std::vector<size_t> bucketAt(chunk);
    const auto eachSlot = [&](bool tellProgress, const auto& fetch, const auto& visit) {
        for (Slot begin = 0; begin < count; begin += chunk) {
            const Slot end = begin + std::min(chunk, count - begin);
            column.forEachNumber(begin, end, [&](size_t s, bool empty, qint64 n) {
                bucketAt[s - begin] = !alive[s] ? dead : empty ? 0 : size_t(quint64(n) - quint64(low)) + 1;
            });
            for (Slot s = begin; s < end; ++s) {
                if (tellProgress)
                    table_.progressAfter(s);
                if (s + ahead < end && bucketAt[s + ahead - begin] != dead)
                    fetch(bucketAt[s + ahead - begin]);
                if (bucketAt[s - begin] != dead)
                    visit(s, bucketAt[s - begin]);
            }
        }
    };
    eachSlot(false, [&](size_t b) { __builtin_prefetch(&ends[b]); }, [&](Slot, size_t b) { ++ends[b]; });
    quint32 total = 0;
    for (quint32& e : ends) {
        total += e;
        e = total - e; // the bucket's start for now; its end once it is filled
    }
    slots_.resize(total);
    eachSlot(true, [&](size_t b) { __builtin_prefetch(&ends[b], 1); },
             [&](Slot s, size_t b) { slots_[ends[b]++] = s; });

    // Each bucket's value is known: the keys beside the slots are written in one pass, without reading the rows.
    numeric_ = true;
    nulls_ = ends.front();
    keys_.clear();
    keys_.reserve(total);
    BucketScratch scratch;
    quint32 begin = 0;
    for (size_t b = 0; b < buckets; ++b) {
        table_.progressAfter(b);
        for (quint32 i = begin; i < ends[b]; ++i)
            keys_.push_back(b == 0 ? 0 : qint64(quint64(low) + (b - 1)));
        if (columns_.size() > 1 && ends[b] - begin > orderedAbove)
            orderBucket(begin, ends[b], scratch);
        begin = ends[b];
    }
    return true;
}
