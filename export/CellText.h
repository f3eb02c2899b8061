#pragma once

#include "Sheet.h"

#include <QString>

// A cell as a Russian spreadsheet program reads it from text: money with a comma decimal and at least two decimals
// (more only for fractions of a kopeck), no thousands separator ("-1234,50"); whole numbers as digits; dates as
// dd.MM.yyyy, with HH:mm (and :ss when the seconds are not 0) for a time of day other than midnight; texts as they are;
// empty cells empty. Exact: money is written from its integer.
QString cellText(const SheetCell& cell);

// Money in ten-thousandths as text with this decimal separator, as cellText() writes it.
QString moneyUnitsText(qint64 tenThousandths, QChar decimal = QLatin1Char(','));
