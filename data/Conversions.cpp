/*
 * Converts typed text into integers, money and date-times, and values back into text, by the rules
 * of the default locale. Two parsers do the work for integers and money; the public functions
 * around them turn a failure into a DataError, and the column variants name the field in it. Money
 * is parsed and formatted with whole numbers of ten-thousandths, so no amount picks up a binary
 * rounding error. What moneyText() writes, parseMoney() reads back unchanged under the same
 * locale.
 */
#include "Conversions.h"

#include "DataError.h"

#include <QLocale>
#include <limits>

namespace {
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Parses the integer form; false when the text is not one.
bool parseInteger(const QString& text, qint32& result)
{
    // Accepts leading blanks, a sign, then decimal digits or a hexadecimal number after $ or 0x:
    // "-$1F" gives -31. Trailing blanks are refused, unlike in parseMoney().
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    int base = 10;
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // Nothing is left for digits: the text was empty, blank, or just a sign or prefix.
    if (i == n)
        return false;
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const int d = base == 16 ? hexDigit(text[i]) : (text[i].unicode() >= '0' && text[i].unicode() <= '9' ? text[i].unicode() - '0' : -1);
        if (d < 0)
            return false;
        magnitude = magnitude * base + d;
        // Allows 2147483648, one more than the maximum, so that -2147483648 can be read; the range
        // check after the loop refuses it without the minus. Testing at each digit also keeps a
        // long text from overflowing the 64-bit magnitude.
        if (magnitude > qint64(std::numeric_limits<qint32>::max()) + 1)
            return false;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return false;
    result = qint32(value);
    return true;
}

// The length of the decimal separator at `at`: the locale's, or a point, which a keyboard's numeric pad types in any
// locale; 0 when there is none.
qsizetype decimalSeparatorAt(const QString& text, qsizetype at, const QString& localeSeparator)
{
    // Compares the whole separator, which a locale gives as a string and not as one character.
    if (QStringView(text).sliced(at).startsWith(localeSeparator))
        return localeSeparator.size();
    return text[at] == QLatin1Char('.') ? 1 : 0;
}

// Parses the decimal form exactly into ten-thousandths; false when the text is not one or does not fit.
bool parseMoney(const QString& text, qint64& units)
{
    const QString separator = QLocale().decimalPoint();
    qsizetype i = 0, n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    while (n > i && isBlank(text[n - 1]))
        --n;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    // Collects the digits without the separator and remembers in pointAt how many came before it.
    // A second separator ends the loop, and the text is then refused because something is left
    // over.
    QString digits;
    qsizetype pointAt = -1;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.unicode() >= '0' && c.unicode() <= '9')
            digits += c;
        else if (const qsizetype length = pointAt < 0 ? decimalSeparatorAt(text, i, separator) : 0) {
            pointAt = digits.size();
            // The loop's own increment steps over the separator's last unit.
            i += length - 1;
        } else
            break;
    }
    if (digits.isEmpty())
        return false;
    qint64 exponent = 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            expNegative = text[i++] == QLatin1Char('-');
        if (i == n)
            return false;
        for (; i < n; ++i) {
            if (text[i].unicode() < '0' || text[i].unicode() > '9')
                return false;
            // The cap keeps an exponent of any length from overflowing; such sizes are settled by
            // the shift below.
            exponent = std::min<qint64>(exponent * 10 + (text[i].unicode() - '0'), 100000);
        }
        if (expNegative)
            exponent = -exponent;
    }
    if (i != n)
        return false;
    // The value is digits × 10^(exponent - decimals); shift so that four decimals stay, then round on the fifth.
    const qint64 decimals = pointAt < 0 ? 0 : digits.size() - pointAt;
    // With a comma as separator, "12,34567" has 5 decimals, so the shift is 0 - 5 + 4 = -1: the 7
    // is cut off as the rounding digit and 123456 becomes 123457, which is 12.3457. "1.5e2" has
    // shift 2 - 1 + 4 = 5, so 15 becomes 1500000, which is 150.
    const qint64 shift = exponent - decimals + 4; // power of ten to apply to the digit string
    QString whole = digits;
    int roundDigit = 0;
    if (shift >= 0) {
        // More than 40 added zeros cannot fit 64 bits unless all the digits are zero, so "0e99" is
        // still zero.
        if (shift > 40)
            return digits.count(QLatin1Char('0')) == digits.size() ? (units = 0, true) : false;
        whole += QString(shift, QLatin1Char('0'));
    } else {
        const qint64 cut = -shift;
        // Even the first digit lies below the rounding place: "5e-6" gives 0, while "5e-5" has cut
        // equal to the length and rounds up to one unit.
        if (cut > whole.size()) {
            whole.clear();
        } else {
            roundDigit = whole[whole.size() - cut].unicode() - '0';
            whole.chop(cut);
        }
    }
    // A negative amount reaches one unit further than a positive one: the smallest money value reads back.
    const quint64 most = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    quint64 magnitude = 0;
    for (QChar c : whole) {
        const unsigned d = c.unicode() - '0';
        // Tested before multiplying, so that magnitude does not go past `most`.
        if (magnitude > (most - d) / 10)
            return false;
        magnitude = magnitude * 10 + d;
    }
    // Rounding works on the magnitude, so halves go away from zero for either sign; the step up
    // may itself exceed the limit.
    if (roundDigit >= 5) {
        if (magnitude == most)
            return false;
        ++magnitude;
    }
    // Negated as unsigned, because the magnitude of the smallest amount, 2^63, has no positive
    // qint64.
    units = negative ? qint64(quint64(0) - magnitude) : qint64(magnitude);
    return true;
}

