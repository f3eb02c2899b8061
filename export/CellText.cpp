/*
 * Turns one sheet cell into the text written for it. cellText() chooses by the cell's type: money
 * goes through moneyUnitsText(), which uses integer arithmetic alone, and date-times through
 * dateTimeText(), which rounds to whole seconds before splitting off the day. Nothing is kept
 * between calls.
 */
#include "CellText.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace {
constexpr qint64 unitsPerWhole = 10000;
const QDate dayZero(1899, 12, 30);

QString dateTimeText(double days)
{
    // To the nearest second, as the shop's time pickers keep it.
    const qint64 seconds = qint64(std::llround(days * 86400.0));
    // Division rounded down, so the second of the day is never negative: -1 s gives day -1 and
    // second 86399, which is 29.12.1899 23:59:59.
    const qint64 day = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const int secondOfDay = int(seconds - day * 86400);
    const QDate date = dayZero.addDays(day);
    const QString dateText = date.toString(QStringLiteral("dd.MM.yyyy"));
    if (secondOfDay == 0)
        return dateText;
    const QTime time = QTime(0, 0).addSecs(secondOfDay);
    return dateText + QLatin1Char(' ') +
           time.toString(time.second() == 0 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
}
}

QString moneyUnitsText(qint64 tenThousandths, QChar decimal)
{
    const bool negative = tenThousandths < 0;
    // Magnitudes as unsigned: the most negative amount has no positive counterpart.
    const quint64 magnitude = negative ? quint64(0) - quint64(tenThousandths) : quint64(tenThousandths);
    const quint64 whole = magnitude / unitsPerWhole;
    // Padded to four digits, or 5 units would read as ",5" and not ",0005".
    QString fraction = QStringLiteral("%1").arg(magnitude % unitsPerWhole, 4, 10, QLatin1Char('0'));
    // Two decimals stay: 12345000 gives "5000", then "50", so "1234,50"; 12345 keeps "1,2345".
    while (fraction.size() > 2 && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(whole) + decimal + fraction;
}

QString cellText(const SheetCell& cell)
{
    switch (cell.type) {
    case SheetCell::Type::Empty: return {};
    case SheetCell::Type::Text: return cell.text;
    case SheetCell::Type::Integer: return QString::number(cell.number);
    case SheetCell::Type::Money: return moneyUnitsText(cell.number);
    case SheetCell::Type::DateTime: return dateTimeText(cell.days);
    }
    return {};
}
