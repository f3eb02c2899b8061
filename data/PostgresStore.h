#pragma once

#include "Store.h"

#include <map>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

// The shop's database on a PostgreSQL server, reached through libpq.
//
// The tables are those of the file, with the same names: keys are identity columns, integers bigint, money the domain
// money_units (a bigint count of ten-thousandths), date-times the domain day_count (a double precision day count
// since 30 December 1899), texts varchar(n) or text. Values are sent bound, numbers in binary. The password comes
// from libpq's own means (~/.pgpass, PGPASSWORD): a data source that carries one is refused.
class PostgresStore final : public Store {
public:
    PostgresStore(const QString& dataSource, const Options& options);
    ~PostgresStore() override;

    // True for a `postgresql://` or `postgres://` URI and for a libpq key-value string.
    static bool isConnectionString(const QString& dataSource);
    // The type a column of this kind is declared with on the server, and back.
    static QString declaredType(ColumnKind kind, int width);
    static DeclaredKind kindFromDeclaredType(const QString& declared, bool identity);

    Dialect dialect() const override { return Dialect::Postgres; }
    bool isReadOnly() const override { return readOnly_; }

    bool hasTable(const QString& table) const override;
    QStringList tableNames() const override;
    std::vector<StoreColumn> columns(const QString& table) const override;
    QString keyColumn(const QString& table) const override;

    // In key order, the order rows were added in: the server's own order moves a row when it is updated.
    Cursor select(const QString& table, const QStringList& columns) const override;
    Cursor selectRow(const QString& table, const QStringList& columns, qint64 key) const override;
    qint64 rowCount(const QString& table) const override;
    qint64 countRows(const QString& table, const QString& column, const Value& value, qint64 atMost) const override;
    qint64 expectedRowCount(const QString& table) const override;

    // A binary COPY in the session's quiet mode: the bulk rows tell no other terminal of themselves one by one.
    std::unique_ptr<RowAppender> appendRows(const QString& table, const QStringList& columns) override;
    qint64 insert(const QString& table, const QStringList& columns, const std::vector<Value>& values) override;
    void update(const QString& table, const QString& keyColumn, qint64 key, const QStringList& columns,
                const std::vector<Value>& values, const Expected& expected = {}) override;
    void remove(const QString& table, const QString& keyColumn, qint64 key) override;

    // An advisory lock that every Trovel program on the database takes the same way.
    bool tryLockWrites() override;
    void rollback() override;

    void execute(const QString& sql) override;
    QStringList textRows(const QString& sql) const override;
    // One REPEATABLE READ transaction exports its snapshot; every reader begins its own with that snapshot.
    std::vector<std::unique_ptr<Store>> openSnapshotReaders(size_t count, const Options& options) override;
    // Listens on a connection of its own for what the schema tool's triggers tell.
    std::unique_ptr<ChangeFeed> openChangeFeed() const override;
    // The server process this store's session runs in; the triggers' notices name it.
    int sessionProcess() const;
    PGconn* handle() const { return conn_; }

private:
    class BinaryCells;
    class Rows;
    class ResultRows;
    class Appender;
    struct Result;
    // Whether a command may go once more when the connection breaks under it: a read may, a write never, since the
    // server may have done it.
    enum class Resend { Never, OnceWhenLost };
    enum class Results { Text, Binary };
    Result run(const QString& sql, const std::vector<Value>& values, const QString& context, Resend resend,
               Results results = Results::Text) const;
    // Sends one command on a connection made whole first (reconnectIfLost).
    PGresult* send(const std::function<PGresult*()>& command, Resend resend) const;
    // Notices a connection the server has closed while the store was idle (a server stopped or restarted) and opens
    // it again; throws DataError when it cannot, or when a transaction was open on the lost connection.
    void reconnectIfLost() const;
    [[noreturn]] void fail(PGresult* result, const QString& context, Resend resend = Resend::OnceWhenLost) const;
    // Reads a copy's closing results: the first that failed, which the caller clears, or none.
    PGresult* endOfCopy() const;
    // The store reads a cursor's remaining rows into memory before it sends another command.
    void finishStreaming() const;
    void checkWidths(const QString& table, const QStringList& columns, const std::vector<Value>& values) const;

    PGconn* conn_ = nullptr;
    QString server_; // "database 'x' on server 'y'", for messages; never the password
    bool readOnly_ = false;
    mutable Rows* streaming_ = nullptr;
    mutable bool transactionOpen_ = false; // as the server last told it before the command now on its way
    mutable std::map<QString, QString> keyColumns_;
    mutable std::map<QString, std::vector<StoreColumn>> widthColumns_;
};
