#include "DateTime.h"

#include <cmath>

namespace {
constexpr qint64 msPerDay = 86400000;

// The scale's value split into a whole day and the milliseconds of that day; for days before the origin the
// fraction still counts forwards from midnight (-1.25 is 29 December 1899, 06:00).
std::pair<qint64, qint64> split(double days)
{
    qint64 totalMs = std::llround(std::fabs(days) * msPerDay);
    qint64 day = totalMs / msPerDay;
    qint64 ms = totalMs % msPerDay;
    return {days < 0 ? -day : day, ms};
}
}

QDate dateScaleOrigin() { return QDate(1899, 12, 30); }

DateTime DateTime::fromDate(const QDate& date) { return DateTime{double(dateScaleOrigin().daysTo(date))}; }

DateTime DateTime::fromDateAndTime(const QDate& date, const QTime& time)
{
    const qint64 day = dateScaleOrigin().daysTo(date);
    const double fraction = double(time.msecsSinceStartOfDay()) / msPerDay;
    return DateTime{day < 0 ? double(day) - fraction : double(day) + fraction};
}

DateTime DateTime::fromQDateTime(const QDateTime& dateTime) { return fromDateAndTime(dateTime.date(), dateTime.time()); }

QDate DateTime::date() const { return dateScaleOrigin().addDays(split(days).first); }

QTime DateTime::time() const { return QTime::fromMSecsSinceStartOfDay(int(split(days).second)); }

QDateTime DateTime::toQDateTime() const { return QDateTime(date(), time()); }
