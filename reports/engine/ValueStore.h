#pragma once

#include <QStringView>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace reports {

// The column values of a run, appended one by one and read back by index. Values and their ends go into large
// blocks that are never moved, regrown or cleared first, so a million values cost a few dozen allocations and each
// character is written once. A value never spans two blocks.
class ValueStore {
public:
    ValueStore() = default;
    ValueStore(const ValueStore& other);
    ValueStore& operator=(const ValueStore& other);
    ValueStore(ValueStore&&) noexcept = default;
    ValueStore& operator=(ValueStore&&) noexcept = default;

    void add(QStringView value);
    int count() const { return count_; }
    QStringView at(int index) const;

private:
    struct Free {
        void operator()(void* memory) const;
    };
    // One allocation: the ends of the block's values (where each ends among the characters), then the characters.
    struct Block {
        std::unique_ptr<void, Free> memory;
        quint32* ends = nullptr;
        char16_t* chars = nullptr;
        qsizetype size = 0;
        qsizetype capacity = 0;
        int firstValue = 0;
        int values = 0;
    };

    void addBlock(qsizetype chars);

    std::vector<Block> blocks_;
    int count_ = 0;
};

}
