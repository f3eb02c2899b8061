#pragma once

#include "SharedTable.h"
#include "Store.h"

#include <QStringList>
#include <string>
#include <vector>

// Random changes of a shop's tables, made through this terminal's shared table or by another program and then
// refreshed, for the tests that check what follows every change against the file.

// One row's columns and values, as this terminal writes them and as another program does.
struct Row {
    QStringList names;
    std::vector<Value> values;
};

inline std::vector<qint64> liveKeys(const SharedTable& t)
{
    std::vector<qint64> keys;
    for (SharedTable::Slot s = 0; s < t.slotCount(); ++s)
        if (t.isAlive(s))
            keys.push_back(t.key(s));
    return keys;
}

inline std::vector<int> columnIndexes(const SharedTable& t, const QStringList& names)
{
    std::vector<int> columns;
    for (const QString& name : names)
        columns.push_back(t.columnIndex(name));
    return columns;
}

// One change of the table: with `choice` (0 to 9) below 5, or no row left, a new row; below 8 some of the columns of
// a row; else a row deleted. `here`: through the shared table, else through the store and refreshed. `Rows` makes a
// row of a table (make), picks a key (pick) and tosses a coin (chance). Returns what it did.
template <class Rows>
std::string changeAtRandom(SharedTable& t, Store& store, Rows& rows, bool here, qint64 choice)
{
    const QString& name = t.name();
    const auto keys = liveKeys(t);
    if (keys.empty() || choice < 5) {
        const Row row = rows.make(name);
        if (here)
            t.insertRow(columnIndexes(t, row.names), row.values, nullptr);
        else
            t.refreshRow(store.insert(name, row.names, row.values));
        return "insert";
    }
    const qint64 key = rows.pick(keys);
    const SharedTable::Slot slot = SharedTable::Slot(t.slotOfKey(key));
    if (choice < 8) {
        Row row = rows.make(name);
        // Some of the columns only, as an edit changes them.
        for (int c = int(row.names.size()) - 1; c >= 0; --c)
            if (rows.chance(2) && row.names.size() > 1) {
                row.names.removeAt(c);
                row.values.erase(row.values.begin() + c);
            }
        if (here) {
            t.updateRow(slot, columnIndexes(t, row.names), row.values, nullptr);
        } else {
            store.update(name, store.keyColumn(name), key, row.names, row.values);
            t.refreshRow(key);
        }
        return "update " + std::to_string(key);
    }
    if (here) {
        t.deleteRow(slot, nullptr);
    } else {
        store.remove(name, store.keyColumn(name), key);
        t.refreshRow(key);
    }
    return "delete " + std::to_string(key);
}
