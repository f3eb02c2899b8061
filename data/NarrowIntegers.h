#pragma once

#include <QtGlobal>
#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

// Whole numbers held in the narrowest of 8, 16, 32 or 64 bits that every value so far fits: the counts, prices and
// references of a shop mostly need far fewer bits than 64. A value that does not fit widens the whole array once.
class NarrowIntegers {
public:
    size_t size() const;
    // Room for this many values at the present width, kept when the array widens.
    void reserve(size_t count);
    void shrinkToFit();

    qint64 operator[](size_t at) const;
    void push_back(qint64 value);
    void set(size_t at, qint64 value);
    void insert(size_t at, qint64 value);
    void erase(size_t at);
    void clear() { *this = NarrowIntegers(); }
    // The positions from `from` on holding the value, in values that ascend from there.
    std::pair<size_t, size_t> equalRange(size_t from, qint64 value) const;
    // Bytes per value at present.
    int width() const { return 1 << int(width_); }

private:
    enum class Width : quint8 { Bits8, Bits16, Bits32, Bits64 };

    static Width widthOf(qint64 value)
    {
        if (value == qint8(value))
            return Width::Bits8;
        if (value == qint16(value))
            return Width::Bits16;
        if (value == qint32(value))
            return Width::Bits32;
        return Width::Bits64;
    }
    template <typename Self, typename F> static decltype(auto) visit(Self& self, F&& f)
    {
        switch (self.width_) {
        case Width::Bits8: return f(self.w8_);
        case Width::Bits16: return f(self.w16_);
        case Width::Bits32: return f(self.w32_);
        case Width::Bits64: break;
        }
        return f(self.w64_);
    }
    template <typename V> using Element = typename std::decay_t<V>::value_type;
    void fit(qint64 value)
    {
        if (const Width needed = widthOf(value); needed > width_)
            widen(needed);
    }
    template <typename To> void widenInto(std::vector<To>& to)
    {
        visit(*this, [&](auto& from) {
            to.reserve(std::max(reserved_, from.size()));
            to.assign(from.begin(), from.end());
            std::decay_t<decltype(from)>().swap(from);
        });
    }
    void widen(Width to)
    {
        switch (to) {
        case Width::Bits8: break;
        case Width::Bits16: widenInto(w16_); break;
        case Width::Bits32: widenInto(w32_); break;
        case Width::Bits64: widenInto(w64_); break;
        }
        width_ = to;
    }

    std::vector<qint8> w8_;
    std::vector<qint16> w16_;
    std::vector<qint32> w32_;
    std::vector<qint64> w64_;
    Width width_ = Width::Bits8;
    size_t reserved_ = 0;
};

inline size_t NarrowIntegers::size() const
{
    return visit(*this, [](const auto& v) { return v.size(); });
}

inline void NarrowIntegers::reserve(size_t count)
{
    reserved_ = count;
    visit(*this, [count](auto& v) { v.reserve(count); });
}

inline void NarrowIntegers::shrinkToFit()
{
    reserved_ = 0;
    visit(*this, [](auto& v) { v.shrink_to_fit(); });
}

inline qint64 NarrowIntegers::operator[](size_t at) const
{
    switch (width_) {
    case Width::Bits8: return w8_[at];
    case Width::Bits16: return w16_[at];
    case Width::Bits32: return w32_[at];
    case Width::Bits64: break;
    }
    return w64_[at];
}

inline void NarrowIntegers::push_back(qint64 value)
{
    switch (width_) {
    case Width::Bits8:
        if (value == qint8(value))
            return w8_.push_back(qint8(value));
        break;
    case Width::Bits16:
        if (value == qint16(value))
            return w16_.push_back(qint16(value));
        break;
    case Width::Bits32:
        if (value == qint32(value))
            return w32_.push_back(qint32(value));
        break;
    case Width::Bits64: return w64_.push_back(value);
    }
    widen(widthOf(value));
    push_back(value);
}

inline void NarrowIntegers::set(size_t at, qint64 value)
{
    fit(value);
    visit(*this, [at, value](auto& v) { v[at] = static_cast<Element<decltype(v)>>(value); });
}

inline void NarrowIntegers::insert(size_t at, qint64 value)
{
    fit(value);
    visit(*this, [at, value](auto& v) { v.insert(v.begin() + qptrdiff(at), static_cast<Element<decltype(v)>>(value)); });
}

inline void NarrowIntegers::erase(size_t at)
{
    visit(*this, [at](auto& v) { v.erase(v.begin() + qptrdiff(at)); });
}

inline std::pair<size_t, size_t> NarrowIntegers::equalRange(size_t from, qint64 value) const
{
    return visit(*this, [from, value](const auto& v) {
        const auto [low, high] = std::equal_range(v.begin() + qptrdiff(from), v.end(), value,
                                                  [](qint64 a, qint64 b) { return a < b; });
        return std::pair<size_t, size_t>(size_t(low - v.begin()), size_t(high - v.begin()));
    });
}
