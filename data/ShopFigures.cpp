#include "ShopFigures.h"

#include "Connection.h"
#include "SharedTableIndex.h"

#include <QTimer>
#include <cmath>
#include <limits>
#include <utility>

namespace {
using Slot = SharedTable::Slot;

// A cell as a whole number; an empty cell, or a column the table lacks, counts as none.
std::optional<qint64> numberIn(const SharedTable& table, Slot slot, int column)
{
    if (column < 0 || table.isNull(slot, column))
        return std::nullopt;
    return table.number(slot, column);
}

qint64 quantityIn(const SharedTable& table, Slot slot, int column) { return numberIn(table, slot, column).value_or(0); }

void add(KeyedSums<qint64>& sums, qint64 key, qint64 amount)
{
    if (amount != 0)
        sums[key] += amount;
}
}

// The columns the figures read, found by name once a table is followed; -1 where the table lacks one.
struct ShopFigures::Columns {
    int lineItem = -1, lineQuantity = -1, linePrice = -1, lineReceipt = -1;
    int transferKey = -1, transferItem = -1, transferDepartment = -1, transferQuantity = -1, transferDate = -1;
    int saleQuantity = -1, saleDate = -1, saleSum = -1, saleTransfer = -1;
    int actItem = -1, actQuantity = -1, actClaim = -1, actClient = -1;
    int accrualBonus = -1, accrualClient = -1;
};

// Hands one table's changes to the figures' counting of that table.
class ShopFigures::Follower : public SharedTable::RowFollower {
public:
    using Count = void (*)(const ShopFigures&, Slot, int);
    Follower(ShopFigures& figures, SharedTable& table, Count count) : figures_(figures), table_(table), count_(count)
    {
        table_.follow(this);
    }
    ~Follower() override { table_.unfollow(this); }

