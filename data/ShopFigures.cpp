/*
 * Keeps running sums of stock, bonuses, receipt totals and daily sales beside the shared tables,
 * so that a figure is read from sums and not from rows. followTables() attaches a follower to each
 * loaded table, finds its columns by name and counts all rows. From then on a leaving row is
 * counted with sign -1 and an arriving row with +1, through the same functions as the full count.
 * A table read anew only marks the sums stale, and ensureCounted() rebuilds them at the next
 * question that needs them. Changes gather until the event loop runs and are then told together.
 */
#include "ShopFigures.h"

#include "Connection.h"
#include "SharedTableIndex.h"

#include <QTimer>
#include <cmath>
#include <future>
#include <limits>
#include <utility>

namespace {
using Slot = SharedTable::Slot;

// A cell as a whole number; an empty cell, or a column the table lacks, counts as none.
std::optional<qint64> numberIn(const SharedTable& table, Slot slot, int column)
{
    // The column is tested first, so the table is not asked about column -1.
    if (column < 0 || table.isNull(slot, column))
        return std::nullopt;
    return table.number(slot, column);
}

qint64 quantityIn(const SharedTable& table, Slot slot, int column) { return numberIn(table, slot, column).value_or(0); }

// A zero amount leaves the sums untouched, so a row with an empty quantity makes no entry for its
// key.
void add(KeyedSums<qint64>& sums, qint64 key, qint64 amount)
{
    if (amount != 0)
        sums[key] += amount;
}

// Asks the processor to fetch a sum ahead of its use, for sums added to in scattered order. A key of the dense run
// finds its place without reading anything.
template <class Sum> void prefetch(const KeyedSums<Sum>& sums, qint64 key)
{
    // A key without a sum yet is passed over. The fetch is only a hint and changes no result.
    if (const Sum* sum = sums.find(key))
        __builtin_prefetch(sum);
}

// The single-row counterpart of countEachRow(), used when one row changes. Cells come out in the
// order of `columns`, which the count functions rely on when they unpack them by position.
template <size_t N> std::array<std::optional<qint64>, N> cellsOf(const SharedTable& table, Slot slot,
                                                                 const std::array<int, N>& columns)
{
    std::array<std::optional<qint64>, N> cells;
    for (size_t c = 0; c < N; ++c)
        cells[c] = numberIn(table, slot, columns[c]);
    return cells;
}

// Calls `count(slot, cells)` for every live row of the table, as cellsOf() would give its cells: the rows are read a
// chunk at a time, each column of a chunk in one pass, as counting millions of rows wants. `fetch(cells)` is called
// for a row some rows ahead of its count, to fetch the sums it will add to, which lie scattered over memory.
template <size_t N, typename Fetch, typename Count>
void countEachRow(const SharedTable* table, const std::array<int, N>& columns, const Fetch& fetch, const Count& count)
{
    // At row 0 of a chunk the cells of row 16 are handed to `fetch`. The last 16 rows of a chunk
    // look no further ahead, as the next chunk's cells are not read yet.
    constexpr Slot ahead = 16;
    if (!table)
        return;
    constexpr Slot chunk = 4096;
    std::vector<std::array<std::optional<qint64>, N>> rows(chunk);
    for (Slot begin = 0; begin < table->slotCount(); begin += chunk) {
        // The last chunk is cut at the table's end: with 10000 slots the third one runs from 8192
        // up to, not including, 10000.
        const Slot end = begin + std::min(chunk, table->slotCount() - begin);
        for (size_t c = 0; c < N; ++c) {
            // A column the table lacks, or one a caller left out with -1, gives empty cells, as
            // numberIn() does.
            if (columns[c] < 0) {
                for (Slot s = begin; s < end; ++s)
                    rows[s - begin][c].reset();
                continue;
            }
            table->forEachNumber(columns[c], begin, end, [&](Slot s, bool empty, qint64 n) {
                rows[s - begin][c] = empty ? std::nullopt : std::optional<qint64>(n);
            });
        }
        for (Slot s = begin; s < end; ++s) {
            if (s + ahead < end)
                fetch(rows[s + ahead - begin]);
            // Liveness is tested only here, so `fetch` may run for a dead slot, which costs a
            // wasted hint and no wrong sum.
            if (table->isAlive(s))
                count(s, rows[s - begin]);
        }
    }
}
}