QString groupedDigits(quint64 magnitude)
{
    return QLocale().toString(qulonglong(magnitude));
}
}

qint32 integerFromText(const QString& text)
{
    qint32 value = 0;
    if (!parseInteger(text, value))
        throw DataError(QStringLiteral("''%1'' is not a valid integer value").arg(text));
    return value;
}

Money moneyFromText(const QString& text)
{
    qint64 units = 0;
    if (!parseMoney(text, units))
        throw DataError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return Money{units};
}

qint32 integerFromColumnText(const QString& text, const QString& column)
{
    qint32 value = 0;
    if (!parseInteger(text, value))
        throw DataError(QStringLiteral("'%1' is not a valid integer value for field '%2'").arg(text, column));
    return value;
}

Money moneyFromColumnText(const QString& text, const QString& column)
{
    qint64 units = 0;
    if (!parseMoney(text, units))
        throw DataError(QStringLiteral("'%1' is not a valid currency value for field '%2'").arg(text, column));
    return Money{units};
}

DateTime dateTimeFromColumnText(const QString& text, const QString& column)
{
    const QLocale locale;
    const QString trimmed = text.trimmed();
    const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    // A date alone is tried first and means midnight; text with a time after it does not match
    // this format and goes on to the loop.
    QDate date = locale.toDate(trimmed, dateFormat);
    if (date.isValid())
        return DateTime::fromDate(date);
    for (const QString& timeFormat : {QStringLiteral("HH:mm:ss"), QStringLiteral("H:mm:ss"), QStringLiteral("HH:mm")}) {
        const QDateTime dt = locale.toDateTime(trimmed, dateFormat + QLatin1Char(' ') + timeFormat);
        if (dt.isValid())
            return DateTime::fromQDateTime(dt);
    }
    throw DataError(QStringLiteral("'%1' is not a valid date and time for field '%2'").arg(text, column));
}

QString integerText(qint64 value) { return QString::number(value); }

QString moneyText(Money value)
{
    const bool negative = value.units < 0;
    // Unsigned subtraction gives the right magnitude even for the smallest qint64, whose negation
    // would overflow.
    const quint64 magnitude = negative ? quint64(0) - quint64(value.units) : quint64(value.units);
    QString text = QString::number(magnitude / 10000);
    quint64 fraction = magnitude % 10000;
    if (fraction != 0) {
        // Padding to four digits keeps the leading zeros: 10050 units have the fraction 50,
        // written "0050" and trimmed to "005", so the text is 1.005 and not 1.5.
        QString decimals = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLocale().decimalPoint() + decimals;
    }
    return negative ? QLatin1Char('-') + text : text;
}

QString currencyText(Money value)
{
    const QLocale locale;
    const bool negative = value.units < 0;
    quint64 magnitude = negative ? quint64(0) - quint64(value.units) : quint64(value.units);
    const int decimals = 2;
    // 12.3450 is 123450 units: (123450 + 50) / 100 = 1235, shown as 12.35.
    magnitude = (magnitude + 50) / 100; // ten-thousandths to hundredths, half away from zero
    QString number = groupedDigits(magnitude / 100) + locale.decimalPoint() +
                     QStringLiteral("%1").arg(magnitude % 100, decimals, 10, QLatin1Char('0'));
    // The locale's currency pattern, with our exactly formatted number in place of one unit. The shop's money is in
    // roubles whatever language the desktop speaks.
    const QString one = groupedDigits(1) + locale.decimalPoint() + QStringLiteral("00");
    const QString rouble = QLocale(QLocale::Russian, QLocale::Russia).currencySymbol();
    // The double carries just the sign and the value 1, so the real amount does not pass through
    // floating point.
    QString pattern = locale.toCurrencyString(negative ? -1.0 : 1.0, rouble, decimals);
    return pattern.replace(one, number);
}

QString dateTimeText(DateTime value)
{
    const QLocale locale;
    QString text = locale.toString(value.date(), QLocale::ShortFormat);
    // Midnight is shown as the date alone, which dateTimeFromColumnText() reads back as midnight.
    if (!value.isMidnight()) {
        QString timeFormat = locale.timeFormat(QLocale::LongFormat);
        // Takes the time zone out of the long format, with the blank it leaves: "HH:mm:ss t"
        // becomes "HH:mm:ss".
        timeFormat.remove(QLatin1Char('t')).replace(QLatin1String("  "), QLatin1String(" "));
        text += QLatin1Char(' ') + locale.toString(value.time(), timeFormat.trimmed());
    }
    return text;
}

bool editAccepts(ColumnKind kind, QChar c)
{
    // Judges one character without its place in the text: "1-2" passes here and is refused by the
    // parser. The $ and hexadecimal letters that parseInteger() takes, and the exponent's e, are
    // not accepted here.
    const bool digitOrSign = (c.unicode() >= '0' && c.unicode() <= '9') || c == QLatin1Char('+') || c == QLatin1Char('-');
    switch (kind) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer: return digitOrSign;
    case ColumnKind::Money: return digitOrSign || c == QLatin1Char('.') || QString(c) == QLocale().decimalPoint();
    case ColumnKind::Text:
    case ColumnKind::DateTime: return true;
    }
    return true;
}
