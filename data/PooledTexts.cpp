#include "PooledTexts.h"

namespace {
constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");

// Decodes valid UTF-8, keeping byte order marks at the start as characters: QString::fromUtf8 drops the first one.
QString decodeKeepingMarks(QByteArrayView utf8)
{
    qsizetype marks = 0;
    while (utf8.sliced(marks * 3).startsWith(byteOrderMark))
        ++marks;
    if (marks == 0)
        return QString::fromUtf8(utf8);
    return QString(marks, QChar(0xFEFF)) + QString::fromUtf8(utf8.sliced(marks * 3));
}

// Ranks a UTF-8 lead byte of a character from U+E000 up: above the four-byte characters, which UTF-16 writes as
// surrogates D800-DFFF, below them.
int utf16Rank(unsigned char byte) { return byte == 0xEE || byte == 0xEF ? byte + 0x10 : byte; }
}

void PooledTexts::shrinkToFit()
{
    bytes_.shrinkToFit();
    ends_.shrinkToFit();
    ids_.shrinkToFit();
}

qint64 PooledTexts::textNumber(QByteArrayView utf8)
{
    if (!utf8.isValidUtf8() || utf8.startsWith(byteOrderMark))
        return numberOfStored(QString::fromUtf8(utf8).toUtf8());
    return numberOfStored(utf8);
}

qint64 PooledTexts::numberOfStored(QByteArrayView stored)
{
    if (!pooling_)
        return append(stored);
    const auto it = pool_.constFind(QByteArray::fromRawData(stored.data(), stored.size()));
    if (it != pool_.cend()) {
        ++hits_;
        return *it;
    }
    const qint64 number = append(stored);
    pool_.insert(stored.toByteArray(), number);
    // A column of mostly different texts is not worth the pool.
    if (pool_.size() >= 256 && hits_ < pool_.size()) {
        pooling_ = false;
        pool_.clear();
    }
    return number;
}

qint64 PooledTexts::append(QByteArrayView stored)
{
    bytes_.append(stored);
    ends_.push_back(qint64(bytes_.size()));
    return qint64(ends_.size()) - 1;
}

QByteArrayView PooledTexts::utf8OfNumber(qint64 number) const
{
    const qint64 begin = number == 0 ? 0 : ends_[size_t(number) - 1];
    return QByteArrayView(bytes_.data() + begin, ends_[size_t(number)] - begin);
}

QString PooledTexts::textOfNumber(qint64 number) const { return decodeKeepingMarks(utf8OfNumber(number)); }

int PooledTexts::compare(size_t a, size_t b) const
{
    if (ids_[a] == ids_[b])
        return 0;
    return compareAsUtf16(utf8(a), utf8(b));
}

int PooledTexts::compareAsUtf16(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x == y)
            continue;
        // Where valid texts first differ in a lead byte from U+E000 up on both sides, UTF-16 orders them otherwise
        // than their code points; anywhere else the byte order is the UTF-16 order.
        if (x >= 0xEE && y >= 0xEE)
            return utf16Rank(x) < utf16Rank(y) ? -1 : 1;
        return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}
