#pragma once

#include "Store.h"

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// The shop's database file, reached through the SQLite C API.
//
// The file is shared: opening switches it to the WAL journal (readers and one writer never wait for each other) and
// sets a busy timeout for the rest. A file another program holds locked while it is opened keeps its journal for
// this time, after one busy wait.
class SqliteStore final : public Store {
public:
    explicit SqliteStore(const QString& path);
    SqliteStore(const QString& path, const Options& options);
    ~SqliteStore() override;

    Dialect dialect() const override { return Dialect::Sqlite; }
    bool isReadOnly() const override;
    // The journal mode of the open file, as SQLite names it ("wal", "delete", ...).
    QString journalMode() const;

    bool hasTable(const QString& table) const override;
    QStringList tableNames() const override;
    std::vector<StoreColumn> columns(const QString& table) const override;
    QString keyColumn(const QString& table) const override;

    Cursor select(const QString& table, const QStringList& columns) const override;
    Cursor selectRow(const QString& table, const QStringList& columns, qint64 key) const override;
    qint64 rowCount(const QString& table) const override;
    qint64 countRows(const QString& table, const QString& column, const Value& value, qint64 atMost) const override;

    std::unique_ptr<RowAppender> appendRows(const QString& table, const QStringList& columns) override;
    qint64 insert(const QString& table, const QStringList& columns, const std::vector<Value>& values) override;
    void update(const QString& table, const QString& keyColumn, qint64 key, const QStringList& columns,
                const std::vector<Value>& values, const Expected& expected = {}) override;
    void remove(const QString& table, const QString& keyColumn, qint64 key) override;

    bool tryLockWrites() override;
    void rollback() override;

    void execute(const QString& sql) override;
    QStringList textRows(const QString& sql) const override;
    // Every reader begins its transaction while this store holds the write lock, so that no one can commit in
    // between; when that lock cannot be had at once (a read-only file, another program writing), one reader only.
    std::vector<std::unique_ptr<Store>> openSnapshotReaders(size_t count, const Options& options) override;

    // Told after each step of a backup the pages copied so far of the file's pages; returning false cancels it.
    using BackupProgress = std::function<bool(int pagesDone, int pageCount)>;
    // A consistent copy of the whole file, taken while others may be writing to it, in steps of a thousand pages
    // (4 MB). Into an existing database file, its whole content is replaced in one transaction. Returns false when
    // `progress` cancelled it. A copy that fails or is cancelled leaves an existing destination as it was and removes
    // the file it created.
    bool backupTo(const QString& destination, const BackupProgress& progress = {}) const;
    // Other programs on a file are not told of: their changes show when the tables are read again.
    std::unique_ptr<ChangeFeed> openChangeFeed() const override { return nullptr; }

    sqlite3* handle() const { return db_; }

private:
    class Rows;
    class Appender;
    [[noreturn]] void fail(int rc, const QString& context = {}) const;
    sqlite3_stmt* prepare(const QString& sql) const;
    static QString insertSql(const QString& table, const QStringList& columns);
    void bindAll(sqlite3_stmt* statement, const std::vector<Value>& values, int first = 1) const;
    void runWrite(sqlite3_stmt* statement) const;
    void switchToWal();
    static int onBusy(void* store, int attempt);

    sqlite3* db_ = nullptr;
    int busyTimeoutMs_ = 0;
    bool noticeWaits_ = true;
    int waitedMs_ = 0;
};
