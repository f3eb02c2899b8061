#pragma once

#include <QtGlobal>
#include <algorithm>
#include <limits>
#include <numeric>
#include <type_traits>
#include <utility>
#include <vector>

// Whole numbers held in as few bits as they need: the counts, prices, keys, dates and references of a shop mostly need
// far fewer than 64.
//
// Each value is kept as its distance from a base line: a first value and a step per position, the step in
// millionths or so (a fixed point of 20 bits). The distances are counted in a unit, the largest that measures them
// all (prices in whole kopecks are whole hundreds of ten-thousandths), and held in the narrowest of 8, 16, 24 or 32
// bits that fits them all, else in 64. While every value lies on the line (keys the store assigned one after another,
// the ids of texts that are all different, a column of one value) nothing is held at all. Keys with a few gaps lie
// close to the line of their first two values; references to documents in document order (sales by transfer,
// accruals by sale) close to the line from the first value to the last; dates within a few years close to the first
// one; small counts close to zero. A value that does not fit (too far, or no whole number of units) turns the array
// once into the narrowest form that holds every value, choosing among those lines.
class NarrowIntegers {
public:
    size_t size() const { return size_; }
    // Room for this many values, kept when the array takes another form.
    void reserve(size_t count);
    void shrinkToFit();

    qint64 operator[](size_t at) const { return plus(onLine(at), times(distance(at), unit_)); }
    void push_back(qint64 value);
    // As push_back() of each value in turn, at far less cost per value.
    void append(const qint64* values, size_t count);
    void set(size_t at, qint64 value);
    void insert(size_t at, qint64 value);
    void erase(size_t at);
    void clear() { *this = NarrowIntegers(); }
    // Calls `f(at, value)` for every position from `begin` up to `end`, reading the values in one pass: many values
    // cost far less so than one by one.
    template <typename F> void forEach(size_t begin, size_t end, F&& f) const;
    // The positions from `from` on holding the value, in values that ascend from there.
    std::pair<size_t, size_t> equalRange(size_t from, qint64 value) const;
    // Bytes per value at present: none while every value lies on the line.
    int width() const
    {
        static constexpr int bytes[] = {0, 1, 2, 3, 4, 8};
        return bytes[int(width_)];
    }
    // What one step of a held distance is worth.
    qint64 unit() const { return unit_; }

private:
    enum class Width : quint8 { None, Bits8, Bits16, Bits24, Bits32, Bits64 };
    // A distance of 24 bits in three bytes, as those of keys and references up to a few millions need.
    struct Int24 {
        quint8 bytes[3];
        explicit Int24(qint64 v) : bytes{quint8(v), quint8(v >> 8), quint8(v >> 16)} {}
        operator qint64() const
        {
            return qint32((quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16) << 8) >> 8;
        }
    };
    static constexpr qint64 int24Low = -(1 << 23), int24High = (1 << 23) - 1;
    static constexpr int stepBits = 20; // the step's fraction
    struct Line {
        qint64 first = 0;
        qint64 step = 0; // in 2^-stepBits
    };
    // The line from `first` at position 0 to `last` at position `at`, if its step fits.
    static bool lineTo(qint64 first, qint64 last, size_t at, Line& line)
    {
        const __int128 step = ((__int128(last) - first) * (__int128(1) << stepBits)) / __int128(at);
        if (step < std::numeric_limits<qint64>::min() || step > std::numeric_limits<qint64>::max())
            return false;
        line = {first, qint64(step)};
        return true;
    }
    static __int128 exactOnLine(const Line& line, size_t at)
    {
        return __int128(line.first) + ((__int128(line.step) * __int128(at)) >> stepBits);
    }

