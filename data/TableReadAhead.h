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
//
// Read ahead for opening, a table is handed over as a shared table over the main store, made on its reader's thread
// with the indexes asked for it already built, while the next table is being read.
class TableReadAhead {
public:
    // The indexes to build beside each table, each by its column names.
    using IndexPlan = std::map<QString, std::vector<QStringList>>;

    // Starts reading `tables` in this order. Throws DataError when no read connection can be opened.
    TableReadAhead(Store& main, const Store::Options& options, const QStringList& tables);
    // Starts reading `tables` in this order into shared tables (takeTable()), building the planned indexes.
    TableReadAhead(Store& main, const Store::Options& options, const QStringList& tables, IndexPlan indexes);
    // Stops the readers, dropping whatever they read and nobody took.
    ~TableReadAhead();
    TableReadAhead(const TableReadAhead&) = delete;
    TableReadAhead& operator=(const TableReadAhead&) = delete;

    bool holds(const QString& table) const { return tables_.count(table) != 0; }
    // Waits for the table and hands its rows over, calling `chunkDone` on this thread once for each chunk of rows
    // read; throws the table's DataError. A table is handed over once; its error is thrown every time it is asked.
    SharedTable::Contents take(const QString& table, const std::function<void()>& chunkDone);
    // The same, for reading into shared tables: the table, owned by the caller's thread from now on.
    std::unique_ptr<SharedTable> takeTable(const QString& table, const std::function<void()>& chunkDone);

private:
    struct Table {
        QString name;
        int chunks = 0;
        bool done = false;
        QString error;
        SharedTable::Contents contents;
        std::unique_ptr<SharedTable> built;
    };
    struct Cancelled {};

    void start(const Store::Options& options, const QStringList& tables);
    void readTables(Store& reader);
    // Makes the shared table of what was read, with its planned indexes, and lets go of it for the taker's thread.
    std::unique_ptr<SharedTable> build(const QString& name, SharedTable::Contents contents);
    // Waits for the table to be read, calling `chunkDone` for each chunk meanwhile; throws its error.
    Table& waitFor(const QString& name, const std::function<void()>& chunkDone);

    Store& main_;
    bool buildTables_ = false;
    IndexPlan indexes_;

    std::map<QString, Table> tables_;
    std::vector<Table*> queue_;
    std::atomic<size_t> next_{0};
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> threads_;
};
