#pragma once

#include <QString>
#include <string>

// The shop's computed figures as SQL computes them from scratch on a database file: the rule the program keeps
// running sums of, stated a second time. Each gives one entry per row, "|" between entries, in key order.
namespace StockInSql {
// "item:stock" for every goods item.
std::string warehouse(const QString& path);
// "item/department:stock" for every goods item and department.
std::string departments(const QString& path);
// "transfer:remains" for every transfer.
std::string transferRemainders(const QString& path);
// "client:accrued" for every client.
std::string accruedBonuses(const QString& path);
// "receipt:units" for every receipt: its lines' quantity × price, in ten-thousandths.
std::string receiptTotals(const QString& path);
// "day:count,quantity,units" for every day with sales.
std::string daySales(const QString& path);
}