    // Sums and differences modulo 2^64: a value and its line both fit 64 bits, so the result comes out right even where
    // a part of the sum alone would not.
    static qint64 plus(qint64 a, qint64 b) { return qint64(quint64(a) + quint64(b)); }
    static qint64 minus(qint64 a, qint64 b) { return qint64(quint64(a) - quint64(b)); }
    static qint64 times(qint64 a, qint64 b) { return qint64(quint64(a) * quint64(b)); }
    // Modulo 2^64 where the line leaves the 64-bit range: the distance held is taken from the same figure.
    static qint64 onLine(const Line& line, size_t at) { return qint64(quint64(exactOnLine(line, at))); }
    qint64 onLine(size_t at) const { return onLine(line_, at); }
    // The exact distance of a value from a line, beyond 64 bits when it must be.
    static __int128 exactDistance(qint64 value, const Line& line, size_t at)
    {
        return __int128(value) - exactOnLine(line, at);
    }
    static Width widthOf(__int128 low, __int128 high)
    {
        if (low == 0 && high == 0)
            return Width::None;
        if (low >= -128 && high <= 127)
            return Width::Bits8;
        if (low >= -32768 && high <= 32767)
            return Width::Bits16;
        if (low >= int24Low && high <= int24High)
            return Width::Bits24;
        if (low >= -2147483648LL && high <= 2147483647LL)
            return Width::Bits32;
        return Width::Bits64;
    }
    // The distance held at the position, zero when none are held.
    qint64 distance(size_t at) const
    {
        switch (width_) {
        case Width::None: return 0;
        case Width::Bits8: return d8_[at];
        case Width::Bits16: return d16_[at];
        case Width::Bits24: return d24_[at];
        case Width::Bits32: return d32_[at];
        case Width::Bits64: break;
        }
        return d64_[at];
    }
    template <typename Self, typename F> static void visit(Self& self, F&& f)
    {
        switch (self.width_) {
        case Width::None: return;
        case Width::Bits8: return f(self.d8_);
        case Width::Bits16: return f(self.d16_);
        case Width::Bits24: return f(self.d24_);
        case Width::Bits32: return f(self.d32_);
        case Width::Bits64: return f(self.d64_);
        }
    }
    // Whether an element of the type holds the distance.
    template <typename Element> static bool holds(qint64 d)
    {
        if constexpr (std::is_same_v<Element, Int24>)
            return d >= int24Low && d <= int24High;
        else
            return d == qint64(Element(d));
    }
    // Whether the value's distance from the line is a whole number of units that fits the present width; `d` is that
    // number when it is.
    bool fits(qint64 value, size_t at, qint64& d) const
    {
        if (line_.step == 0) {
            // A level line, as most are: the distance in 64 bits, or none.
            if (__builtin_sub_overflow(value, line_.first, &d)) {
                // Beyond 64 bits: only 64-bit distances in single units hold it, read modulo 2^64 as every distance is.
                d = minus(value, line_.first);
                return width_ == Width::Bits64 && unit_ == 1;
            }
            if (unit_ != 1) {
                if (d % unit_ != 0)
                    return false;
                d /= unit_;
            }
        } else {
            __int128 exact = exactDistance(value, line_, at);
            if (unit_ != 1) {
                if (exact % unit_ != 0)
                    return false;
                exact /= unit_;
            }
            if (widthOf(exact, exact) > width_)
                return false;
            d = qint64(exact);
            return true;
        }
        switch (width_) {
        case Width::None: return d == 0;
        case Width::Bits8: return d == qint8(d);
        case Width::Bits16: return d == qint16(d);
        case Width::Bits24: return d >= int24Low && d <= int24High;
        case Width::Bits32: return d == qint32(d);
        case Width::Bits64: break;
        }
        return true;
    }
    // Holds `count` values, the i-th being valueAt(i) (read from the present ones), in the narrowest form that holds
    // them all; `sloped`: a line with a step may be chosen.
    template <typename ValueAt> void refit(size_t count, const ValueAt& valueAt, bool sloped = true);
    void writeDistance(size_t at, qint64 d);

    std::vector<qint8> d8_;
    std::vector<qint16> d16_;
    std::vector<Int24> d24_;
    std::vector<qint32> d32_;
    std::vector<qint64> d64_;
    Line line_;
    qint64 unit_ = 1; // at least 1
    Width width_ = Width::None;
    size_t size_ = 0;
    size_t reserved_ = 0;
};

