/*
 * Answers questions about sales and stock from sums kept in memory. followTables() attaches a
 * Follower to each loaded table; from then on a row that leaves is subtracted and one that arrives
 * is added, through countSale() or countTransfer(). Two flags, stale_ and stockStale_, put off the
 * full count until a query needs it, and while one is set the matching row-by-row updates are
 * skipped. Sales sums are held three ways, by month and department, by item and by transfer, and
 * addSale() has to keep them in step. Changes are announced through tell(), which gathers them
 * into one signal.
 */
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

// A column of -1, meaning that the table or the column was not found, reads like an empty cell, so
// callers need one fallback for both.
std::optional<qint64> numberIn(const SharedTable& table, Slot slot, int column)
{
    if (column < 0 || table.isNull(slot, column))
        return std::nullopt;
    return table.number(slot, column);
}

}

void SalesAnalytics::addTo(ByMonth& list, int month, const Totals& totals)
{
    // The binary search needs the list ordered by month with one entry a month, which countAll()
    // establishes and the insertion at `it` preserves.
    const auto it = std::lower_bound(list.begin(), list.end(), month, [](const auto& e, int m) { return e.first < m; });
    if (it != list.end() && it->first == month)
        it->second += totals;
    else
        list.insert(it, {month, totals});
}

void SalesAnalytics::addTo(std::vector<Keyed>& list, Key key, const Totals& totals)
{
    for (auto& entry : list)
        if (entry.key == key) {
            entry.totals += totals;
            return;
        }
    // Entries are not removed when later subtractions bring them to zero; byDepartment() leaves
    // such entries out when it reads.
    list.push_back({key, totals});
}

namespace {
// The month of a day of the date scale, its time of day aside.
int monthOfDay(double days) { return SalesAnalytics::monthOf(DateTime{std::floor(days)}.date()); }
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

// Positions of the columns read here, -1 while a table is not followed or lacks the column. They
// are looked up once in followTables() instead of by name for each row.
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
    // Following lasts as long as this object, so clearing followers_ is enough to detach from
    // every table, and the table must still exist at that moment.
    ~Follower() override { table_.unfollow(this); }

