#pragma once

#include "KeyedSums.h"
#include "Money.h"
#include "SharedTable.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class Connection;

// The shop's figures computed from its documents, never typed: stock in the warehouse and in each department, what
// remains of each transfer, the bonuses accrued to each client, each receipt's lines total and each day's sales.
// Nothing here writes a row; the counts typed in the goods editor and the client dialogs stay as typed.
//
// The rule of stock:
// - warehouse stock of an item = its receipt lines' quantities − its transfers' quantities − its return-act lines;
// - department stock of an item = its transfers into that department − the sales against those transfers − its
//   write-off act lines, which name no department: they count against the department the item was last transferred
//   to (the latest transfer by date, then by number), and against the warehouse while it was never transferred;
// - what remains of a transfer = its quantity − the sales against it.
// Act lines of both kinds share one table: a line naming a claim or a client is a write-off line (the sales floor's
// act records them), any other line is a return-act line (the warehouse's act records goods and quantity only).
//
// The sums are kept beside the shared rows and follow each row as it changes, from this terminal or another, so a
// change costs what the changed row costs; a table read anew is counted anew, once, when next asked.
class ShopFigures : public QObject {
    Q_OBJECT
public:
    using Key = qint64;

    explicit ShopFigures(Connection& connection, QObject* parent = nullptr);
    ~ShopFigures() override;

    // Starts following the shop's tables that have been read (again after a connection that opened late); until
    // then, and for a table that could not be read, its part of every figure is zero.
    void followTables();

    Key warehouseStock(Key item) const;
    Key departmentStock(Key item, Key department) const;
    // The item's stock in the warehouse and in each department it was ever transferred into, by department: what
    // the two above give, from one pass over the item's transfers.
    struct ItemStock {
        Key warehouse = 0;
        std::map<Key, Key> departments;
    };
    ItemStock stockOf(Key item) const;
    // The department the item's write-off lines count against; none while the item was never transferred.
    std::optional<Key> lastDepartment(Key item) const;
    // None when there is no such transfer.
    std::optional<Key> transferRemainder(Key transfer) const;
    Key accruedBonuses(Key client) const;
    // None when the sum leaves the money range.
    std::optional<Money> receiptLinesTotal(Key receipt) const;

    struct SalesTotal {
        Key count = 0;
        Key quantity = 0;
        std::optional<Money> sum = Money{}; // none when it leaves the money range
    };
    SalesTotal salesOn(const QDate& day) const;

signals:
    // Some figure has changed; told once the change that caused it is over, one notice for many changes.
    void changed();
    // Told right after changed(): the goods items whose stock may have changed since the last notice, or `all` of
    // them once a table has been read anew (the list is then empty).
    void stockChanged(const QList<qint64>& items, bool all);

private:
    class Follower;
    using Sums = KeyedSums<Key>;
    using WideSums = KeyedSums<__int128>;
    struct DaySales {
        Key count = 0;
        Key quantity = 0;
        __int128 sum = 0;
    };

    // What the item's transfers tell: the departments it went to, and the one it went to last.
    struct TransferredTo {
        std::set<Key> departments;
        std::optional<Key> last;
    };
    TransferredTo transferredTo(Key item) const;
    Key warehouseStock(Key item, const TransferredTo& to) const;
    Key departmentStock(Key item, Key department, const TransferredTo& to) const;
    // The item's transfers − sales in the department, made zero when it had none.
    Key& departmentCount(Key item, Key department) const;
    void stopFollowing();
    // The cells of one row a count reads, in the order its columns are named (Columns); none where empty.
    template <size_t N> using Cells = std::array<std::optional<Key>, N>;
    void countReceiptLine(const Cells<4>& line, int sign) const;
    void countTransfer(Key transfer, const Cells<3>& cells, int sign) const;
    void countSaleOnDay(Key day, const Cells<3>& sale, int sign) const;
    // `inDepartments`: the transfer's department holds what is sold, as for a sale that follows the transfer.
    void countSaleAgainstTransfer(const Cells<3>& sale, int sign, bool inDepartments) const;
    void countActLine(const Cells<4>& line, int sign) const;
    void countAccrual(const Cells<2>& accrual, int sign) const;
    std::optional<Key> saleDay(SharedTable::Slot slot) const;
    void ensureCounted() const;
    void countAll() const;
    // Each counts every row of its tables; the two share no sum.
    void countTransfersAndTheirSales() const;
    void countDaysReceiptsActsAndAccruals() const;
    // Tells the change once the program is back in its event loop.
    void tell();
    // Notes an item whose stock the change being counted moves.
    void touch(Key item) const;
    static Key get(const Sums& sums, Key key);
    static std::optional<Money> moneyOf(__int128 units);

    Connection& connection_;
    std::vector<std::unique_ptr<Follower>> followers_;
    SharedTable* receiptLines_ = nullptr;
    SharedTable* transfers_ = nullptr;
    SharedTable* sales_ = nullptr;
    SharedTable* actLines_ = nullptr;
    SharedTable* accruals_ = nullptr;
    struct Columns;
    std::unique_ptr<Columns> columns_;

    // The sums, counted anew when a table has been read anew and next asked for.
    struct Counts {
        Sums received, transferred, returned, writtenOff;               // by item
        // By item, its departments' transfers − sales: a short list each, as an item goes to a few departments.
        KeyedSums<std::vector<std::pair<Key, Key>>> inDepartment;
        Sums sold;                                                       // by transfer
        Sums accrued;                                                    // by client
        WideSums receiptTotals;                                          // by receipt
        KeyedSums<DaySales> days;                                        // by day of the date scale
    };
    mutable Counts counts_;
    mutable bool stale_ = false;
    bool telling_ = false;
    // The items to tell of with the next notice; all of them after a table was read anew.
    mutable QList<qint64> touched_;
    mutable bool allTouched_ = false;
};
