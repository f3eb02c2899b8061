#pragma once

#include "ColumnKind.h"
#include "Value.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A column as the store declares it.
struct StoreColumn {
    QString name;
    QString declaredType;
    ColumnKind kind = ColumnKind::Text;
    int width = 0;
    bool kindKnown = false; // false when the declared type is none of the shop's kinds
};

// The shop's database file, reached through the SQLite C API.
//
// Every identifier is quoted and every value bound. Each write is one statement committed before the call returns.
// The file is shared: opening switches it to the WAL journal (readers and one writer never wait for each other) and
// sets a busy timeout for the rest. A file another program holds locked while it is opened keeps its journal for
// this time, after one busy wait. Every failure throws DataError with a message that names what is wrong.
class Store {
public:
    struct Options {
        int busyTimeoutMs = 5000;
        bool create = false; // create the file when missing; only the schema tool asks for this
        bool readOnly = false; // open for reading only, whatever the file's permissions
        bool wal = true; // false keeps the file's own journal mode
        bool noticeWaits = true; // false: waits are not told (a store read on another thread than the program's)
    };

    explicit Store(const QString& path);
    Store(const QString& path, const Options& options);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const QString& path() const { return path_; }
    bool isReadOnly() const;
    // The journal mode of the open file, as SQLite names it ("wal", "delete", ...).
    QString journalMode() const;

    // Called whenever a store begins to wait for a lock another program holds, so that the program can show that it
    // waits; empty: nothing. The wait itself ends when the call that met the lock returns.
    static void setBusyWaitNotice(std::function<void()> notice);

    bool hasTable(const QString& table) const;
    QStringList tableNames() const;
    // The table's columns in their order; throws when the table is missing.
    std::vector<StoreColumn> columns(const QString& table) const;

    // Reads rows one by one, in store order. Columns are addressed by their position in the list asked for.
    class Cursor {
    public:
        Cursor(Cursor&& other) noexcept;
        ~Cursor();
        bool next();
        bool isNull(int column) const;
        qint64 integer(int column) const;
        double real(int column) const;
        // The column's number, or nothing when it is empty: one call where isNull() and integer() take two.
        std::optional<qint64> integerOrEmpty(int column) const;
        std::optional<double> realOrEmpty(int column) const;
        QString text(int column) const;
        // The text's bytes, valid until the next step; a null view when the column is empty.
        QByteArrayView utf8(int column) const;
        // The column read as the given kind; NULL stays empty.
        Value value(int column, ColumnKind kind) const;

    private:
        friend class Store;
        Cursor(const Store* store, sqlite3_stmt* statement) : store_(store), statement_(statement) {}
        const Store* store_;
        sqlite3_stmt* statement_;
    };
    Cursor select(const QString& table, const QStringList& columns) const;
    // The number of rows of the table.
    qint64 rowCount(const QString& table) const;

    // Adds one row and returns the key the store assigned to it.
    qint64 insert(const QString& table, const QStringList& columns, const std::vector<Value>& values);
    // Updates the row whose key column holds `key`; fails when no such row is left.
    void update(const QString& table, const QString& keyColumn, qint64 key, const QStringList& columns,
                const std::vector<Value>& values);
    void remove(const QString& table, const QString& keyColumn, qint64 key);

    // Takes the write lock for a transaction that writes nothing and ends with rollback(); false at once, without
    // waiting, when another program holds it or the file cannot be written.
    bool tryLockWrites();
    void rollback();

    // Runs statements made by the program itself from fixed names (the schema tool); never user text.
    void execute(const QString& sql);
    // A consistent copy of the whole file, taken while others may be writing to it.
    void backupTo(const QString& destination) const;

    sqlite3* handle() const { return db_; }

    static QString quoted(const QString& identifier);

private:
    friend class Cursor;
    [[noreturn]] void fail(int rc, const QString& context = {}) const;
    sqlite3_stmt* prepare(const QString& sql) const;
    void bindAll(sqlite3_stmt* statement, const std::vector<Value>& values, int first = 1) const;
    void runWrite(sqlite3_stmt* statement) const;
    void switchToWal();
    static int onBusy(void* store, int attempt);

    QString path_;
    sqlite3* db_ = nullptr;
    int busyTimeoutMs_ = 0;
    bool noticeWaits_ = true;
    int waitedMs_ = 0;
};
