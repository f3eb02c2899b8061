#include "SalesAnalytics.h"

#include "Connection.h"
#include "DateTime.h"
#include "ShopFigures.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
using Slot = SharedTable::Slot;

std::optional<qint64> numberIn(const SharedTable& table, Slot slot, int column)
{
    if (column < 0 || table.isNull(slot, column))
        return std::nullopt;
    return table.number(slot, column);
}

// The month of a day of the date scale, remembering the last day asked: sales come mostly in the order of their days.
class MonthOfDay {
public:
    int operator()(double days)
    {
        const qint64 day = qint64(std::floor(days));
        if (day != day_) {
            day_ = day;
            month_ = SalesAnalytics::monthOf(DateTime{double(day)}.date());
        }
        return month_;
    }

private:
    qint64 day_ = std::numeric_limits<qint64>::min();
    int month_ = 0;
};
}

SalesAnalytics::Totals& SalesAnalytics::Totals::operator+=(const Totals& other)
{
    sum += other.sum;
    count += other.count;
    quantity += other.quantity;
    return *this;
}

SalesAnalytics::Totals& SalesAnalytics::Totals::operator-=(const Totals& other)
{
    sum -= other.sum;
    count -= other.count;
    quantity -= other.quantity;
    return *this;
}

struct SalesAnalytics::Columns {
    int saleQuantity = -1, saleDate = -1, saleSum = -1, saleTransfer = -1, saleItem = -1;
    int transferDepartment = -1;
    int goodsKind = -1;
};

// Hands one table's changes to the counting of that table; a table whose rows are only looked up (the goods, the
// departments, the kinds) is only told of.
class SalesAnalytics::Follower : public SharedTable::RowFollower {
public:
    using Count = void (SalesAnalytics::*)(Slot, int) const;
    Follower(SalesAnalytics& analytics, SharedTable& table, Count count)
        : analytics_(analytics), table_(table), count_(count)
    {
        table_.follow(this);
    }
    ~Follower() override { table_.unfollow(this); }

    void rowLeaving(Slot slot) override { changed(slot, -1); }
    void rowArrived(Slot slot) override { changed(slot, +1); }
    void tableRead() override
    {
        if (count_)
            analytics_.stale_ = true;
        analytics_.tell();
    }

private:
    void changed(Slot slot, int sign)
    {
        if (count_ && !analytics_.stale_ && table_.isAlive(slot))
            (analytics_.*count_)(slot, sign);
        analytics_.tell();
    }

    SalesAnalytics& analytics_;
    SharedTable& table_;
    Count count_;
};

SalesAnalytics::SalesAnalytics(Connection& connection, const ShopFigures& figures, QObject* parent)
    : QObject(parent), connection_(connection), figures_(figures), columns_(std::make_unique<Columns>())
{
    connect(&connection_, &Connection::aboutToDisconnect, this, &SalesAnalytics::stopFollowing);
    connect(&figures_, &ShopFigures::stockChanged, this, &SalesAnalytics::followStock);
}

SalesAnalytics::~SalesAnalytics() { stopFollowing(); }

void SalesAnalytics::stopFollowing()
{
    followers_.clear();
    sales_ = transfers_ = goods_ = nullptr;
    *columns_ = Columns();
    months_.clear();
    byTransfer_.clear();
    stale_ = stockStale_ = true;
}

void SalesAnalytics::followTables()
{
    stopFollowing();
    const auto follow = [this](const char* name, Follower::Count count) -> SharedTable* {
        SharedTable* table = connection_.loadedTable(QString::fromUtf8(name));
        if (table)
            followers_.push_back(std::make_unique<Follower>(*this, *table, count));
        return table;
    };
    const auto column = [](const SharedTable* table, const char* name) {
        return table ? table->columnIndex(QString::fromUtf8(name)) : -1;
    };
    Columns& c = *columns_;
    sales_ = follow("Prodaza", &SalesAnalytics::countSale);
    c.saleQuantity = column(sales_, "Kolichestvo realiz");
    c.saleDate = column(sales_, "Data_prodazi");
    c.saleSum = column(sales_, "Summa_prodazi");
    c.saleTransfer = column(sales_, "Nom_Nakl_perem");
    c.saleItem = column(sales_, "ID_Tovar");
    transfers_ = follow("Peremesh_tovar", &SalesAnalytics::countTransfer);
    c.transferDepartment = column(transfers_, "Nom_Otdel");
    goods_ = follow("Tovar", nullptr);
    c.goodsKind = column(goods_, "ID_Vid_tovara");
    follow("Otdel", nullptr);
    follow("Vid_tovara", nullptr);
    tell();
}

