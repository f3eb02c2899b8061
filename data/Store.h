#pragma once

#include "ChangeFeed.h"
#include "ColumnKind.h"
#include "FileOptions.h"
#include "Value.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A column as the store declares it.
struct StoreColumn {
    QString name;
    QString declaredType;
    ColumnKind kind = ColumnKind::Text;
    int width = 0;
    bool kindKnown = false; // false when the declared type is none of the shop's kinds
};

// The shop's database: a SQLite file or a database on a PostgreSQL server, chosen by the data source (see open()).
//
// Every identifier is quoted and every value bound. Each write is one statement committed before the call returns.
// Every failure throws DataError with a message that names what is wrong.
//
// Who owns what: whoever opens a store owns it. A store is used by one thread at a time and may be handed from one
// thread to another between calls. What a store hands out (a Cursor, a RowAppender, a ChangeFeed) refers to it and
// must be dropped before it; snapshot readers are stores of their own, owned by the caller.
class Store {
public:
    struct Options {
        bool readOnly = false; // open for reading only, whatever the file's permissions or the server's rights
        FileOptions file{};    // read by a database file only
    };

    // The SQL each back-end speaks, for the schema tool's own statements.
    enum class Dialect { Sqlite, Postgres };

    // A `postgresql://` URI or a libpq key-value string (`host=... dbname=...`) opens a database on a server; anything
    // else is the path of a SQLite file.
    static std::unique_ptr<Store> open(const QString& dataSource);
    static std::unique_ptr<Store> open(const QString& dataSource, const Options& options);
    static bool isServer(const QString& dataSource);

