#pragma once

#include "KeyedSums.h"
#include "SharedTable.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Connection;
class ShopFigures;

// The shop's sales summed by month, by department and by goods item, and its computed stock summed by kind of goods:
// what "Аналитика" charts. Kept as running sums beside the shared rows, as ShopFigures keeps its own: a sale posted,
// changed or deleted (here or by another terminal) costs what that row costs, and a range of months is a sum over
// its months' buckets, never a pass over the sales.
//
// A month is year × 12 + month − 1 of a sale's date; a sale without a date is in no month. A sale's department is
// the one of the transfer it was sold from (Nom_Nakl_perem); a sale whose transfer is missing or names no department
// counts under `noDepartment`. The stock of an item is its warehouse stock plus its stock in every department
// (ShopFigures' rule); an item without a kind counts under `noKind`.
//
// Nothing is counted until something is asked: opening the program costs nothing, the first question counts every
// sale once; a table read anew is counted anew when next asked.
class SalesAnalytics : public QObject {
    Q_OBJECT
public:
    using Key = qint64;
    static constexpr Key noDepartment = std::numeric_limits<Key>::min();
    static constexpr Key noKind = std::numeric_limits<Key>::min();

    struct Totals {
        __int128 sum = 0;   // in ten-thousandths of a rouble
        qint64 count = 0;   // sales
        qint64 quantity = 0; // goods sold
        bool isEmpty() const { return sum == 0 && count == 0 && quantity == 0; }
        Totals& operator+=(const Totals& other);
        Totals& operator-=(const Totals& other);
        bool operator==(const Totals&) const = default;
    };
    struct Keyed {
        Key key = 0;
        Totals totals;
    };
    enum class Measure { Sum, Quantity };

    SalesAnalytics(Connection& connection, const ShopFigures& figures, QObject* parent = nullptr);
    ~SalesAnalytics() override;

    // Starts following the tables that have been read, as ShopFigures::followTables() does; counts nothing yet.
    void followTables();

    static int monthOf(const QDate& date) { return date.year() * 12 + date.month() - 1; }
    static QDate firstDayOf(int month) { return QDate(month / 12, month % 12 + 1, 1); }

    // The months from `first` to `last`, both included, one entry each.
    std::vector<Totals> byMonth(int first, int last) const;
    // The departments (noDepartment among them) with sales in those months, by key.
    std::vector<Keyed> byDepartment(int first, int last) const;
    // The `count` goods items sold most in those months by the measure, the most first, ties by key.
    std::vector<Keyed> topItems(int first, int last, Measure measure, int count) const;
    // The first and the last month holding a sale; none while no sale has a date.
    std::optional<std::pair<int, int>> monthsWithSales() const;
    // Every kind of goods (noKind among them) with its items' computed stock summed, by key; kinds whose items hold
    // none are left out.
    std::vector<std::pair<Key, qint64>> stockByKind() const;

signals:
    // Some sum has changed; told once the change is over, one notice for many changes.
    void changed();

private:
    class Follower;
    // A key's sums by month, ordered by month: a goods item or a transfer has few months, so that a short sorted list
    // costs less than a map, in time and in memory.
    using ByMonth = std::vector<std::pair<int, Totals>>;
    struct Month {
        Totals total;
        std::vector<Keyed> departments; // a shop has few
    };
    struct Columns;

    static void addTo(ByMonth& list, int month, const Totals& totals);
    static void addTo(std::vector<Keyed>& list, Key key, const Totals& totals);
    void stopFollowing();
    void tell();
    void ensureCounted() const;
    void countAll() const;
    void countSale(SharedTable::Slot slot, int sign) const;
    // Adds the sale in this slot (sign −1: takes it away) to its month, item, department and transfer; `bulk` while
    // counting every sale, the item's and transfer's lists being ordered afterwards.
    void addSale(SharedTable::Slot slot, int month, Key department, int sign, bool bulk) const;
    void countTransfer(SharedTable::Slot slot, int sign) const;
    Key departmentOfTransfer(Key transfer) const;
    void followStock(const QList<qint64>& items, bool all);
    qint64 totalStock(Key item) const;

    Connection& connection_;
    const ShopFigures& figures_;
    std::vector<std::unique_ptr<Follower>> followers_;
    SharedTable* sales_ = nullptr;
    SharedTable* transfers_ = nullptr;
    SharedTable* goods_ = nullptr;
    std::unique_ptr<Columns> columns_;

    mutable std::map<int, Month> months_;
    mutable KeyedSums<ByMonth> items_;
    // Each transfer's sales by month, so that a transfer moved to another department takes them along.
    mutable KeyedSums<ByMonth> byTransfer_;
    mutable bool stale_ = true;
    // Each goods item's total stock, kept from ShopFigures' notices once asked for.
    mutable KeyedSums<qint64> stock_;
    mutable bool stockStale_ = true;
    bool telling_ = false;
};