    void rowLeaving(Slot slot) override { changed(slot, -1); }
    void rowArrived(Slot slot) override { changed(slot, +1); }
    void tableRead() override
    {
        figures_.stale_ = true;
        figures_.allTouched_ = true;
        figures_.tell();
    }

private:
    void changed(Slot slot, int sign)
    {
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
    followers_.clear();
    receiptLines_ = transfers_ = sales_ = actLines_ = accruals_ = nullptr;
    *columns_ = Columns();
    counts_ = Counts();
    stale_ = false;
}

void ShopFigures::followTables()
{
    stopFollowing();
    Columns& c = *columns_;
    const auto follow = [this](const char* name, Follower::Count count) -> SharedTable* {
        SharedTable* table = connection_.loadedTable(QString::fromLatin1(name));
        if (table)
            followers_.push_back(std::make_unique<Follower>(*this, *table, count));
        return table;
    };
    const auto column = [](const SharedTable* table, const char* name) {
        return table ? table->columnIndex(QString::fromLatin1(name)) : -1;
    };
    receiptLines_ = follow("Sostav_prihoda", [](const ShopFigures& f, Slot s, int sign) { f.countReceiptLine(s, sign); });
    c.lineItem = column(receiptLines_, "ID_Tovar");
    c.lineQuantity = column(receiptLines_, "Kolichestvo_postavki");
    c.linePrice = column(receiptLines_, "Cena_postavki");
    c.lineReceipt = column(receiptLines_, "ID_Prihoda");
    transfers_ = follow("Peremesh_tovar", [](const ShopFigures& f, Slot s, int sign) { f.countTransfer(s, sign); });
    c.transferKey = column(transfers_, "ID_Nakl");
    c.transferItem = column(transfers_, "ID_Tovar");
    c.transferDepartment = column(transfers_, "Nom_Otdel");
    c.transferQuantity = column(transfers_, "Kolichestvo_perem_tov");
    c.transferDate = column(transfers_, "Data_perem");
    sales_ = follow("Prodaza", [](const ShopFigures& f, Slot s, int sign) { f.countSale(s, sign, true); });
    c.saleQuantity = column(sales_, "Kolichestvo realiz");
    c.saleDate = column(sales_, "Data_prodazi");
    c.saleSum = column(sales_, "Summa_prodazi");
    c.saleTransfer = column(sales_, "Nom_Nakl_perem");
    actLines_ = follow("Sostav_likvidac_braka", [](const ShopFigures& f, Slot s, int sign) { f.countActLine(s, sign); });
    c.actItem = column(actLines_, "ID_Tovar");
    c.actQuantity = column(actLines_, "Kol_likvid");
    c.actClaim = column(actLines_, "Nom_Pritenziya");
    c.actClient = column(actLines_, "Kod_Pokupatel");
    accruals_ = follow("Bonus", [](const ShopFigures& f, Slot s, int sign) { f.countAccrual(s, sign); });
    c.accrualBonus = column(accruals_, "Nachisl_bonus");
    c.accrualClient = column(accruals_, "Kod_Pokupatel");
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
    const auto each = [](const SharedTable* table, const auto& count) {
        if (table)
            for (Slot s = 0; s < table->slotCount(); ++s)
                if (table->isAlive(s))
                    count(s);
    };
    each(receiptLines_, [this](Slot s) { countReceiptLine(s, +1); });
    // The sales first, so that each transfer then counts in its department what remains of it.
    each(sales_, [this](Slot s) { countSale(s, +1, false); });
    each(transfers_, [this](Slot s) { countTransfer(s, +1); });
    each(actLines_, [this](Slot s) { countActLine(s, +1); });
    each(accruals_, [this](Slot s) { countAccrual(s, +1); });
    allTouched_ = allBefore;
    touched_ = {};
}

void ShopFigures::ensureCounted() const
{
    if (stale_)
        countAll();
}

void ShopFigures::tell()
{
    if (telling_)
        return;
    telling_ = true;
    QTimer::singleShot(0, this, [this] {
        telling_ = false;
        const QList<qint64> items = std::exchange(touched_, {});
        const bool all = std::exchange(allTouched_, false);
        emit changed();
        emit stockChanged(all ? QList<qint64>() : items, all);
    });
}

void ShopFigures::touch(Key item) const
{
    if (!allTouched_)
        touched_.append(item);
}

void ShopFigures::countReceiptLine(Slot slot, int sign) const
{
    const Columns& c = *columns_;
    const SharedTable& t = *receiptLines_;
    const qint64 quantity = quantityIn(t, slot, c.lineQuantity);
    if (const auto item = numberIn(t, slot, c.lineItem)) {
        add(counts_.received, *item, sign * quantity);
        touch(*item);
    }
    if (const auto receipt = numberIn(t, slot, c.lineReceipt)) {
        auto& total = counts_.receiptTotals[*receipt];
        total += __int128(sign) * quantity * quantityIn(t, slot, c.linePrice);
    }
}

void ShopFigures::countTransfer(Slot slot, int sign) const
{
    const Columns& c = *columns_;
    const SharedTable& t = *transfers_;
    const auto item = numberIn(t, slot, c.transferItem);
    if (!item)
        return;
    const qint64 quantity = quantityIn(t, slot, c.transferQuantity);
    add(counts_.transferred, *item, sign * quantity);
    touch(*item);
    const auto department = numberIn(t, slot, c.transferDepartment);
    if (!department)
        return;
    const qint64 remains = quantity - get(counts_.sold, t.key(slot));
    departmentCount(*item, *department) += sign * remains;
}

void ShopFigures::countSale(Slot slot, int sign, bool inDepartments) const
{
    const Columns& c = *columns_;
    const SharedTable& t = *sales_;
    const qint64 quantity = quantityIn(t, slot, c.saleQuantity);
    if (t.isNull(slot, c.saleDate) == false && c.saleDate >= 0) {
        DaySales& day = counts_.days[qint64(std::floor(t.real(slot, c.saleDate)))];
        day.count += sign;
        day.quantity += sign * quantity;
        day.sum += __int128(sign) * quantityIn(t, slot, c.saleSum);
    }
    const auto transfer = numberIn(t, slot, c.saleTransfer);
    if (!transfer)
        return;
    add(counts_.sold, *transfer, sign * quantity);
    if (!inDepartments || !transfers_)
        return;
    // The transfer's department holds that much less (or more again).
    const qint64 transferSlot = transfers_->slotOfKey(*transfer);
    if (transferSlot < 0)
        return;
    const auto item = numberIn(*transfers_, Slot(transferSlot), c.transferItem);
    const auto department = numberIn(*transfers_, Slot(transferSlot), c.transferDepartment);
    if (item && department) {
        departmentCount(*item, *department) -= sign * quantity;
        touch(*item);
    }
}

void ShopFigures::countActLine(Slot slot, int sign) const
{
    const Columns& c = *columns_;
    const SharedTable& t = *actLines_;
    const auto item = numberIn(t, slot, c.actItem);
    if (!item)
        return;
    const bool writeOff = numberIn(t, slot, c.actClaim) || numberIn(t, slot, c.actClient);
    add(writeOff ? counts_.writtenOff : counts_.returned, *item, sign * quantityIn(t, slot, c.actQuantity));
    touch(*item);
}

void ShopFigures::countAccrual(Slot slot, int sign) const
{
    const Columns& c = *columns_;
    if (const auto client = numberIn(*accruals_, slot, c.accrualClient))
        add(counts_.accrued, *client, sign * quantityIn(*accruals_, slot, c.accrualBonus));
}

qint64 ShopFigures::get(const Sums& sums, Key key) { return sums.at(key); }

std::optional<Money> ShopFigures::moneyOf(__int128 units)
{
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
        if (!here)
            continue;
        to.departments.insert(*here);
        const double day = c.transferDate >= 0 && !transfers_->isNull(s, c.transferDate)
                               ? transfers_->real(s, c.transferDate)
                               : -std::numeric_limits<double>::infinity();
        const std::pair<double, Key> when{day, transfers_->key(s)};
        if (!to.last || when > latest) {
            to.last = here;
            latest = when;
        }
    }
    return to;
}

std::optional<ShopFigures::Key> ShopFigures::lastDepartment(Key item) const { return transferredTo(item).last; }

ShopFigures::Key ShopFigures::warehouseStock(Key item, const TransferredTo& to) const
{
    Key stock = get(counts_.received, item) - get(counts_.transferred, item) - get(counts_.returned, item);
    if (!to.last)
        stock -= get(counts_.writtenOff, item);
    return stock;
}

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
    if (const auto* departments = counts_.inDepartment.find(item)) {
        for (const auto& [d, count] : *departments)
            if (d == department)
                stock = count;
    }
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
    return moneyOf(counts_.receiptTotals.at(receipt));
}

ShopFigures::SalesTotal ShopFigures::salesOn(const QDate& day) const
{
    ensureCounted();
    const DaySales sold = counts_.days.at(qint64(std::floor(DateTime::fromDate(day).days)));
    return {sold.count, sold.quantity, moneyOf(sold.sum)};
}
