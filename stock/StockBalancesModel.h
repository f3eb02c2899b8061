#pragma once

#include "RowOrder.h"
#include "StockBalances.h"

#include <QAbstractTableModel>
#include <QMetaObject>
#include <optional>
#include <vector>

class ShopFigures;

// The rows of "Остатки товара": one per goods item, with the columns "Наименование товара", "Введено", "На складе",
// one per department (by key), "Всего" and "Расхождение". They come in the goods table's order, as the goods list
// shows them, until they are ordered by a column (names by the user's locale collation, numbers as numbers, ties by
// name); they are narrowed to the names holding a text and, on demand, to the items whose stock differs from the
// typed count.
//
// The rows are read when the window first opens (open()); from then on they follow the goods and departments tables
// and the stock row by row: a change of one item's documents recomputes and moves that item's row only. An item's
// figures are computed when first shown or needed for the order or the filter, and kept.
class StockBalancesModel : public QAbstractTableModel {
public:
    StockBalancesModel(StockBalances& balances, const ShopFigures& figures, QObject* parent = nullptr);

    // Reads the rows the first time; nothing afterwards.
    void open();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Shows only the items whose name holds this text, in any case; empty: every item.
    void setFindText(const QString& text);
    // Shows only the items whose difference is not 0.
    void setDifferencesOnly(bool on);

    // The goods items of the rows shown, in their order.
    std::vector<qint64> shownItems() const;

    // The columns after the departments'.
    int totalColumn() const { return firstDepartmentColumn + int(departments_.size()); }
    int differenceColumn() const { return totalColumn() + 1; }
    static constexpr int nameColumn = 0, typedColumn = 1, warehouseColumn = 2, firstDepartmentColumn = 3;

private:
    using Slot = SharedTable::Slot;
    using Line = StockBalances::Line;

    // Reads the tables anew and shows every row again in the order and filter chosen.
    void reload();
    void drop();
    void followTables();
    void stopFollowing();
    // A goods row came, changed or went.
    void goodsRowChanged(Slot slot);
    void departmentsChanged();
    void stockChanged(const QList<qint64>& items, bool all);
    // Puts the row of this goods slot where the order and the filter now want it, if they want it at all.
    void placeRow(Slot slot);

    const Line& line(Slot slot) const;
    bool passes(Slot slot) const;
    bool precedes(Slot a, Slot b) const;
    void sortRows();
    // The row's number in the column as the order compares it.
    qint64 number(const Line& line, int column) const;

    StockBalances& balances_;
    bool opened_ = false;
    SharedTable* goods_ = nullptr;
    SharedTable* departmentTable_ = nullptr;
    std::vector<QMetaObject::Connection> following_;
    std::vector<StockBalances::Department> departments_;
    int nameColumnInGoods_ = -1;
    std::vector<int> nameColumns_;
    std::optional<RowOrder> nameOrder_;
    std::vector<Slot> rows_;
    mutable std::vector<std::optional<Line>> lines_; // by goods slot
    int sortColumn_ = -1; // none: the goods table's order
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    QString findText_;
    bool differencesOnly_ = false;
};
