#include "TextMatch.h"

#include <QChar>
#include <algorithm>
#include <array>

namespace {
constexpr char32_t replacement = 0xFFFD;

// The next character of the bytes from `at` on, moving `at` past it; a malformed sequence reads as one U+FFFD per
// byte it spoils.
char32_t nextCharacter(QByteArrayView utf8, qsizetype& at)
{
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    if (lead < 0x80)
        return lead;
    // Two bytes, as Cyrillic, Greek and the accented Latin letters take, read straight away.
    if (lead >= 0xC2 && lead < 0xE0 && at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80)
        return char32_t(lead & 0x1F) << 6 | (static_cast<unsigned char>(utf8[at++]) & 0x3F);
    const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (following < 0 || lead > 0xF4 || at + following > utf8.size())
        return replacement;
    char32_t c = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[at + i]);
        if ((byte & 0xC0) != 0x80)
            return replacement;
        c = (c << 6) | (byte & 0x3F);
    }
    at += following;
    return c;
}

char32_t folded(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    // The Russian letters without a call into the Unicode tables: Ѐ-Џ fold to ѐ-џ, А-Я to а-я.
    if (c >= 0x400 && c < 0x460)
        return c < 0x410 ? c + 0x50 : c < 0x430 ? c + 0x20 : c;
    return QChar::toCaseFolded(c);
}

// The folded characters of a text read, in a buffer on the stack for the short texts names are.
class FoldedText {
public:
    explicit FoldedText(QByteArrayView utf8)
    {
        for (qsizetype at = 0; at < utf8.size();) {
            const char32_t c = folded(nextCharacter(utf8, at));
            if (size_ < short_.size())
                short_[size_] = c;
            else {
                if (size_ == short_.size())
                    long_.assign(short_.begin(), short_.end());
                long_.push_back(c);
            }
            ++size_;
        }
    }

    const char32_t* begin() const { return size_ <= short_.size() ? short_.data() : long_.data(); }
    const char32_t* end() const { return begin() + size_; }
    size_t size() const { return size_; }

private:
    std::array<char32_t, 128> short_;
    std::u32string long_;
    size_t size_ = 0;
};
}

TextMatch::TextMatch(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    for (qsizetype at = 0; at < utf8.size();)
        folded_.push_back(folded(nextCharacter(utf8, at)));
}

TextMatch::Found TextMatch::in(QByteArrayView utf8) const
{
    const FoldedText read(utf8);
    if (read.size() < folded_.size())
        return Found::No;
    if (read.size() == folded_.size())
        return std::equal(read.begin(), read.end(), folded_.begin()) ? Found::Whole : Found::No;
    return std::search(read.begin(), read.end(), folded_.begin(), folded_.end()) != read.end() ? Found::Part
                                                                                             : Found::No;
}
