#pragma once

#include "SharedTable.h"
#include "Store.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Reads whole tables on threads of their own, each over its own read connection, while the program goes on with the
// tables read so far. Every table comes from the same moment of the store: the readers all share one snapshot
// (Store::openSnapshotReaders); when the store cannot share it, one reader reads every table inside one transaction.
// Each reader thread owns its reader and drops it, ending its transaction, once no table is left to read.
class TableReadAhead {
public:
    // Starts reading `tables` in this order. Throws DataError when no read connection can be opened.
    TableReadAhead(Store& main, const Store::Options& options, const QStringList& tables);
    // Stops the readers, dropping whatever they read and nobody took.
    ~TableReadAhead();
    TableReadAhead(const TableReadAhead&) = delete;
    TableReadAhead& operator=(const TableReadAhead&) = delete;

    bool holds(const QString& table) const { return tables_.count(table) != 0; }
    // Waits for the table and hands its rows over, calling `chunkDone` on this thread once for each chunk of rows
    // read; throws the table's DataError. A table is handed over once; its error is thrown every time it is asked.
    SharedTable::Contents take(const QString& table, const std::function<void()>& chunkDone);

private:
    struct Table {
        QString name;
        int chunks = 0;
        bool done = false;
        QString error;
        SharedTable::Contents contents;
    };
    struct Cancelled {};

    void readTables(Store& reader);

    std::map<QString, Table> tables_;
    std::vector<Table*> queue_;
    std::atomic<size_t> next_{0};
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> threads_;
};
