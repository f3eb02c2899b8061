/*
 * Keeps a column's cells in a container chosen by its kind, with nulls_ beside it giving the
 * number of rows. Each append adds one entry to nulls_ and one to the container in use, so a row
 * has the same index in both. Date-times start as whole days in numbers_, are recounted in finer
 * ticks when a new value needs it, and move to reals_ once no tick fits. That path runs one way:
 * nothing here returns to coarser ticks or from reals_ to numbers_.
 */
#include "ColumnValues.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
template <typename T> int threeWay(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }
}

// Leaves out DateTime although its ticks may also lie in numbers_: such a count means nothing
// without ticksPerDay_.
bool ColumnValues::holdsNumbers(ColumnKind kind)
{
    return kind == ColumnKind::AutoKey || kind == ColumnKind::Integer || kind == ColumnKind::Money;
}

qint64 ColumnValues::numberOf(const Value& v)
{
    if (v.isInteger())
        return v.asInteger();
    if (v.isMoney())
        return v.asMoney().units;
    return 0;
}

namespace {
// The ticks a date-time may be counted in, coarsest first: a shop's dates are whole days, its times whole minutes.
constexpr qint64 ticksPerDay[] = {1, 24 * 60, 24 * 60 * 60, 24 * 60 * 60 * 1000};
}

// Noon on day 45000 is 45000.5: in days it rounds to 45000, which does not read back, so the
// answer is false; in minutes it is 64800720, and 64800720 / 1440 gives 45000.5 again. `ticks` may
// be overwritten even when the result is false.
bool ColumnValues::inTicks(double days, qint64 ticksPerDay, qint64& ticks)
{
    // Within 2^53 ticks every count is exact as a double; the negative zero is kept as it came.
    const double scaled = days * double(ticksPerDay);
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 0x1p53 || (days == 0 && std::signbit(days)))
        return false;
    ticks = qint64(std::nearbyint(scaled));
    // A division is rounded once and exactly: the count reads back as this double, or it is not taken.
    return double(ticks) / double(ticksPerDay) == days;
}

void ColumnValues::fitTicks(double days)
{
    qint64 ticks = 0;
    if (ticksPerDay_ == 0 || inTicks(days, ticksPerDay_, ticks))
        return;
    for (const qint64 finer : ticksPerDay) {
        if (finer <= ticksPerDay_ || !inTicks(days, finer, ticks))
            continue;
        // The same instants in finer ticks: each count times the ratio, which reads back as the same double since
        // both divisions round the same fraction once.
        const qint64 ratio = finer / ticksPerDay_;
        NarrowIntegers counted;
        // Keeps the room asked for in reserve(), which would otherwise be lost with the old
        // container.
        counted.reserve(std::max(nulls_.capacity(), size()));
        bool fits = true;
        // Runs over numbers_.size(), not size(): appendReal() has already marked its new row in
        // nulls_, so numbers_ may be one shorter.
        for (size_t row = 0; row < numbers_.size() && fits; ++row) {
            qint64 count = 0;
            fits = !__builtin_mul_overflow(numbers_[row], ratio, &count) && std::fabs(double(count)) < 0x1p53;
            counted.push_back(count);
        }
        // Still finer ticks would only make the counts larger, so there is no use in trying them.
        if (!fits)
            break;
        numbers_ = std::move(counted);
        ticksPerDay_ = finer;
        return;
    }
    keepFractions();
}

void ColumnValues::reserve(size_t rows)
{
    nulls_.reserve(rows);
    switch (kind_) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer:
    case ColumnKind::Money:
    // Date-times begin as ticks; should they move to reals_, keepFractions() takes the room to
    // reserve from nulls_.
    case ColumnKind::DateTime: numbers_.reserve(rows); break;
    case ColumnKind::Text: texts_.reserve(rows); break;
    }
}

void ColumnValues::shrinkToFit()
{
    nulls_.shrink_to_fit();
    numbers_.shrinkToFit();
    reals_.shrink_to_fit();
    texts_.shrinkToFit();
}

void ColumnValues::keepFractions()
{
    reals_.reserve(std::max(nulls_.capacity(), size()));
    for (size_t row = 0; row < numbers_.size(); ++row)
        reals_.push_back(real(row));
    // Cleared only after the loop, because real() reads numbers_ through ticksPerDay_ while it is
    // not zero.
    ticksPerDay_ = 0;
    numbers_ = NarrowIntegers();
}

void ColumnValues::appendNull()
{
    // The zero or empty text added below is a placeholder that keeps the later rows at their
    // index.
    nulls_.push_back(true);
    switch (kind_) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer:
    case ColumnKind::Money: numbers_.push_back(0); break;
    case ColumnKind::DateTime:
        if (ticksPerDay_)
            numbers_.push_back(0);
        else
            reals_.push_back(0.0);
        break;
    case ColumnKind::Text: texts_.push_back({}); break;
    }
}