// The columns the figures read, found by name once a table is followed; -1 where the table lacks one.
struct ShopFigures::Columns {
    int lineItem = -1, lineQuantity = -1, linePrice = -1, lineReceipt = -1;
    int transferKey = -1, transferItem = -1, transferDepartment = -1, transferQuantity = -1, transferDate = -1;
    int saleQuantity = -1, saleDate = -1, saleSum = -1, saleTransfer = -1;
    int actItem = -1, actQuantity = -1, actClaim = -1, actClient = -1;
    int accrualBonus = -1, accrualClient = -1;

    // The cells each count reads, in its order.
    std::array<int, 4> receiptLine() const { return {lineItem, lineQuantity, linePrice, lineReceipt}; }
    // The order must match the unpacking in countTransfer(): item, quantity, department. All cells
    // have one type, so a swap would compile and mix up the sums.
    std::array<int, 3> transfer() const { return {transferItem, transferQuantity, transferDepartment}; }
    std::array<int, 3> sale() const { return {saleQuantity, saleSum, saleTransfer}; }
    // The sale's cells either half of counting every row reads; the others are left empty.
    std::array<int, 3> saleAgainstTransfer() const { return {saleQuantity, -1, saleTransfer}; }
    // The transfer's place stays empty because countSaleOnDay() does not use it.
    std::array<int, 3> saleOnDay() const { return {saleQuantity, saleSum, -1}; }
    std::array<int, 4> actLine() const { return {actItem, actQuantity, actClaim, actClient}; }
    std::array<int, 2> accrual() const { return {accrualClient, accrualBonus}; }
};

// Hands one table's changes to the figures' counting of that table.
class ShopFigures::Follower : public SharedTable::RowFollower {
public:
    using Count = void (*)(const ShopFigures&, Slot, int);
    // Follows the table from construction to destruction, so a follower must be destroyed while
    // its table still exists.
    Follower(ShopFigures& figures, SharedTable& table, Count count) : figures_(figures), table_(table), count_(count)
    {
        table_.follow(this);
    }
    ~Follower() override { table_.unfollow(this); }

    // The row's old values must still be readable here, since they are what is taken back. A
    // quantity going from 5 to 8, told as leaving and then arriving, moves its sum by -5 and +8,
    // so by 3.
    void rowLeaving(Slot slot) override { changed(slot, -1); }
    void rowArrived(Slot slot) override { changed(slot, +1); }
    void tableRead() override
    {
        // Nothing is counted yet: several tables read in a row cost one recount, made at the next
        // question.
        figures_.stale_ = true;
        figures_.allTouched_ = true;
        figures_.tell();
    }

private:
    void changed(Slot slot, int sign)
    {
        // Stale sums will be rebuilt from the rows as they then stand, this change included, so
        // counting it now would be wasted.
        if (figures_.stale_ || !table_.isAlive(slot))
            return;
        count_(figures_, slot, sign);
        figures_.tell();
    }

    ShopFigures& figures_;
    SharedTable& table_;
    Count count_;
};

ShopFigures::ShopFigures(Connection& connection, QObject* parent)
    : QObject(parent), connection_(connection), columns_(std::make_unique<Columns>())
{
    connect(&connection_, &Connection::aboutToDisconnect, this, &ShopFigures::stopFollowing);
}

ShopFigures::~ShopFigures() { stopFollowing(); }

void ShopFigures::stopFollowing()
{
    // The followers go first: each one calls unfollow() on its table, and the table pointers are
    // cleared only after that.
    followers_.clear();
    receiptLines_ = transfers_ = sales_ = actLines_ = accruals_ = nullptr;
    *columns_ = Columns();
    counts_ = Counts();
    // With no tables followed there is nothing to recount, so a mark left from an earlier reading
    // must not start a count.
    stale_ = false;
}

