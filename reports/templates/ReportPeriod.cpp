/*
 * Computes a month's bounds, tests days against a period and words the period for a heading.
 */
#include "ReportPeriod.h"

#include <QLocale>

namespace reports {

ReportPeriod ReportPeriod::monthOf(const QDate& day)
{
    // 15.12.2026 gives 01.12.2026 and, as 01.01.2027 less one day, 31.12.2026. An invalid day
    // gives two null bounds, which mean all time.
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

bool ReportPeriod::contains(const QDate& day) const
{
    if (isAllTime())
        return true;
    // Once a bound is set, a row without a date is left out.
    return day.isValid() && (from.isNull() || day >= from) && (to.isNull() || day <= to);
}

QString ReportPeriod::caption() const
{
    const QLocale locale;
    const auto text = [&](const QDate& day) { return locale.toString(day, QLocale::ShortFormat); };
    if (isAllTime())
        return QStringLiteral("за всё время");
    if (to.isNull())
        return QStringLiteral("за период с %1").arg(text(from));
    if (from.isNull())
        return QStringLiteral("за период по %1").arg(text(to));
    return QStringLiteral("за период с %1 по %2").arg(text(from), text(to));
}

}
