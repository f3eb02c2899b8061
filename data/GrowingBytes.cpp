/*
 * Keeps appended bytes in one private anonymous mapping whose length is a whole number of pages.
 * Appending and shrinking both go through resizeBlock, which maps, moves or unmaps the block, so a
 * pointer taken from data() may dangle after either.
 */
#include "GrowingBytes.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace {
size_t wholePages(size_t bytes)
{
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    // Rounds up: with pages of 4096 bytes, 1 gives 4096, 4097 gives 8192 and 0 stays 0.
    return (bytes + page - 1) / page * page;
}
}

GrowingBytes::GrowingBytes(GrowingBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0))
{
}

GrowingBytes& GrowingBytes::operator=(GrowingBytes&& other) noexcept
{
    // The block held until now passes to `other`, whose destructor unmaps it.
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
}

GrowingBytes::~GrowingBytes()
{
    if (data_)
        munmap(data_, capacity_);
}

void GrowingBytes::append(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    const size_t needed = size_ + size_t(bytes.size());
    if (needed > capacity_)
        resizeBlock(wholePages(std::max(needed, capacity_ * 2)));
    std::memcpy(data_ + size_, bytes.data(), size_t(bytes.size()));
    size_ = needed;
}

void GrowingBytes::shrinkToFit() { resizeBlock(wholePages(size_)); }

void GrowingBytes::resizeBlock(size_t capacity)
{
    if (capacity == capacity_)
        return;
    if (capacity == 0) {
        munmap(data_, capacity_);
        data_ = nullptr;
        capacity_ = 0;
        return;
    }
    void* block = data_ ? mremap(data_, capacity_, capacity, MREMAP_MAYMOVE)
                        : mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Thrown before any member changes, so the old block and its bytes stay valid.
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    data_ = static_cast<char*>(block);
    capacity_ = capacity;
}