void SalesAnalytics::tell()
{
    if (telling_)
        return;
    telling_ = true;
    QTimer::singleShot(0, this, [this] {
        telling_ = false;
        emit changed();
    });
}

void SalesAnalytics::ensureCounted() const
{
    if (stale_)
        countAll();
}

void SalesAnalytics::countAll() const
{
    months_.clear();
    byTransfer_.clear();
    stale_ = false;
    if (!sales_)
        return;
    const Columns& c = *columns_;
    // Each transfer's department, read once for all the sales instead of a look-up for each.
    KeyedSums<std::optional<Key>> departmentOf;
    if (transfers_)
        for (Slot s = 0; s < transfers_->slotCount(); ++s)
            if (transfers_->isAlive(s))
                departmentOf[transfers_->key(s)] = numberIn(*transfers_, s, c.transferDepartment).value_or(noDepartment);
    MonthOfDay monthOf;
    for (Slot s = 0; s < sales_->slotCount(); ++s) {
        if (!sales_->isAlive(s) || c.saleDate < 0 || sales_->isNull(s, c.saleDate))
            continue;
        const auto transfer = numberIn(*sales_, s, c.saleTransfer);
        addSale(s, monthOf(sales_->real(s, c.saleDate)),
                transfer ? departmentOf.at(*transfer).value_or(noDepartment) : noDepartment, +1);
    }
}

SalesAnalytics::Key SalesAnalytics::departmentOfTransfer(Key transfer) const
{
    if (!transfers_)
        return noDepartment;
    const qint64 slot = transfers_->slotOfKey(transfer);
    if (slot < 0)
        return noDepartment;
    return numberIn(*transfers_, Slot(slot), columns_->transferDepartment).value_or(noDepartment);
}

void SalesAnalytics::countSale(Slot slot, int sign) const
{
    const Columns& c = *columns_;
    if (c.saleDate < 0 || sales_->isNull(slot, c.saleDate))
        return;
    const auto transfer = numberIn(*sales_, slot, c.saleTransfer);
    addSale(slot, MonthOfDay()(sales_->real(slot, c.saleDate)),
            transfer ? departmentOfTransfer(*transfer) : noDepartment, sign);
}

void SalesAnalytics::addSale(Slot slot, int month, Key department, int sign) const
{
    const Columns& c = *columns_;
    const SharedTable& t = *sales_;
    const Totals totals{__int128(sign) * numberIn(t, slot, c.saleSum).value_or(0), sign,
                        sign * numberIn(t, slot, c.saleQuantity).value_or(0)};
    Month& m = months_[month];
    m.total += totals;
    if (const auto item = numberIn(t, slot, c.saleItem))
        m.items[*item] += totals;
    m.departments[department] += totals;
    const auto transfer = numberIn(t, slot, c.saleTransfer);
    if (!transfer)
        return;
    auto& sold = byTransfer_[*transfer];
    const auto it = std::find_if(sold.begin(), sold.end(), [month](const auto& e) { return e.first == month; });
    if (it == sold.end())
        sold.emplace_back(month, totals);
    else
        it->second += totals;
}

// A transfer that goes takes its sales out of its department into none; one that comes takes them back out of none.
void SalesAnalytics::countTransfer(Slot slot, int sign) const
{
    const auto sold = byTransfer_.find(transfers_->key(slot));
    if (sold == byTransfer_.end())
        return;
    const Key department = numberIn(*transfers_, slot, columns_->transferDepartment).value_or(noDepartment);
    if (department == noDepartment)
        return;
    const Key from = sign > 0 ? noDepartment : department;
    const Key to = sign > 0 ? department : noDepartment;
    for (const auto& [month, totals] : sold->second) {
        auto& departments = months_[month].departments;
        departments[from] -= totals;
        departments[to] += totals;
    }
}

