/*
 * Packs strings into large blocks, each an array of end offsets followed by the characters. add()
 * appends to the last block and has addBlock() open another when that one is full, so indexes run
 * on from block to block. at() returns a view into a block's memory, valid only while the store
 * keeps that block.
 */
#include "ValueStore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace reports {

namespace {

constexpr size_t hugePage = size_t(2) << 20;
constexpr int valuesPerBlock = 1 << 15;
constexpr size_t endsBytes = valuesPerBlock * sizeof(quint32);

// Blocks of whole huge pages where the system offers them, so that filling a block faults its memory in at once
// rather than page by page: on a million rows that is most of the cost of keeping the values.
void* allocateBlock(size_t bytes)
{
    bytes = (bytes + hugePage - 1) / hugePage * hugePage;
    void* memory = std::aligned_alloc(hugePage, bytes);
    if (!memory)
        throw std::bad_alloc();
#ifdef __linux__
    madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    return memory;
}

}

void ValueStore::Free::operator()(void* memory) const { std::free(memory); }

void ValueStore::addBlock(qsizetype chars)
{
    // An ordinary block has room for (2097152 - 131072) / 2 = 983040 characters; a longer value
    // gets a block sized to fit it.
    const size_t bytes = std::max(hugePage, endsBytes + size_t(chars) * sizeof(char16_t));
    Block block;
    block.memory.reset(allocateBlock(bytes));
    block.ends = static_cast<quint32*>(block.memory.get());
    block.chars = reinterpret_cast<char16_t*>(static_cast<char*>(block.memory.get()) + endsBytes);
    block.capacity = qsizetype((bytes - endsBytes) / sizeof(char16_t));
    block.firstValue = count_;
    blocks_.push_back(std::move(block));
}

ValueStore::ValueStore(const ValueStore& other)
{
    for (int i = 0; i < other.count(); ++i)
        add(other.at(i));
}

ValueStore& ValueStore::operator=(const ValueStore& other)
{
    // The copy is built first and then moved in, so a failed allocation leaves this store as it
    // was.
    if (this != &other)
        *this = ValueStore(other);
    return *this;
}

void ValueStore::add(QStringView value)
{
    const qsizetype length = value.size();
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().size < length
        || blocks_.back().values == valuesPerBlock)
        addBlock(length);
    Block& block = blocks_.back();
    std::memcpy(block.chars + block.size, value.utf16(), size_t(length) * sizeof(char16_t));
    block.size += length;
    block.ends[block.values++] = quint32(block.size);
    ++count_;
}

QStringView ValueStore::at(int index) const
{
    // The last block that starts at or before the index holds it: with blocks starting at 0 and
    // 32768, index 40000 is local value 7232 of the second. The index must lie in 0..count() - 1.
    const auto next = std::upper_bound(blocks_.begin(), blocks_.end(), index,
                                       [](int i, const Block& block) { return i < block.firstValue; });
    const Block& block = *(next - 1);
    const int local = index - block.firstValue;
    const quint32 start = local == 0 ? 0 : block.ends[local - 1];
    return QStringView(block.chars + start, qsizetype(block.ends[local] - start));
}

}