void ColumnValues::appendNumber(qint64 number)
{
    nulls_.push_back(false);
    numbers_.push_back(number);
}

void ColumnValues::appendNumbers(const qint64* numbers, const bool* empty, size_t count)
{
    nulls_.insert(nulls_.end(), empty, empty + count);
    numbers_.append(numbers, count);
}

void ColumnValues::appendReals(const double* days, const bool* empty, size_t count)
{
    // The cells counted in the present ticks go in together; a cell that is no such count goes alone.
    std::array<qint64, 1024> ticks;
    // Works in runs of up to 1024 cells. A run stops at the first date-time that does not fit the
    // present ticks; the cells before it are stored, that one goes through appendReal(), which may
    // change the ticks, and the next run starts with the new ones. With ticksPerDay_ at 0 the
    // inner loop does nothing and the cells go one at a time.
    size_t at = 0;
    while (at < count) {
        const size_t from = at, end = std::min(count, from + ticks.size());
        for (; ticksPerDay_ && at < end; ++at) {
            ticks[at - from] = 0;
            if (!empty[at] && !inTicks(days[at], ticksPerDay_, ticks[at - from]))
                break;
        }
        nulls_.insert(nulls_.end(), empty + from, empty + at);
        numbers_.append(ticks.data(), at - from);
        if (at == end)
            continue;
        if (empty[at])
            appendNull();
        else
            appendReal(days[at]);
        ++at;
    }
}

void ColumnValues::appendReal(double days)
{
    nulls_.push_back(false);
    qint64 ticks = 0;
    if (ticksPerDay_ && inTicks(days, ticksPerDay_, ticks))
        return numbers_.push_back(ticks);
    // Afterwards either the ticks fit this value or ticksPerDay_ is 0, so the choice below finds
    // the container that holds the earlier rows.
    fitTicks(days);
    if (ticksPerDay_ && inTicks(days, ticksPerDay_, ticks))
        numbers_.push_back(ticks);
    else
        reals_.push_back(days);
}

void ColumnValues::appendText(QByteArrayView utf8)
{
    nulls_.push_back(false);
    texts_.push_back(utf8);
}

void ColumnValues::append(const Value& v)
{
    // Adds the row as empty first, so that set() has a cell to overwrite and does the conversion
    // by kind in one place.
    appendNull();
    set(size() - 1, v);
}

void ColumnValues::setReal(size_t row, double days)
{
    // May recount or move the whole column, so it must come before choosing the container to write
    // to.
    fitTicks(days);
    qint64 ticks = 0;
    if (ticksPerDay_ && inTicks(days, ticksPerDay_, ticks))
        numbers_.set(row, ticks);
    else
        reals_[row] = days;
}

void ColumnValues::set(size_t row, const Value& v)
{
    nulls_[row] = v.isNull();
    switch (kind_) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer:
    case ColumnKind::Money: numbers_.set(row, numberOf(v)); break;
    case ColumnKind::DateTime: setReal(row, daysOf(v)); break;
    // The view points into a temporary QByteArray that lives until the end of this statement, so
    // the view must not be kept in a variable.
    case ColumnKind::Text: texts_.set(row, v.isText() ? QByteArrayView(v.asText().toUtf8()) : QByteArrayView()); break;
    }
}

Value ColumnValues::value(size_t row) const
{
    if (nulls_[row])
        return {};
    switch (kind_) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer: return Value::integer(numbers_[row]);
    case ColumnKind::Money: return Value::money(Money{numbers_[row]});
    case ColumnKind::DateTime: return Value::dateTime(DateTime{real(row)});
    case ColumnKind::Text: return Value::text(texts_.text(row));
    }
    return {};
}

int ColumnValues::compare(size_t a, size_t b) const
{
    const bool na = nulls_[a], nb = nulls_[b];
    if (na || nb)
        return threeWay(!na, !nb);
    switch (kind_) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer:
    case ColumnKind::Money: return threeWay(numbers_[a], numbers_[b]);
    // Ticks can be compared directly, since all rows of the column are counted in the same size.
    case ColumnKind::DateTime: return ticksPerDay_ ? threeWay(numbers_[a], numbers_[b]) : threeWay(reals_[a], reals_[b]);
    case ColumnKind::Text: return texts_.compare(a, b);
    }
    return 0;
}

// Orders as compare() does; a value of another kind counts as zero or empty text, just as set()
// would store it.
int ColumnValues::compareWith(size_t row, const Value& v) const
{
    const bool na = nulls_[row], nb = v.isNull();
    if (na || nb)
        return threeWay(!na, !nb);
    if (holdsNumbers(kind_))
        return threeWay(numbers_[row], numberOf(v));
    if (kind_ == ColumnKind::DateTime)
        return threeWay(real(row), daysOf(v));
    return texts_.text(row).compare(v.isText() ? v.asText() : QString());
}
