#pragma once

#include <QString>
#include <QStringView>

// Texts measured as the store measures them, in characters: a character beyond the 16-bit range is one, not the two
// UTF-16 units it takes.
namespace characters {

inline bool startsPair(QStringView text, qsizetype unit)
{
    return text[unit].isHighSurrogate() && unit + 1 < text.size() && text[unit + 1].isLowSurrogate();
}

// The UTF-16 units the first `count` characters of the text take.
inline qsizetype unitsOf(QStringView text, qsizetype count)
{
    qsizetype units = 0;
    for (qsizetype n = 0; units < text.size() && n < count; ++n)
        units += startsPair(text, units) ? 2 : 1;
    return units;
}

inline qsizetype count(QStringView text)
{
    qsizetype n = 0;
    for (qsizetype units = 0; units < text.size(); ++n)
        units += startsPair(text, units) ? 2 : 1;
    return n;
}

// The first `n` characters, never half of one.
inline QString left(const QString& text, qsizetype n) { return text.left(unitsOf(text, n)); }

} // namespace characters
