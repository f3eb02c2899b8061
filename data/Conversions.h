#pragma once

#include "ColumnKind.h"
#include "DateTime.h"
#include "Money.h"

#include <QChar>
#include <QString>

// The conversions of text typed by the user into column values, and of values into the texts the screens show.
// Every conversion works in the user's locale (QLocale()), and every failure throws DataError with the exact
// message the user reads.

// A signed 32-bit whole number: optional leading blanks, an optional sign, then decimal digits, or hexadecimal
// digits after "$" or "0x"; nothing after them. Fails with "''<text>'' is not a valid integer value".
qint32 integerFromText(const QString& text);

// A money amount: one decimal separator, the locale's or a point; an optional sign, optional blanks around it and an
// optional exponent; no grouping; rounded to four decimals, half away from zero, exactly. Fails with
// "'<text>' is not a valid floating point value".
Money moneyFromText(const QString& text);

// The same rules, reporting the column: "'<text>' is not a valid integer value for field '<column>'".
qint32 integerFromColumnText(const QString& text, const QString& column);
Money moneyFromColumnText(const QString& text, const QString& column);
DateTime dateTimeFromColumnText(const QString& text, const QString& column);

// Display texts.
QString integerText(qint64 value);                // decimal digits, no grouping
QString moneyText(Money value);                   // shortest form, up to four decimals, no currency sign
QString currencyText(Money value);                // the locale's currency format, in roubles
QString dateTimeText(DateTime value);             // short date, then the long time unless it is midnight

// Whether a bound edit of a column of this kind takes the character (a money edit takes the locale's decimal
// separator and a point).
bool editAccepts(ColumnKind kind, QChar c);
