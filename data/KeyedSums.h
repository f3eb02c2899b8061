#pragma once

#include <QtGlobal>
#include <unordered_map>
#include <vector>

// Sums by key, for the whole-number keys a shop's tables hold: a key from 0 up to a bound lives in an array indexed
// by the key (the keys the store assigns are dense), any other in a hash map. Adding to a key costs an array step
// where a hash map would cost a hash and a probe for each of a million rows counted.
template <class Sum> class KeyedSums {
public:
    // The slot of the key's sum, made zero when the key had none.
    Sum& operator[](qint64 key)
    {
        if (key >= 0 && key < denseBound) {
            if (size_t(key) >= dense_.size())
                dense_.resize(std::max(size_t(key) + 1, dense_.size() * 2));
            return dense_[size_t(key)];
        }
        return sparse_[key];
    }
    // The key's sum; zero when it has none.
    Sum at(qint64 key) const
    {
        if (key >= 0 && key < denseBound)
            return size_t(key) < dense_.size() ? dense_[size_t(key)] : Sum();
        const auto it = sparse_.find(key);
        return it == sparse_.end() ? Sum() : it->second;
    }

    // The key's sum, or null when it has none.
    const Sum* find(qint64 key) const
    {
        if (key >= 0 && key < denseBound)
            return size_t(key) < dense_.size() ? &dense_[size_t(key)] : nullptr;
        const auto it = sparse_.find(key);
        return it == sparse_.end() ? nullptr : &it->second;
    }

    // Calls `visit(key, sum)` for every key that has had a sum, dense keys first, then the others in no order.
    template <class Visit> void forEach(Visit visit) const { visitAll(*this, visit); }
    template <class Visit> void forEach(Visit visit) { visitAll(*this, visit); }

private:
    template <class Self, class Visit> static void visitAll(Self& self, Visit& visit)
    {
        for (size_t key = 0; key < self.dense_.size(); ++key)
            visit(qint64(key), self.dense_[key]);
        for (auto& [key, sum] : self.sparse_)
            visit(key, sum);
    }

    // Beyond this, a key is not one of a dense run the store assigned: 4 M keys are at most 64 MB of sums.
    static constexpr qint64 denseBound = qint64(1) << 22;
    std::vector<Sum> dense_;
    std::unordered_map<qint64, Sum> sparse_;
};
