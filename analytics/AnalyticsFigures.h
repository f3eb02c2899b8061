#pragma once

#include "SalesAnalytics.h"

#include <QDate>
#include <QString>
#include <vector>

class Connection;

// What the four charts of "Аналитика" show for a range of months, with the names the user reads: computed from the
// running sums (SalesAnalytics) and the shared rows of the goods, departments and kinds, never from the sales rows.
namespace analytics {

// The months from `first` to `last`, both included, as SalesAnalytics counts them (year × 12 + month − 1).
struct MonthRange {
    int first = 0;
    int last = -1;
    bool isEmpty() const { return last < first; }
    bool operator==(const MonthRange&) const = default;
    // The months the days from `from` to `to` touch; empty when `from` comes after `to`.
    static MonthRange ofDays(const QDate& from, const QDate& to);
};

// The preset ranges of the window, each ending with the month of `today`: this month, the last three, the last twelve;
// all time runs from the first month holding a sale to the later of the last one and this month.
enum class Preset { Month, Quarter, Year, AllTime };
// The first and the last day of the preset's months.
std::pair<QDate, QDate> presetDays(Preset preset, const QDate& today, const SalesAnalytics& sales);

using Totals = SalesAnalytics::Totals;

struct MonthBar {
    int month = 0;
    QString label;     // "янв 2026"
    Totals current;
    Totals yearBefore; // the same month a year before
    bool operator==(const MonthBar&) const = default;
};
struct Share {
    QString name;
    Totals totals;
    double percent = 0; // of the range's sales sum; of their count while the sum is 0
    bool operator==(const Share&) const = default;
};
struct Ranked {
    QString name;
    Totals totals;
    bool operator==(const Ranked&) const = default;
};
struct KindStock {
    QString name;
    qint64 stock = 0;
    bool operator==(const KindStock&) const = default;
};

struct Figures {
    MonthRange range;
    Totals total;
    std::vector<MonthBar> months;
    std::vector<Share> departments; // the largest sum first
    std::vector<Ranked> topBySum, topByQuantity;
    std::vector<KindStock> stock; // by kind's name
    bool operator==(const Figures&) const = default;
};

inline constexpr int topCount = 10;

Figures figuresFor(const SalesAnalytics& sales, const Connection& connection, MonthRange range);

// The texts of the charts, in Russian forms: month labels in Russian, numbers and money in the user's locale (its
// Russian forms when it has none), money in roubles.
QString monthName(int month); // "янв"
QString monthLabel(int month); // "янв 2026"
QString moneyText(__int128 units);
QString countText(qint64 count);
QString percentText(double percent);

}