void ShopFigures::followTables()
{
    stopFollowing();
    Columns& c = *columns_;
    // Count is a plain function pointer, so the lambdas passed here capture nothing and reach the
    // tables and columns through the ShopFigures they are given.
    const auto follow = [this](const char* name, Follower::Count count) -> SharedTable* {
        SharedTable* table = connection_.loadedTable(QString::fromLatin1(name));
        if (table)
            followers_.push_back(std::make_unique<Follower>(*this, *table, count));
        return table;
    };
    const auto column = [](const SharedTable* table, const char* name) {
        return table ? table->columnIndex(QString::fromLatin1(name)) : -1;
    };
    receiptLines_ = follow("Sostav_prihoda", [](const ShopFigures& f, Slot s, int sign) {
        f.countReceiptLine(cellsOf(*f.receiptLines_, s, f.columns_->receiptLine()), sign);
    });
    c.lineItem = column(receiptLines_, "ID_Tovar");
    c.lineQuantity = column(receiptLines_, "Kolichestvo_postavki");
    c.linePrice = column(receiptLines_, "Cena_postavki");
    c.lineReceipt = column(receiptLines_, "ID_Prihoda");
    transfers_ = follow("Peremesh_tovar", [](const ShopFigures& f, Slot s, int sign) {
        f.countTransfer(f.transfers_->key(s), cellsOf(*f.transfers_, s, f.columns_->transfer()), sign);
    });
    c.transferKey = column(transfers_, "ID_Nakl");
    c.transferItem = column(transfers_, "ID_Tovar");
    c.transferDepartment = column(transfers_, "Nom_Otdel");
    c.transferQuantity = column(transfers_, "Kolichestvo_perem_tov");
    c.transferDate = column(transfers_, "Data_perem");
    sales_ = follow("Prodaza", [](const ShopFigures& f, Slot s, int sign) {
        const Cells<3> sale = cellsOf(*f.sales_, s, f.columns_->sale());
        if (const auto day = f.saleDay(s))
            f.countSaleOnDay(*day, sale, sign);
        // A single sale must lower its transfer's department at once, since that transfer was
        // counted earlier and will not be counted again. The full count passes false instead.
        f.countSaleAgainstTransfer(sale, sign, true);
    });
    c.saleQuantity = column(sales_, "Kolichestvo realiz");
    c.saleDate = column(sales_, "Data_prodazi");
    c.saleSum = column(sales_, "Summa_prodazi");
    c.saleTransfer = column(sales_, "Nom_Nakl_perem");
    actLines_ = follow("Sostav_likvidac_braka", [](const ShopFigures& f, Slot s, int sign) {
        f.countActLine(cellsOf(*f.actLines_, s, f.columns_->actLine()), sign);
    });
    c.actItem = column(actLines_, "ID_Tovar");
    c.actQuantity = column(actLines_, "Kol_likvid");
    c.actClaim = column(actLines_, "Nom_Pritenziya");
    c.actClient = column(actLines_, "Kod_Pokupatel");
    accruals_ = follow("Bonus", [](const ShopFigures& f, Slot s, int sign) {
        f.countAccrual(cellsOf(*f.accruals_, s, f.columns_->accrual()), sign);
    });
    c.accrualBonus = column(accruals_, "Nachisl_bonus");
    c.accrualClient = column(accruals_, "Kod_Pokupatel");
    // The column numbers must all be set by now, as the count reads cells through them.
    countAll();
    allTouched_ = true;
    tell();
}

void ShopFigures::countAll() const
{
    counts_ = Counts();
    stale_ = false;
    // Every row counted anew is no change to tell item by item: nothing is noted meanwhile.
    const bool allBefore = std::exchange(allTouched_, true);
    // The two halves share no sum, so the second is counted on a thread of its own meanwhile (on this one after the
    // first, when no thread can be had).
    auto others = std::async(std::launch::async | std::launch::deferred, [this] { countDaysReceiptsActsAndAccruals(); });
    countTransfersAndTheirSales();
    // Waits for the other half, or runs it here if it was deferred. It must come before the two
    // lines below, because both halves read allTouched_ in touch() to know that nothing is to be
    // noted.
    others.get();
    allTouched_ = allBefore;
    // No item is lost by this: a recount follows either followTables() or a table read anew, and
    // both of them tell of all items.
    touched_ = {};
}

