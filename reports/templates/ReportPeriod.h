#pragma once

#include <QDate>
#include <QString>

namespace reports {

// The whole days a journal is limited to, both bounds included. A null bound leaves that side open; both null is all
// time, which also takes rows without a date.
struct ReportPeriod {
    QDate from;
    QDate to;

    // The first to the last day of the month the day falls in.
    static ReportPeriod monthOf(const QDate& day);

    bool isAllTime() const { return from.isNull() && to.isNull(); }
    bool contains(const QDate& day) const;
    // What a journal's heading says of it, the dates in the locale's short form: "за период с 01.12.2026 по
    // 31.12.2026", "за период с 01.12.2026", "за период по 31.12.2026" or "за всё время".
    QString caption() const;
    bool operator==(const ReportPeriod&) const = default;
};

}