    virtual ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The data source the store was opened from (a file's path).
    const QString& path() const { return path_; }
    virtual Dialect dialect() const = 0;
    virtual bool isReadOnly() const = 0;

    // Called whenever a store begins to wait for a lock another program holds, so that the program can show that it
    // waits; empty: nothing. The wait itself ends when the call that met the lock returns.
    static void setBusyWaitNotice(std::function<void()> notice);

    virtual bool hasTable(const QString& table) const = 0;
    virtual QStringList tableNames() const = 0;
    // The table's columns in their order; throws when the table is missing.
    virtual std::vector<StoreColumn> columns(const QString& table) const = 0;
    // The column that addresses the table's rows in update(), remove() and selectRow(), and that select() can read:
    // `rowid` on a file, the identity key column on a server. An address only: its name differs by back-end.
    virtual QString keyColumn(const QString& table) const = 0;

    // What a back-end's cursor reads from; rows are stepped by next(), cells stay valid until the next step.
    class CursorSource {
    public:
        virtual ~CursorSource() = default;
        virtual bool next() = 0;
        virtual bool isNull(int column) const = 0;
        virtual qint64 integer(int column) const = 0;
        virtual double real(int column) const = 0;
        virtual std::optional<qint64> integerOrEmpty(int column) const = 0;
        virtual std::optional<double> realOrEmpty(int column) const = 0;
        virtual QByteArrayView utf8(int column) const = 0;
    };

    // Reads rows one by one, in store order. Columns are addressed by their position in the list asked for.
    class Cursor {
    public:
        explicit Cursor(std::unique_ptr<CursorSource> source) : source_(std::move(source)) {}
        bool next() { return source_->next(); }
        bool isNull(int column) const { return source_->isNull(column); }
        qint64 integer(int column) const { return source_->integer(column); }
        double real(int column) const { return source_->real(column); }
        // The column's number, or nothing when it is empty: one call where isNull() and integer() take two.
        std::optional<qint64> integerOrEmpty(int column) const { return source_->integerOrEmpty(column); }
        std::optional<double> realOrEmpty(int column) const { return source_->realOrEmpty(column); }
        QString text(int column) const { return QString::fromUtf8(utf8(column)); }
        // The text's bytes, valid until the next step; a null view when the column is empty.
        QByteArrayView utf8(int column) const { return source_->utf8(column); }
        // The column read as the given kind; NULL stays empty.
        Value value(int column, ColumnKind kind) const;
        // Hands the column, read as the given kind, to the sink: sink.integer(qint64) for keys, integers and money,
        // sink.real(double) for date-times, sink.text(QByteArrayView) for texts, sink.null() when it is empty.
        template <typename Sink> void readInto(int column, ColumnKind kind, Sink& sink) const
        {
            switch (kind) {
            case ColumnKind::AutoKey:
            case ColumnKind::Integer:
            case ColumnKind::Money:
                if (const std::optional<qint64> number = integerOrEmpty(column))
                    sink.integer(*number);
                else
                    sink.null();
                return;
            case ColumnKind::DateTime:
                if (const std::optional<double> days = realOrEmpty(column))
                    sink.real(*days);
                else
                    sink.null();
                return;
            case ColumnKind::Text:
                if (const QByteArrayView text = utf8(column); !text.isNull())
                    sink.text(text);
                else
                    sink.null();
                return;
            }
        }

    private:
        std::unique_ptr<CursorSource> source_;
    };
    virtual Cursor select(const QString& table, const QStringList& columns) const = 0;
    // The row whose key column holds `key`: one row, or none when no such row is left.
    virtual Cursor selectRow(const QString& table, const QStringList& columns, qint64 key) const = 0;
    // The number of rows of the table.
    virtual qint64 rowCount(const QString& table) const = 0;
    // The number of rows whose column holds `value`, counted up to `atMost`: whether any row of the table refers to
    // another, and about how many, without reading them all.
    virtual qint64 countRows(const QString& table, const QString& column, const Value& value, qint64 atMost) const = 0;
    // About the number of rows of the table, for sizing what is read from it: exact on a file; on a server the
    // planner's estimate once the table has statistics, which costs no scan of it.
    virtual qint64 expectedRowCount(const QString& table) const { return rowCount(table); }

    // Writes many rows into one table at once, for filling a new database: one prepared statement on a file, one
    // binary COPY on a server. Each row's values are given in the order of the columns asked for and closed by
    // endRow(); finish() ends the table and throws what the store refused. Rows that bring their key keep it, and the
    // store's next key comes after the largest. The rows belong to the caller's transaction, which must be rolled
    // back when an appender is dropped before finish(); nothing else may be asked of the store while one is open.
    class RowAppender {
    public:
        virtual ~RowAppender() = default;
        virtual RowAppender& integer(qint64 value) = 0;
        virtual RowAppender& real(double value) = 0;
        virtual RowAppender& text(QByteArrayView utf8) = 0;
        virtual RowAppender& null() = 0;
        virtual void endRow() = 0;
        virtual void finish() = 0;
    };
    virtual std::unique_ptr<RowAppender> appendRows(const QString& table, const QStringList& columns) = 0;

    // Adds one row and returns the key the store assigned to it.
    virtual qint64 insert(const QString& table, const QStringList& columns, const std::vector<Value>& values) = 0;
    // What the program last read of a row: the row is updated only while it still holds these values, so that a
    // change another program made meanwhile is never overwritten unseen.
    struct Expected {
        QStringList columns;
        std::vector<Value> values;
    };
    // Updates the row whose key column holds `key`; fails when no such row is left or it no longer holds `expected`.
    virtual void update(const QString& table, const QString& keyColumn, qint64 key, const QStringList& columns,
                        const std::vector<Value>& values, const Expected& expected = {}) = 0;
    virtual void remove(const QString& table, const QString& keyColumn, qint64 key) = 0;

    // Takes the write lock for a transaction that writes nothing and ends with rollback(); false at once, without
    // waiting, when another program holds it or the store cannot be written.
    virtual bool tryLockWrites() = 0;
    virtual void rollback() = 0;

    // Runs statements made by the program itself from fixed names (the schema tool); never user text.
    virtual void execute(const QString& sql) = 0;
    // The first column of each row of a query made by the program itself from fixed names, as text.
    virtual QStringList textRows(const QString& sql) const = 0;

    // Opens up to `count` more read connections, each inside a read transaction that sees the store as it is at one
    // and the same moment; a reader's transaction ends when the reader is dropped. Fewer (at least one) when that
    // moment cannot be shared. Throws DataError when no reader can be opened.
    virtual std::vector<std::unique_ptr<Store>> openSnapshotReaders(size_t count, const Options& options) = 0;

    // The rows other programs change, as they commit them; nothing for a store that cannot tell (a file). The feed
    // refers to this store, which must outlive it.
    virtual std::unique_ptr<ChangeFeed> openChangeFeed() const = 0;

    static QString quoted(const QString& identifier);
    // The identifiers quoted, joined by commas.
    static QString quotedList(const QStringList& identifiers);

protected:
    explicit Store(QString path) : path_(std::move(path)) {}
    static void noticeWait();
    // Why an update found no row to change.
    static QString rowGoneOrChanged(const QString& table, const QString& keyColumn, qint64 key);

private:
    QString path_;
};
