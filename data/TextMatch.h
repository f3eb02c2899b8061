#pragma once

#include <QByteArrayView>
#include <QString>
#include <string>

// Finds one text inside others regardless of letter case, in every script Qt knows: each character is compared by
// its Unicode case folding, so "ведро" is found in "Ведро оцинкованное" and "ё" in "ЁЛКА". The texts searched are
// read as the UTF-8 bytes the shared tables hold (PooledTexts.h), folded character by character as they are read,
// never decoded into a QString.
class TextMatch {
public:
    enum class Found { No, Part, Whole };

    explicit TextMatch(const QString& text);

    // Whole: the text read equals the one sought but for letter case; Part: the one sought is elsewhere in it. The
    // empty text is part of every text and the whole of the empty one. Bytes that are not UTF-8 read as U+FFFD.
    Found in(QByteArrayView utf8) const;

private:
    std::u32string folded_;
};