// For a transfer of 10 with sales of 3 and 2, the sales first bring `sold` to 5, then the transfer
// adds 10 - 5 = 5 to its department. Were the sales also to lower the department, they would count
// twice.
void ShopFigures::countTransfersAndTheirSales() const
{
    const Columns& c = *columns_;
    // The sales first, so that each transfer then counts in its department what remains of it.
    countEachRow(
        sales_, c.saleAgainstTransfer(),
        [this](const Cells<3>& sale) {
            if (const auto& transfer = sale[2])
                prefetch(counts_.sold, *transfer);
        },
        [this](Slot, const Cells<3>& sale) { countSaleAgainstTransfer(sale, +1, false); });
    countEachRow(
        transfers_, c.transfer(),
        [this](const Cells<3>& transfer) {
            if (const auto& item = transfer[0]) {
                prefetch(counts_.transferred, *item);
                // This fetches the item's list object only; its entries lie elsewhere in memory.
                prefetch(counts_.inDepartment, *item);
            }
        },
        [this](Slot s, const Cells<3>& transfer) { countTransfer(transfers_->key(s), transfer, +1); });
}

// May run on a second thread, so a count added here must keep off `sold`, `transferred` and
// `inDepartment`, which the other half writes at the same time.
void ShopFigures::countDaysReceiptsActsAndAccruals() const
{
    const Columns& c = *columns_;
    // The sales by day here, their sums against transfers in the other half: the sales weigh most, so each half
    // reads a part of them.
    countEachRow(
        sales_, c.saleOnDay(), [](const Cells<3>&) {},
        [this](Slot s, const Cells<3>& sale) {
            // A sale without a date belongs to no day, yet the other half still counts it against
            // its transfer.
            if (const auto day = saleDay(s))
                countSaleOnDay(*day, sale, +1);
        });
    countEachRow(
        receiptLines_, c.receiptLine(),
        [this](const Cells<4>& line) {
            if (const auto& item = line[0])
                prefetch(counts_.received, *item);
        },
        [this](Slot, const Cells<4>& line) { countReceiptLine(line, +1); });
    countEachRow(
        actLines_, c.actLine(), [](const Cells<4>&) {}, [this](Slot, const Cells<4>& line) { countActLine(line, +1); });
    countEachRow(
        accruals_, c.accrual(),
        [this](const Cells<2>& accrual) {
            if (const auto& client = accrual[0])
                prefetch(counts_.accrued, *client);
        },
        [this](Slot, const Cells<2>& accrual) { countAccrual(accrual, +1); });
}

// Must be called before any of the sums is read for an answer. It is const, like the questions
// that call it, because the sums are mutable.
void ShopFigures::ensureCounted() const
{
    if (stale_)
        countAll();
}

void ShopFigures::tell()
{
    // One notice is already waiting and will carry this change too.
    if (telling_)
        return;
    telling_ = true;
    QTimer::singleShot(0, this, [this] {
        telling_ = false;
        // The list and flags are taken and reset before the signals go out, so a change made by a
        // receiver starts a new notice and is not lost.
        const QList<qint64> items = std::exchange(touched_, {});
        const bool all = std::exchange(allTouched_, false);
        emit changed();
        emit stockChanged(all ? QList<qint64>() : items, all);
    });
}

// An item changed twice before a notice is listed twice, as duplicates are not looked for.
void ShopFigures::touch(Key item) const
{
    if (!allTouched_)
        touched_.append(item);
}

void ShopFigures::countReceiptLine(const Cells<4>& line, int sign) const
{
    const auto& [item, quantity, price, receipt] = line;
    if (item) {
        add(counts_.received, *item, sign * quantity.value_or(0));
        touch(*item);
    }
    // The total needs no item on the line. Widening the sign first makes the whole product 128
    // bits wide, so a large quantity times a large price cannot overflow: 3 at 250 adds 750, and
    // takes 750 away when the row leaves.
    if (receipt)
        counts_.receiptTotals[*receipt] += __int128(sign) * quantity.value_or(0) * price.value_or(0);
}

