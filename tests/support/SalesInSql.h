#pragma once

#include <QString>
#include <string>

// The sums "Аналитика" charts, as SQL computes them from scratch on a database file: the sales by month, department
// and goods item, and the computed stock by kind of goods. A month is year × 12 + month − 1 of the sale's date. Each
// gives one entry per row, "|" between entries; "none" stands for a sale without a department or an item without a
// kind. Totals read "count,quantity,units" (units: ten-thousandths of a rouble).
namespace SalesInSql {
// "month:totals" for every month holding a dated sale, in order.
std::string byMonth(const QString& path);
// "department:totals" over the months from `first` to `last`, by department key, none first.
std::string byDepartment(const QString& path, int first, int last);
// "item:totals" of the `count` goods items sold most by sum (or by quantity) over those months, ties by key.
std::string topItems(const QString& path, int first, int last, bool bySum, int count);
// "kind:stock" for every kind whose goods hold stock other than 0 (warehouse and every department), by kind.
std::string stockByKind(const QString& path);
}
