#pragma once

#include <QDateTime>
#include <compare>

// A date and time of day as the shop's date scale holds it: days since 30 December 1899, the fraction being the
// time of day. The zero value is that day at midnight.
struct DateTime {
    double days = 0.0;

    constexpr auto operator<=>(const DateTime&) const = default;

    static DateTime fromDate(const QDate& date);
    static DateTime fromDateAndTime(const QDate& date, const QTime& time);
    static DateTime fromQDateTime(const QDateTime& dateTime);

    QDate date() const;
    // The time of day, to the nearest millisecond.
    QTime time() const;
    QDateTime toQDateTime() const;
    bool isMidnight() const { return time() == QTime(0, 0); }
};

// 30 December 1899, the zero day of the scale.
QDate dateScaleOrigin();
