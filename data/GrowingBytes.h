#pragma once

#include <QByteArrayView>
#include <cstddef>

// Bytes in one block of whole pages that grows without copying them: the system moves the block's pages to where
// there is room and gives the spare ones back in place, where a vector copies every byte at each doubling and once
// more to give its spare room back. Pages reserved and never written cost no memory. For the texts of a column read
// from the store, some tens of megabytes at a time.
class GrowingBytes {
public:
    GrowingBytes() = default;
    GrowingBytes(GrowingBytes&& other) noexcept;
    GrowingBytes& operator=(GrowingBytes&& other) noexcept;
    ~GrowingBytes();

    const char* data() const { return data_; }
    size_t size() const { return size_; }
    void append(QByteArrayView bytes);
    // Gives back the pages beyond the last byte.
    void shrinkToFit();

private:
    void resizeBlock(size_t capacity);

    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0; // in whole pages
};