inline void NarrowIntegers::reserve(size_t count)
{
    reserved_ = count;
    visit(*this, [count](auto& d) { d.reserve(count); });
}

inline void NarrowIntegers::shrinkToFit()
{
    reserved_ = 0;
    visit(*this, [](auto& d) { d.shrink_to_fit(); });
}

template <typename ValueAt> void NarrowIntegers::refit(size_t count, const ValueAt& valueAt, bool sloped)
{
    // The lines worth trying, the simplest first: zero, the first value's level, the line of the first two values, the
    // line from the first value to the last.
    std::vector<Line> lines{{0, 0}};
    if (count > 0)
        lines.push_back({valueAt(0), 0});
    Line line;
    if (count > 1 && sloped && lineTo(valueAt(0), valueAt(1), 1, line))
        lines.push_back(line);
    if (count > 2 && sloped && lineTo(valueAt(0), valueAt(count - 1), count - 1, line))
        lines.push_back(line);
    std::vector<std::pair<__int128, __int128>> ranges(lines.size(), {0, 0});
    // The largest unit measuring every distance from the line; 1 once no larger one does, 0 while all are zero.
    std::vector<quint64> units(lines.size(), 0);
    for (size_t i = 0; i < count; ++i) {
        const qint64 value = valueAt(i);
        for (size_t l = 0; l < lines.size(); ++l) {
            const __int128 d = exactDistance(value, lines[l], i);
            ranges[l] = {std::min(ranges[l].first, d), std::max(ranges[l].second, d)};
            if (units[l] != 1 && d != 0) {
                const unsigned __int128 size = d < 0 ? -static_cast<unsigned __int128>(d) : d;
                units[l] = size >> 64 ? 1 : std::gcd(units[l], quint64(size));
            }
        }
    }
    // Distances from a line may need more than 64 bits where the values do not: such a line cannot hold them. The
    // zero line always can.
    const auto unitOf = [&](size_t l) {
        return units[l] == 0 || units[l] > quint64(std::numeric_limits<qint64>::max()) ? qint64(1) : qint64(units[l]);
    };
    const auto widthFrom = [&](size_t l) { return widthOf(ranges[l].first / unitOf(l), ranges[l].second / unitOf(l)); };
    size_t best = 0;
    Width bestWidth = widthFrom(0);
    for (size_t l = 1; l < lines.size(); ++l) {
        const auto [low, high] = ranges[l];
        const Width w = widthFrom(l);
        if (low >= std::numeric_limits<qint64>::min() && high <= std::numeric_limits<qint64>::max() && w < bestWidth) {
            best = l;
            bestWidth = w;
        }
    }
    NarrowIntegers held;
    held.line_ = lines[best];
    held.unit_ = unitOf(best);
    held.width_ = bestWidth;
    held.size_ = count;
    held.reserved_ = reserved_;
    visit(held, [&](auto& d) {
        using Element = typename std::decay_t<decltype(d)>::value_type;
        d.reserve(std::max(reserved_, count));
        for (size_t i = 0; i < count; ++i)
            d.push_back(static_cast<Element>(minus(valueAt(i), held.onLine(i)) / held.unit_));
    });
    *this = std::move(held);
}

inline void NarrowIntegers::writeDistance(size_t at, qint64 d)
{
    visit(*this, [&](auto& distances) {
        using Element = typename std::decay_t<decltype(distances)>::value_type;
        if (at == distances.size())
            distances.push_back(static_cast<Element>(d));
        else
            distances[at] = static_cast<Element>(d);
    });
}

inline void NarrowIntegers::push_back(qint64 value)
{
    if (size_ == 1 && width_ == Width::None) {
        // The second value sets the step of the line.
        if (lineTo(line_.first, value, 1, line_) && exactDistance(value, line_, 1) == 0) {
            ++size_;
            return;
        }
        line_.step = 0;
    }
    if (size_ == 0 && width_ == Width::None)
        line_ = {value, 0};
    qint64 d = 0;
    if (!fits(value, size_, d))
        return refit(size_ + 1, [&](size_t i) { return i < size_ ? (*this)[i] : value; });
    writeDistance(size_, d);
    ++size_;
}

