#pragma once

#include "Conversions.h"
#include "DataError.h"

#include <QRegularExpression>
#include <QString>
#include <optional>
#include <string>

// A second, plain reading of the conversion rules (Conversions.h), written apart from the conversions themselves and
// checked against them on many inputs: the value a text should give, or nothing when it must be refused.
namespace oracle {

inline std::optional<qint32> integer(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral("^[ \\t]*([+-]?)(?:\\$([0-9A-Fa-f]+)|0[xX]([0-9A-Fa-f]+)|([0-9]+))$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const bool hex = m.capturedLength(2) > 0 || m.capturedLength(3) > 0;
    QString digits = hex ? m.captured(2) + m.captured(3) : m.captured(4);
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits.remove(0, 1);
    if (digits.size() > 12)
        return std::nullopt;
    bool ok = false;
    const qint64 magnitude = digits.toLongLong(&ok, hex ? 16 : 10);
    const qint64 value = m.captured(1) == QLatin1String("-") ? -magnitude : magnitude;
    if (!ok || value < -2147483648LL || value > 2147483647LL)
        return std::nullopt;
    return qint32(value);
}

// Ten-thousandths of a decimal text with one decimal separator, the Russian comma or a point, rounded half away from
// zero.
inline std::optional<qint64> money(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral("^[ \\t]*([+-]?)(?=[0-9]|[,.][0-9])([0-9]*)(?:[,.]([0-9]*))?(?:[eE]([+-]?[0-9]+))?[ \\t]*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const bool negative = m.captured(1) == QLatin1String("-");
    QString mantissa = m.captured(2) + m.captured(3);
    while (mantissa.size() > 1 && mantissa.front() == QLatin1Char('0'))
        mantissa.remove(0, 1);
    QString exponentText = m.captured(4);
    const bool exponentNegative = exponentText.startsWith(QLatin1Char('-'));
    if (exponentText.startsWith(QLatin1Char('-')) || exponentText.startsWith(QLatin1Char('+')))
        exponentText.remove(0, 1);
    while (exponentText.size() > 1 && exponentText.front() == QLatin1Char('0'))
        exponentText.remove(0, 1);
    const qint64 exponentMagnitude = exponentText.isEmpty() ? 0 : exponentText.size() > 7 ? 10000000 : exponentText.toLongLong();
    const qint64 scale = (exponentNegative ? -exponentMagnitude : exponentMagnitude) - m.captured(3).size() + 4;
    if (mantissa == QLatin1String("0"))
        return 0;
    using Wide = __int128;
    const Wide limit = Wide(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    Wide value = 0;
    if (scale >= 0) {
        if (mantissa.size() + scale > 20)
            return std::nullopt;
        for (QChar c : mantissa + QString(scale, QLatin1Char('0')))
            value = value * 10 + (c.unicode() - '0');
    } else {
        const qint64 cut = -scale;
        if (cut > mantissa.size())
            return 0; // below half a ten-thousandth: the first dropped digit is a leading zero
        const QString kept = mantissa.left(mantissa.size() - cut);
        if (kept.size() > 20)
            return std::nullopt;
        for (QChar c : kept)
            value = value * 10 + (c.unicode() - '0');
        if (mantissa[mantissa.size() - cut].unicode() >= '5')
            ++value;
    }
    if (value > limit)
        return std::nullopt;
    return qint64(negative ? -value : value);
}

// Where the conversion and the oracle part: an empty text when they agree.
inline std::string disagreement(const QString& text)
{
    std::string found;
    try {
        found = std::to_string(integerFromText(text));
    } catch (const DataError&) {
        found = "refused";
    }
    const std::optional<qint32> i = integer(text);
    const std::string expectedInteger = i ? std::to_string(*i) : "refused";
    if (found != expectedInteger)
        return "integer '" + text.toStdString() + "': " + found + ", expected " + expectedInteger;
    try {
        found = std::to_string(moneyFromText(text).units);
    } catch (const DataError&) {
        found = "refused";
    }
    const std::optional<qint64> units = money(text);
    const std::string expectedMoney = units ? std::to_string(*units) : "refused";
    if (found != expectedMoney)
        return "money '" + text.toStdString() + "': " + found + ", expected " + expectedMoney;
    return {};
}

}
