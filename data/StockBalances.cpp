/*
 * Sets the stock that ShopFigures counts for each item beside the quantity typed into the goods
 * table. Goods and departments are read from tables the connection has loaded, looked up anew at
 * each call, and without a goods table the results are empty. sheet() chooses the goods and
 * fetches the departments once, then hands that same list to line() for every item, so that the
 * stock columns of all lines match.
 */
#include "StockBalances.h"

#include "Connection.h"
#include "RowOrder.h"
#include "ShopFigures.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace {
const QString goodsTable = QStringLiteral("Tovar");
const QString departmentTable = QStringLiteral("Otdel");

// Slots of removed rows stay in the table, so slotCount() is an upper bound and each slot has to
// be checked.
std::vector<SharedTable::Slot> liveSlots(const SharedTable& table)
{
    std::vector<SharedTable::Slot> live;
    live.reserve(table.slotCount());
    for (SharedTable::Slot s = 0; s < table.slotCount(); ++s)
        if (table.isAlive(s))
            live.push_back(s);
    return live;
}

QString textIn(const SharedTable& table, SharedTable::Slot slot, int column)
{
    // A negative index stands for a column the table lacks; it reads as empty, like a null.
    return column < 0 || table.isNull(slot, column) ? QString() : table.text(slot, column);
}
}

qint64 StockBalances::Line::total() const
{
    // With 5 in the warehouse, 2 elsewhere and departments of 3 and 0, the total is 10.
    return std::accumulate(departments.begin(), departments.end(), warehouse + elsewhere);
}

// A quantity not typed counts as 0, so the difference is then the whole total.
qint64 StockBalances::Line::difference() const { return total() - typed.value_or(0); }

StockBalances::StockBalances(Connection& connection, const ShopFigures& figures, QObject* parent)
    : QObject(parent), connection_(connection), figures_(figures)
{
    connect(&connection_, &Connection::aboutToDisconnect, this, &StockBalances::tablesGoing);
}

SharedTable* StockBalances::goods() const { return connection_.loadedTable(goodsTable); }

SharedTable* StockBalances::departmentRows() const { return connection_.loadedTable(departmentTable); }

std::vector<StockBalances::Department> StockBalances::departments() const
{
    std::vector<Department> list;
    const SharedTable* table = departmentRows();
    if (!table)
        return list;
    const int name = table->columnIndex(QStringLiteral("Naimenovanie_otdela"));
    for (const Slot s : liveSlots(*table))
        list.push_back({table->key(s), textIn(*table, s, name)});
    // Ordering by key keeps the columns in place wherever the rows lie in the table.
    std::sort(list.begin(), list.end(), [](const Department& a, const Department& b) { return a.key < b.key; });
    return list;
}

// The goods table must be loaded, as it is not checked here. The nth department figure belongs to
// the nth entry of `departments`.
StockBalances::Line StockBalances::line(Slot goodsSlot, const std::vector<Department>& departments) const
{
    const SharedTable& table = *goods();
    Line line;
    line.item = table.key(goodsSlot);
    line.name = textIn(table, goodsSlot, table.columnIndex(QStringLiteral("Naimenovanie_tovara")));
    const int typed = table.columnIndex(QStringLiteral("Kolichestvo"));
    if (typed >= 0 && !table.isNull(goodsSlot, typed))
        line.typed = table.number(goodsSlot, typed);
    ShopFigures::ItemStock stock = figures_.stockOf(line.item);
    line.warehouse = stock.warehouse;
    // Each figure that finds its department is taken out, so what remains belongs to departments
    // not listed. With departments 1 and 2 and stocks of 4 in 1 and 6 in 3, the line gets 4 and 0,
    // and 6 elsewhere.
    std::map<qint64, qint64>& stocks = stock.departments;
    line.departments.reserve(departments.size());
    for (const Department& d : departments) {
        const auto it = stocks.find(d.key);
        line.departments.push_back(it == stocks.end() ? 0 : it->second);
        if (it != stocks.end())
            stocks.erase(it);
    }
    for (const auto& [department, stock] : stocks)
        line.elsewhere += stock;
    return line;
}

std::vector<StockBalances::Slot> StockBalances::goodsByName() const
{
    const SharedTable* table = goods();
    if (!table)
        return {};
    std::vector<Slot> live = liveSlots(*table);
    const std::vector<int> byName{table->columnIndex(QStringLiteral("Naimenovanie_tovara"))};
    // Without a name column the goods stay in slot order.
    if (byName.front() >= 0)
        RowOrder(*table, byName).sort(live);
    return live;
}

// An empty list still counts as a choice and gives an empty sheet, not all goods.
void StockBalances::setSheetItems(std::vector<qint64> items) { sheetItems_ = std::move(items); }

std::vector<StockBalances::Line> StockBalances::sheet() const
{
    std::vector<Line> lines;
    const SharedTable* table = goods();
    if (!table)
        return lines;
    const std::vector<Department> columns = departments();
    if (!sheetItems_) {
        for (const Slot s : goodsByName())
            lines.push_back(line(s, columns));
        return lines;
    }
    // The lines keep the order of the chosen items; items no longer in the table are skipped.
    for (const qint64 item : *sheetItems_)
        if (const qint64 slot = table->slotOfKey(item); slot >= 0)
            lines.push_back(line(Slot(slot), columns));
    return lines;
}