void ShopFigures::countTransfer(Key transfer, const Cells<3>& cells, int sign) const
{
    const auto& [item, quantity, department] = cells;
    if (!item)
        return;
    add(counts_.transferred, *item, sign * quantity.value_or(0));
    touch(*item);
    if (!department)
        return;
    // What was sold stays under the transfer's key even when its row leaves. With 10 moved and 4
    // sold, leaving takes 6 from the old department and arriving under another one adds 6 there,
    // so the sales move along. Sales that arrived before their transfer are taken in the same way.
    const qint64 remains = quantity.value_or(0) - get(counts_.sold, transfer);
    departmentCount(*item, *department) += sign * remains;
}

std::optional<ShopFigures::Key> ShopFigures::saleDay(Slot slot) const
{
    const int column = columns_->saleDate;
    if (column < 0 || sales_->isNull(slot, column))
        return std::nullopt;
    // Drops the time of day: 45000.75 becomes 45000. salesOn() rounds the same way, and the two
    // must agree for a day's key to be found.
    return qint64(std::floor(sales_->real(slot, column)));
}

void ShopFigures::countSaleOnDay(Key day, const Cells<3>& sale, int sign) const
{
    const auto& [quantity, sum, transfer] = sale;
    DaySales& sold = counts_.days[day];
    sold.count += sign;
    sold.quantity += sign * quantity.value_or(0);
    sold.sum += __int128(sign) * sum.value_or(0);
}

void ShopFigures::countSaleAgainstTransfer(const Cells<3>& sale, int sign, bool inDepartments) const
{
    const auto& [quantityCell, sum, transfer] = sale;
    if (!transfer)
        return;
    const qint64 quantity = quantityCell.value_or(0);
    add(counts_.sold, *transfer, sign * quantity);
    if (!inDepartments || !transfers_)
        return;
    // The transfer's department holds that much less (or more again).
    const Columns& c = *columns_;
    // A sale may name a transfer that has no row. It then stays in `sold` alone, and
    // countTransfer() subtracts it if the transfer arrives later.
    const qint64 transferSlot = transfers_->slotOfKey(*transfer);
    if (transferSlot < 0)
        return;
    const auto item = numberIn(*transfers_, Slot(transferSlot), c.transferItem);
    const auto department = numberIn(*transfers_, Slot(transferSlot), c.transferDepartment);
    if (item && department) {
        // An arriving sale of 3 lowers the department by 3, and a leaving one gives the 3 back.
        departmentCount(*item, *department) -= sign * quantity;
        touch(*item);
    }
}

void ShopFigures::countActLine(const Cells<4>& line, int sign) const
{
    const auto& [item, quantity, claim, client] = line;
    if (!item)
        return;
    // Tests whether the cells are filled, not their values, so a claim numbered 0 still makes a
    // write-off line.
    const bool writeOff = claim || client;
    add(writeOff ? counts_.writtenOff : counts_.returned, *item, sign * quantity.value_or(0));
    touch(*item);
}

void ShopFigures::countAccrual(const Cells<2>& accrual, int sign) const
{
    const auto& [client, bonus] = accrual;
    if (client)
        add(counts_.accrued, *client, sign * bonus.value_or(0));
}

qint64 ShopFigures::get(const Sums& sums, Key key) { return sums.at(key); }

std::optional<Money> ShopFigures::moneyOf(__int128 units)
{
    // Checked before narrowing, since the cast would otherwise give a wrong amount. Both limits
    // themselves still fit.
    if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Money{qint64(units)};
}

ShopFigures::TransferredTo ShopFigures::transferredTo(Key item) const
{
    TransferredTo to;
    const Columns& c = *columns_;
    if (!transfers_ || c.transferItem < 0 || c.transferDepartment < 0)
        return to;
    std::pair<double, Key> latest;
    for (const Slot s : transfers_->index({c.transferItem}).find({Value::integer(item)})) {
        const auto here = numberIn(*transfers_, s, c.transferDepartment);
        // A transfer without a department cannot be the last one, even if it is the latest by
        // date.
        if (!here)
            continue;
        to.departments.insert(*here);
        // An undated transfer ranks before all dated ones; among undated ones the highest key
        // wins. Pairs compare by day first, so of keys 7 and 9 on the same day, 9 is the last.
        const double day = c.transferDate >= 0 && !transfers_->isNull(s, c.transferDate)
                               ? transfers_->real(s, c.transferDate)
                               : -std::numeric_limits<double>::infinity();
        const std::pair<double, Key> when{day, transfers_->key(s)};
        // The first candidate is taken without comparing, because `latest` starts at day 0 and an
        // undated transfer would lose to it.
        if (!to.last || when > latest) {
            to.last = here;
            latest = when;
        }
    }
    return to;
}