    // The slot must still hold the old values here, as they are what is read and subtracted.
    void rowLeaving(Slot slot) override { changed(slot, -1); }
    void rowArrived(Slot slot) override { changed(slot, +1); }
    void tableRead() override
    {
        // A table without a counting method feeds no sales sum, so rereading it calls for a notice
        // but no recount.
        if (count_)
            analytics_.stale_ = true;
        analytics_.tell();
    }

private:
    void changed(Slot slot, int sign)
    {
        // While the sums are stale the row is left alone: countAll() clears them and reads each
        // live row anyway, so work done now would be thrown away.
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
    // The followers go first, since each destructor still calls its table; the pointers and column
    // positions are dropped after that. stock_ keeps its old figures, but stockStale_ makes
    // stockByKind() rebuild them before use.
    followers_.clear();
    sales_ = transfers_ = goods_ = nullptr;
    *columns_ = Columns();
    months_.clear();
    items_ = KeyedSums<ByMonth>();
    byTransfer_ = KeyedSums<ByMonth>();
    stale_ = stockStale_ = true;
}

void SalesAnalytics::followTables()
{
    // Makes the method repeatable: without it a second call would follow each table twice, and one
    // new sale would be added twice.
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
    // Goods, departments and kinds get no counting method: no sales sum depends on their rows, but
    // what is shown from them may, so their changes are still told.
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
    // A zero timer fires once control is back in the event loop, so a hundred rows changed in one
    // go give one signal. The flag is lowered before emitting, so that a change made by a receiver
    // of changed() schedules another notice.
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
    // Starts from nothing, so it may be run at any time. Without a sales table the sums stay empty
    // and count as up to date, and every sales query then answers with zeros or an empty result.
    months_.clear();
    items_ = KeyedSums<ByMonth>();
    byTransfer_ = KeyedSums<ByMonth>();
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
    const auto dated = [&](Slot s) { return sales_->isAlive(s) && c.saleDate >= 0 && !sales_->isNull(s, c.saleDate); };
    // The lists take their lengths first, so that counting fills them without moving them about.
    KeyedSums<qint32> perItem, perTransfer;
    // This pass must select the same sales as the one below, hence the shared dated(); the counts
    // are upper bounds, as several sales of one month are merged into one entry afterwards.
    for (Slot s = 0; s < sales_->slotCount(); ++s)
        if (dated(s)) {
            if (const auto item = numberIn(*sales_, s, c.saleItem))
                ++perItem[*item];
            if (const auto transfer = numberIn(*sales_, s, c.saleTransfer))
                ++perTransfer[*transfer];
        }
    perItem.forEach([this](Key item, qint32 count) {
        if (count)
            items_[item].reserve(size_t(count));
    });
    perTransfer.forEach([this](Key transfer, qint32 count) {
        if (count)
            byTransfer_[transfer].reserve(size_t(count));
    });
    for (Slot s = 0; s < sales_->slotCount(); ++s) {
        if (!dated(s))
            continue;
        const auto transfer = numberIn(*sales_, s, c.saleTransfer);
        addSale(s, monthOfDay(sales_->real(s, c.saleDate)),
                transfer ? departmentOf.at(*transfer).value_or(noDepartment) : noDepartment, +1, true);
    }
    // Each list in the order of its months, one entry a month.
    const auto inOrder = [](Key, ByMonth& list) {
        // Merges in place: `kept` is the last finished entry and `it` runs ahead. Months 5, 5, 7
        // with counts 1, 1, 1 become 5 with count 2, then 7 is copied into the second place and
        // the third is erased. The order of equal months after sorting doesn't matter, as they are
        // added up.
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        auto kept = list.begin();
        for (auto it = list.begin(); it != list.end(); ++it)
            if (kept != it && kept->first == it->first)
                kept->second += it->second;
            else if (kept != it)
                *++kept = *it;
        // In an empty list kept + 1 would step past the end.
        if (!list.empty())
            list.erase(kept + 1, list.end());
        list.shrink_to_fit();
    };
    // Both sets must be put in order before anything else touches them, because later changes and
    // topItems() search these lists by halving.
    items_.forEach(inOrder);
    byTransfer_.forEach(inOrder);
}

SalesAnalytics::Key SalesAnalytics::departmentOfTransfer(Key transfer) const
{
    if (!transfers_)
        return noDepartment;
    const qint64 slot = transfers_->slotOfKey(transfer);
    // A sale may name a transfer that is not in the table. It counts under noDepartment, and
    // countTransfer() moves it when the transfer arrives.
    if (slot < 0)
        return noDepartment;
    return numberIn(*transfers_, Slot(slot), columns_->transferDepartment).value_or(noDepartment);
}

void SalesAnalytics::countSale(Slot slot, int sign) const
{
    const Columns& c = *columns_;
    // Skipped on leaving as well as on arriving, so that an undated sale, which was never added,
    // is not subtracted either.
    if (c.saleDate < 0 || sales_->isNull(slot, c.saleDate))
        return;
    const auto transfer = numberIn(*sales_, slot, c.saleTransfer);
    addSale(slot, monthOfDay(sales_->real(slot, c.saleDate)),
            transfer ? departmentOfTransfer(*transfer) : noDepartment, sign, false);
}

void SalesAnalytics::addSale(Slot slot, int month, Key department, int sign, bool bulk) const
{
    const Columns& c = *columns_;
    const SharedTable& t = *sales_;
    // The sign is widened first, so the product is taken in 128 bits. Taking away a sale of 12.50
    // roubles and 3 pieces gives sum -125000, count -1, quantity -3. An empty sum or quantity adds
    // zero, but the sale is still counted.
    const Totals totals{__int128(sign) * numberIn(t, slot, c.saleSum).value_or(0), sign,
                        sign * numberIn(t, slot, c.saleQuantity).value_or(0)};
    Month& m = months_[month];
    m.total += totals;
    addTo(m.departments, department, totals);
    // Counting every sale appends to the lists and orders each once at the end; a change finds its place.
    const auto add = [&](ByMonth& list) {
        if (bulk)
            list.emplace_back(month, totals);
        else
            addTo(list, month, totals);
    };
    if (const auto item = numberIn(t, slot, c.saleItem))
        add(items_[*item]);
    // Recorded even when the transfer is unknown or has no department; countTransfer() relies on
    // this list to find the sales it must move.
    if (const auto transfer = numberIn(t, slot, c.saleTransfer))
        add(byTransfer_[*transfer]);
}

// A transfer that goes takes its sales out of its department into none; one that comes takes them back out of none.
void SalesAnalytics::countTransfer(Slot slot, int sign) const
{
    const Key department = numberIn(*transfers_, slot, columns_->transferDepartment).value_or(noDepartment);
    // Sales of such a transfer already stand under noDepartment, so nothing has to move.
    if (department == noDepartment)
        return;
    const Key from = sign > 0 ? noDepartment : department;
    const Key to = sign > 0 ? department : noDepartment;
    // Month totals and item lists stay as they are, since the sales only change department. If a
    // transfer with 3 sales leaves department 2 and arrives in 4, department 2 loses 3 and
    // noDepartment gains 3, then noDepartment loses 3 and department 4 gains 3.
    for (const auto& [month, totals] : byTransfer_.at(transfers_->key(slot))) {
        auto& departments = months_[month].departments;
        addTo(departments, from, Totals() -= totals);
        addTo(departments, to, totals);
    }
}

std::vector<SalesAnalytics::Totals> SalesAnalytics::byMonth(int first, int last) const
{
    ensureCounted();
    std::vector<Totals> list;
    // Months without sales give zero entries, so the entry at index i is month first + i; a
    // `first` after `last` gives an empty list.
    for (int month = first; month <= last; ++month) {
        const auto it = months_.find(month);
        list.push_back(it == months_.end() ? Totals() : it->second.total);
    }
    return list;
}

std::vector<SalesAnalytics::Keyed> SalesAnalytics::byDepartment(int first, int last) const
{
    ensureCounted();
    // The map puts the result in key order, with noDepartment in front, being the smallest
    // possible key.
    std::map<Key, Totals> sums;
    for (auto it = months_.lower_bound(first); it != months_.end() && it->first <= last; ++it)
        for (const Keyed& d : it->second.departments)
            sums[d.key] += d.totals;
    std::vector<Keyed> list;
    for (const auto& [key, totals] : sums)
        if (!totals.isEmpty())
            list.push_back({key, totals});
    return list;
}

std::vector<SalesAnalytics::Keyed> SalesAnalytics::topItems(int first, int last, Measure measure, int count) const
{
    ensureCounted();
    std::vector<Keyed> list;
    items_.forEach([&](Key item, const ByMonth& months) {
        Totals sum;
        // Jumps to the first month in range, so that earlier months of the item cost no additions.
        for (auto it = std::lower_bound(months.begin(), months.end(), first,
                                        [](const auto& e, int m) { return e.first < m; });
             it != months.end() && it->first <= last; ++it)
            sum += it->second;
        if (!sum.isEmpty())
            list.push_back({item, sum});
    });
    const auto more = [measure](const Keyed& a, const Keyed& b) {
        const __int128 x = measure == Measure::Sum ? a.totals.sum : a.totals.quantity;
        const __int128 y = measure == Measure::Sum ? b.totals.sum : b.totals.quantity;
        return x != y ? x > y : a.key < b.key;
    };
    // The count is held between zero and the number of items: asking for 10 of 3 gives 3, and a
    // negative count gives none. Only that many places are sorted, the rest being cut off
    // unordered.
    const auto end = list.begin() + std::min<ptrdiff_t>(std::max(count, 0), ptrdiff_t(list.size()));
    std::partial_sort(list.begin(), end, list.end(), more);
    list.erase(end, list.end());
    return list;
}

std::optional<std::pair<int, int>> SalesAnalytics::monthsWithSales() const
{
    ensureCounted();
    std::optional<std::pair<int, int>> range;
    // The map runs in month order, so the first hit sets both ends and each later one moves the
    // last. Months whose sales were all taken away remain in the map with a count of zero and are
    // passed over.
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
    // Until stockByKind() has been asked there are no current figures to correct, and it will read
    // every item's stock itself.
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
    // Kinds are read from the goods rows at each call while only the stock per item is kept, so an
    // item moved to another kind needs no correction of stored sums.
    std::map<Key, qint64> kinds;
    for (Slot s = 0; s < goods_->slotCount(); ++s)
        if (goods_->isAlive(s))
            kinds[numberIn(*goods_, s, columns_->goodsKind).value_or(noKind)] += stock_.at(goods_->key(s));
    for (const auto& [kind, stock] : kinds)
        if (stock != 0)
            list.emplace_back(kind, stock);
    return list;
}