inline void NarrowIntegers::append(const qint64* values, size_t count)
{
    size_t i = 0;
    while (i < count) {
        // The first two values set the line; a value that does not fit changes the form: those go one by one.
        if (size_ < 2 && width_ == Width::None) {
            push_back(values[i++]);
            continue;
        }
        qint64 d = 0;
        if (width_ == Width::None) {
            for (; i < count && fits(values[i], size_, d); ++i)
                ++size_;
        } else {
            visit(*this, [&](auto& distances) {
                using Element = typename std::decay_t<decltype(distances)>::value_type;
                for (; i < count; ++i, ++size_) {
                    // The common form checked here at once: a level line, single units, the distance within the
                    // element; any other the long way.
                    if (line_.step != 0 || unit_ != 1 || __builtin_sub_overflow(values[i], line_.first, &d) ||
                        !holds<Element>(d)) {
                        if (!fits(values[i], size_, d))
                            break;
                    }
                    distances.push_back(static_cast<Element>(d));
                }
            });
        }
        if (i < count)
            push_back(values[i++]);
    }
}

inline void NarrowIntegers::set(size_t at, qint64 value)
{
    qint64 d = 0;
    if (!fits(value, at, d))
        return refit(size_, [&](size_t i) { return i == at ? value : (*this)[i]; });
    writeDistance(at, d);
}

inline void NarrowIntegers::insert(size_t at, qint64 value)
{
    if (at == size_)
        return push_back(value);
    // The values after it move one place along the line: on a level line they keep their distances, on a sloped one
    // they would all change, so the values are held on a level line from then on.
    qint64 d = 0;
    if (line_.step != 0 || !fits(value, at, d)) {
        return refit(
            size_ + 1, [&](size_t i) { return i < at ? (*this)[i] : i == at ? value : (*this)[i - 1]; }, false);
    }
    visit(*this, [&](auto& distances) {
        using Element = typename std::decay_t<decltype(distances)>::value_type;
        distances.insert(distances.begin() + qptrdiff(at), static_cast<Element>(d));
    });
    ++size_;
}

inline void NarrowIntegers::erase(size_t at)
{
    if (at + 1 == size_) {
        visit(*this, [](auto& distances) { distances.pop_back(); });
        --size_;
        return;
    }
    if (line_.step != 0)
        return refit(size_ - 1, [&](size_t i) { return i < at ? (*this)[i] : (*this)[i + 1]; }, false);
    visit(*this, [at](auto& distances) { distances.erase(distances.begin() + qptrdiff(at)); });
    --size_;
}

template <typename F> void NarrowIntegers::forEach(size_t begin, size_t end, F&& f) const
{
    const auto each = [&](const auto& distanceAt) {
        if (line_.step == 0) {
            for (size_t at = begin; at < end; ++at)
                f(at, plus(line_.first, times(distanceAt(at), unit_)));
            return;
        }
        // The line's value moves by one step per position: added up rather than multiplied anew each time.
        __int128 along = __int128(line_.step) * __int128(begin);
        for (size_t at = begin; at < end; ++at, along += line_.step)
            f(at, plus(qint64(quint64(__int128(line_.first) + (along >> stepBits))), times(distanceAt(at), unit_)));
    };
    if (width_ == Width::None)
        return each([](size_t) { return qint64(0); });
    visit(*this, [&](const auto& distances) { each([&](size_t at) { return qint64(distances[at]); }); });
}

inline std::pair<size_t, size_t> NarrowIntegers::equalRange(size_t from, qint64 value) const
{
    size_t low = from, high = size_;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        (*this)[middle] < value ? low = middle + 1 : high = middle;
    }
    size_t end = low;
    high = size_;
    while (end < high) {
        const size_t middle = end + (high - end) / 2;
        (*this)[middle] <= value ? end = middle + 1 : high = middle;
    }
    return {low, end};
}