// Reads only the transfer rows and none of the sums, so it needs no ensureCounted().
std::optional<ShopFigures::Key> ShopFigures::lastDepartment(Key item) const { return transferredTo(item).last; }

ShopFigures::Key ShopFigures::warehouseStock(Key item, const TransferredTo& to) const
{
    Key stock = get(counts_.received, item) - get(counts_.transferred, item) - get(counts_.returned, item);
    // With 100 received, 30 transferred, 5 returned and 2 written off, the warehouse holds 65 and
    // the last department bears the 2. Had nothing been transferred, it would hold 100 - 5 - 2 =
    // 93.
    if (!to.last)
        stock -= get(counts_.writtenOff, item);
    return stock;
}

// The reference is good only until another department or item is added, which may move the
// entries, so callers use it at once.
ShopFigures::Key& ShopFigures::departmentCount(Key item, Key department) const
{
    auto& departments = counts_.inDepartment[item];
    for (auto& [d, count] : departments)
        if (d == department)
            return count;
    return departments.emplace_back(department, 0).second;
}

ShopFigures::Key ShopFigures::departmentStock(Key item, Key department, const TransferredTo& to) const
{
    Key stock = 0;
    // Looks the item up with find(), so that a question adds no entry for an unknown item.
    if (const auto* departments = counts_.inDepartment.find(item)) {
        for (const auto& [d, count] : *departments)
            if (d == department)
                stock = count;
    }
    // An empty `last` equals no department, so the write-offs are then left to the warehouse and
    // are not subtracted twice.
    if (to.last == department)
        stock -= get(counts_.writtenOff, item);
    return stock;
}

ShopFigures::Key ShopFigures::warehouseStock(Key item) const
{
    ensureCounted();
    return warehouseStock(item, transferredTo(item));
}

ShopFigures::Key ShopFigures::departmentStock(Key item, Key department) const
{
    ensureCounted();
    return departmentStock(item, department, transferredTo(item));
}

ShopFigures::ItemStock ShopFigures::stockOf(Key item) const
{
    ensureCounted();
    const TransferredTo to = transferredTo(item);
    ItemStock stock{warehouseStock(item, to), {}};
    // The departments come from the transfers and not from the sums, so one whose stock has fallen
    // to zero is still listed.
    for (const Key department : to.departments)
        stock.departments.emplace(department, departmentStock(item, department, to));
    return stock;
}

std::optional<ShopFigures::Key> ShopFigures::transferRemainder(Key transfer) const
{
    ensureCounted();
    if (!transfers_)
        return std::nullopt;
    const qint64 slot = transfers_->slotOfKey(transfer);
    if (slot < 0)
        return std::nullopt;
    // The quantity is read from the row itself, so a transfer without an item or department has a
    // remainder too. It goes below zero when more was sold than moved.
    return quantityIn(*transfers_, Slot(slot), columns_->transferQuantity) - get(counts_.sold, transfer);
}

ShopFigures::Key ShopFigures::accruedBonuses(Key client) const
{
    ensureCounted();
    return get(counts_.accrued, client);
}

std::optional<Money> ShopFigures::receiptLinesTotal(Key receipt) const
{
    ensureCounted();
    // The sum is kept wider than money, so a total beyond the range gives none now and is right
    // again once lines are removed.
    return moneyOf(counts_.receiptTotals.at(receipt));
}

ShopFigures::SalesTotal ShopFigures::salesOn(const QDate& day) const
{
    ensureCounted();
    const DaySales sold = counts_.days.at(qint64(std::floor(DateTime::fromDate(day).days)));
    // A sum outside the money range empties only the sum; the count and quantity are still given.
    return {sold.count, sold.quantity, moneyOf(sold.sum)};
}
