#pragma once

#include "SharedTable.h"

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

class Connection;
class ShopFigures;

// Each goods item's stock beside the count typed for it in the goods editor, as "Остатки товара" lists it and
// "Ведомость остатков" prints it: the warehouse, each department, their total and its difference to the typed count.
// The stock follows the rule ShopFigures.h states; the goods and departments are the shared rows of Tovar and Otdel.
class StockBalances : public QObject {
    Q_OBJECT
public:
    using Slot = SharedTable::Slot;

    struct Department {
        qint64 key = 0;
        QString name;
    };

    struct Line {
        qint64 item = 0;
        QString name;
        std::optional<qint64> typed; // none when the count was left empty
        qint64 warehouse = 0;
        std::vector<qint64> departments; // in the order of departments()
        qint64 elsewhere = 0; // in departments the Otdel table no longer holds


        // Warehouse and every department.
        qint64 total() const;
        // The total less the typed count; an empty count counts as none typed.
        qint64 difference() const;
        bool operator==(const Line&) const = default;
    };

    StockBalances(Connection& connection, const ShopFigures& figures, QObject* parent = nullptr);

    // The goods and departments tables once they have been read; nothing before (or after the connection closed).
    SharedTable* goods() const;
    SharedTable* departmentRows() const;

    // The departments, by key.
    std::vector<Department> departments() const;
    // The line of the goods item in this slot of the goods table, its department figures in the order given.
    Line line(Slot goodsSlot, const std::vector<Department>& departments) const;
    // Every live goods item's slot, by name in the user's locale collation, ties by key.
    std::vector<Slot> goodsByName() const;

    // What the printed sheet lists: the items given, in their order (the window's rows as shown), or every goods
    // item by name until items are given. Items no longer there are left out.
    void setSheetItems(std::vector<qint64> items);
    std::vector<Line> sheet() const;

signals:
    // The shared tables are about to go with the connection: whatever points into them lets go now.
    void tablesGoing();

private:
    Connection& connection_;
    const ShopFigures& figures_;
    std::optional<std::vector<qint64>> sheetItems_;
};