std::vector<SalesAnalytics::Totals> SalesAnalytics::byMonth(int first, int last) const
{
    ensureCounted();
    std::vector<Totals> list;
    for (int month = first; month <= last; ++month) {
        const auto it = months_.find(month);
        list.push_back(it == months_.end() ? Totals() : it->second.total);
    }
    return list;
}

namespace {
// The keyed totals of a range of months summed, the empty ones left out, by key.
template <class Months, class Part>
std::vector<SalesAnalytics::Keyed> summed(const Months& months, int first, int last, Part part)
{
    std::unordered_map<SalesAnalytics::Key, SalesAnalytics::Totals> sums;
    for (auto it = months.lower_bound(first); it != months.end() && it->first <= last; ++it)
        for (const auto& [key, totals] : part(it->second))
            sums[key] += totals;
    std::vector<SalesAnalytics::Keyed> list;
    list.reserve(sums.size());
    for (const auto& [key, totals] : sums)
        if (!totals.isEmpty())
            list.push_back({key, totals});
    return list;
}
}

std::vector<SalesAnalytics::Keyed> SalesAnalytics::byDepartment(int first, int last) const
{
    ensureCounted();
    auto list = summed(months_, first, last, [](const Month& m) -> const auto& { return m.departments; });
    std::sort(list.begin(), list.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    return list;
}

std::vector<SalesAnalytics::Keyed> SalesAnalytics::topItems(int first, int last, Measure measure, int count) const
{
    ensureCounted();
    auto list = summed(months_, first, last, [](const Month& m) -> const auto& { return m.items; });
    const auto more = [measure](const Keyed& a, const Keyed& b) {
        const __int128 x = measure == Measure::Sum ? a.totals.sum : a.totals.quantity;
        const __int128 y = measure == Measure::Sum ? b.totals.sum : b.totals.quantity;
        return x != y ? x > y : a.key < b.key;
    };
    const auto end = list.begin() + std::min<ptrdiff_t>(std::max(count, 0), ptrdiff_t(list.size()));
    std::partial_sort(list.begin(), end, list.end(), more);
    list.erase(end, list.end());
    return list;
}

std::optional<std::pair<int, int>> SalesAnalytics::monthsWithSales() const
{
    ensureCounted();
    std::optional<std::pair<int, int>> range;
    for (const auto& [month, m] : months_)
        if (m.total.count != 0) {
            if (!range)
                range = std::pair{month, month};
            range->second = month;
        }
    return range;
}

void SalesAnalytics::followStock(const QList<qint64>& items, bool all)
{
    if (stockStale_)
        return;
    if (all) {
        stockStale_ = true;
    } else {
        for (const qint64 item : items)
            stock_[item] = totalStock(item);
    }
    tell();
}

qint64 SalesAnalytics::totalStock(Key item) const
{
    const ShopFigures::ItemStock stock = figures_.stockOf(item);
    qint64 total = stock.warehouse;
    for (const auto& [department, count] : stock.departments)
        total += count;
    return total;
}

std::vector<std::pair<SalesAnalytics::Key, qint64>> SalesAnalytics::stockByKind() const
{
    std::vector<std::pair<Key, qint64>> list;
    if (!goods_)
        return list;
    if (stockStale_) {
        stock_ = KeyedSums<qint64>();
        for (Slot s = 0; s < goods_->slotCount(); ++s)
            if (goods_->isAlive(s))
                stock_[goods_->key(s)] = totalStock(goods_->key(s));
        stockStale_ = false;
    }
    std::map<Key, qint64> kinds;
    for (Slot s = 0; s < goods_->slotCount(); ++s)
        if (goods_->isAlive(s))
            kinds[numberIn(*goods_, s, columns_->goodsKind).value_or(noKind)] += stock_.at(goods_->key(s));
    for (const auto& [kind, stock] : kinds)
        if (stock != 0)
            list.emplace_back(kind, stock);
    return list;
}
