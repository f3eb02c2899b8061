#pragma once

#include "PostgresConnection.h"
#include "Store.h"

#include <map>
#include <memory>

// The shop's database on a PostgreSQL server, reached through libpq.
//
// The tables are those of the file, with the same names: keys are identity columns, integers bigint, money the domain
// money_units (a bigint count of ten-thousandths), date-times the domain day_count (a double precision day count
// since 30 December 1899), texts varchar(n) or text. Values are sent bound, numbers in binary. The password comes
// from libpq's own means (~/.pgpass, PGPASSWORD): a data source that carries one is refused. Every wait on the
// server has a time limit (PostgresConnection).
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
    bool isReadOnly() const override { return connection_->isReadOnly(); }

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

    // A binary COPY in the transaction's quiet mode: the bulk rows tell no other terminal of themselves one by one.
    // Refused outside a transaction, which the quiet mode ends with.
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
    PGconn* handle() const { return connection_->handle(); }
    // Commands fail at once while the server is known to be out of reach (PostgresConnection::setServerAway).
    void setServerAway(bool away) const { connection_->setServerAway(away); }

private:
    using Resend = PostgresConnection::Resend;
    enum class Results { Text, Binary };
    struct Result;
    // Runs one statement with its values bound; throws what the server refused, naming `context`.
    Result run(const QString& sql, const std::vector<Value>& values, const QString& context, Resend resend,
               Results results = Results::Text) const;
    void checkWidths(const QString& table, const QStringList& columns, const std::vector<Value>& values) const;

    std::unique_ptr<PostgresConnection> connection_;
    mutable std::map<QString, QString> keyColumns_;
    mutable std::map<QString, std::vector<StoreColumn>> widthColumns_;
};
