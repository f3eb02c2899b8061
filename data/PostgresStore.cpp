/*
 * Carries out the Store interface on a PostgreSQL server: it builds SQL, sends it over one
 * connection and turns the answers into values, columns and cursors. Single statements with values
 * go through run(), which binds them as parameters, while whole tables are read and filled by COPY
 * through the classes of PostgresCopy.h on that same connection. Names cannot be bound, so they
 * are quoted into the statement text. Plain reads may be sent once more when the connection is
 * lost; inserts, updates and deletes are not. Key names and column widths are remembered per table
 * after the first lookup.
 */
#include "PostgresStore.h"

#include "Characters.h"
#include "DataError.h"
#include "LibPq.h"
#include "PostgresChangeFeed.h"
#include "PostgresCopy.h"

#include <QRegularExpression>
#include <QtEndian>
#include <bit>

namespace {
// The server's type numbers of the values the store sends.
enum TypeOid : Oid { Int8 = 20, Float8 = 701 };
}

// Owns one libpq result and clears it at the end of the scope. Declaring the move constructor
// rules out copies, so no result is cleared twice. Code that passes the result on exchanges r for
// null first; PQclear does nothing on null.
struct PostgresStore::Result {
    explicit Result(PGresult* result) : r(result) {}
    Result(Result&& other) noexcept : r(std::exchange(other.r, nullptr)) {}
    ~Result() { libpq().PQclear(r); }
    PGresult* r;
};

// Tells a server source from other data sources, such as file paths, by its beginning alone.
// "host=db dbname=shop" matches because a word is followed by an equals sign; "C:/shop.db" does
// not, since a colon follows the letter. The URI prefixes must stand at the very start, while the
// key-value form may follow spaces.
bool PostgresStore::isConnectionString(const QString& dataSource)
{
    static const QRegularExpression keyValue(QStringLiteral("^\\s*[A-Za-z_]+\\s*="));
    return dataSource.startsWith(QLatin1String("postgresql://")) || dataSource.startsWith(QLatin1String("postgres://")) ||
           keyValue.match(dataSource).hasMatch();
}

PostgresStore::PostgresStore(const QString& dataSource, const Options& options)
    : Store(dataSource), connection_(std::make_unique<PostgresConnection>(dataSource, options.readOnly))
{
}

PostgresStore::~PostgresStore() = default;

// Sends one statement with its values as $1, $2 and so on, and returns the checked result. The
// vectors run in parallel: index i describes parameter $i+1 in each of them. Integers, money and
// times travel in binary, the rest as text. A status other than success goes to the connection's
// fail() together with the result.
PostgresStore::Result PostgresStore::run(const QString& sql, const std::vector<Value>& values,
                                         const QString& context, Resend resend, Results results) const
{
    const size_t n = values.size();
    // Holds the bytes that `pointers` refers to. It has its full size from the start and lives
    // until send() returns, so the pointers stay valid even if the statement is sent a second
    // time.
    std::vector<QByteArray> data(n);
    std::vector<const char*> pointers(n, nullptr);
    std::vector<int> lengths(n, 0), formats(n, 0);
    std::vector<Oid> types(n, 0);
    // Writes eight bytes in network order, as the binary format wants them: the integer 5 becomes
    // seven zero bytes and then 05. Type, format and length must be set together, since the server
    // reads the bytes by them.
    auto binary = [&](size_t i, Oid type, quint64 bits) {
        data[i].resize(8);
        qToBigEndian(bits, data[i].data());
        types[i] = type;
        formats[i] = 1;
        lengths[i] = 8;
    };
    for (size_t i = 0; i < n; ++i) {
        const Value& v = values[i];
        // A null keeps its null pointer, which libpq sends as SQL NULL. Its type stays 0, so the
        // server infers it from the statement.
        if (v.isNull())
            continue;
        if (v.isInteger())
            binary(i, Int8, quint64(v.asInteger()));
        else if (v.isMoney())
            binary(i, Int8, quint64(v.asMoney().units));
        else if (v.isDateTime())
            binary(i, Float8, std::bit_cast<quint64>(v.asDateTime().days));
        else
            data[i] = v.asText().toUtf8(); // the server reads it as the column's type
        // Taken only after data[i] has its final content, as a later change could move the bytes.
        // An empty text still gives a non-null pointer and so arrives as an empty string, not as
        // NULL.
        pointers[i] = data[i].constData();
    }
    const QByteArray statement = sql.toUtf8();
    Result result(connection_->send(
        [&](PGconn* conn) {
            // The last argument sets the format of all result columns at once: binary for the
            // cells that PostgresResultRows decodes, text for the callers that read PQgetvalue
            // directly.
            return libpq().PQsendQueryParams(conn, statement.constData(), int(n), types.data(), pointers.data(),
                                     lengths.data(), formats.data(), results == Results::Binary ? 1 : 0);
        },
        resend));
    const ExecStatusType status = libpq().PQresultStatus(result.r);
    // Rows, including those of RETURNING, come as TUPLES_OK; a statement without rows gives
    // COMMAND_OK. The exchange hands the result over, so that the destructor does not clear it as
    // well.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        connection_->fail(std::exchange(result.r, nullptr), context, resend);
    return result;
}

// The counterpart of kindFromDeclaredType(): a type written here must be recognised there. AutoKey
// and Integer share bigint, and only the identity property tells them apart when they are read
// back.
QString PostgresStore::declaredType(ColumnKind kind, int width)
{
    switch (kind) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer: return QStringLiteral("bigint");
    // A width of 0 means unlimited; 40 gives character varying(40).
    case ColumnKind::Text: return width > 0 ? QStringLiteral("character varying(%1)").arg(width) : QStringLiteral("text");
    case ColumnKind::Money: return QStringLiteral("money_units");
    case ColumnKind::DateTime: return QStringLiteral("day_count");
    }
    return {};
}

// Matches the exact spelling that format_type() returns in columns(). An identity column counts as
// a key only when it is a bigint; an identity of another type gets the empty answer, like a type
// the store does not use.
DeclaredKind PostgresStore::kindFromDeclaredType(const QString& declared, bool identity)
{
    if (declared == QLatin1String("bigint"))
        return {identity ? ColumnKind::AutoKey : ColumnKind::Integer, 0, true};
    if (identity)
        return {};
    if (declared == QLatin1String("text"))
        return {ColumnKind::Text, 0, true};
    if (declared == QLatin1String("money_units"))
        return {ColumnKind::Money, 0, true};
    if (declared == QLatin1String("day_count"))
        return {ColumnKind::DateTime, 0, true};
    static const QRegularExpression varchar(QStringLiteral("^character varying\\((\\d+)\\)$"));
    // "character varying(40)" yields Text with width 40. Without a length in parentheses the
    // pattern does not match.
    if (const auto m = varchar.match(declared); m.hasMatch())
        return {ColumnKind::Text, m.captured(1).toInt(), true};
    return {};
}

// Looks only in the current schema and only at ordinary ('r') and partitioned ('p') tables, so a
// view of the same name does not count. The name is compared exactly, case included.
bool PostgresStore::hasTable(const QString& table) const
{
    return libpq().PQntuples(run(QStringLiteral("SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = "
                                        "c.relnamespace WHERE n.nspname = current_schema() AND c.relname = $1 AND "
                                        "c.relkind IN ('r', 'p')"),
                         {Value::text(table)}, {}, Resend::OnceWhenLost)
                         .r) > 0;
}

QStringList PostgresStore::tableNames() const
{
    const Result r = run(QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON "
                                        "n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relkind IN "
                                        "('r', 'p') ORDER BY c.oid"),
                         {}, {}, Resend::OnceWhenLost);
    QStringList names;
    for (int row = 0; row < libpq().PQntuples(r.r); ++row)
        names << QString::fromUtf8(libpq().PQgetvalue(r.r, row, 0));
    return names;
}

// Reads the columns in table order from the catalog. System columns have numbers below 1, and
// dropped columns keep their catalog entry, so both are filtered out.
std::vector<StoreColumn> PostgresStore::columns(const QString& table) const
{
    const Result r = run(QStringLiteral("SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attidentity <> '' "
                                        "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = "
                                        "a.attrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE "
                                        "n.nspname = current_schema() AND c.relname = $1 AND c.relkind IN ('r', 'p') "
                                        "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
                         {Value::text(table)}, {}, Resend::OnceWhenLost);
    // The query itself succeeds for an unknown name and merely finds nothing, so the empty answer
    // has to be turned into an error here.
    if (libpq().PQntuples(r.r) == 0)
        throw DataError(QStringLiteral("no such table: %1").arg(table));
    std::vector<StoreColumn> result;
    for (int row = 0; row < libpq().PQntuples(r.r); ++row) {
        StoreColumn c;
        c.name = QString::fromUtf8(libpq().PQgetvalue(r.r, row, 0));
        c.declaredType = QString::fromUtf8(libpq().PQgetvalue(r.r, row, 1));
        const DeclaredKind k = kindFromDeclaredType(c.declaredType, *libpq().PQgetvalue(r.r, row, 2) == 't');
        c.kind = k.kind;
        c.width = k.width;
        c.kindKnown = k.known;
        result.push_back(std::move(c));
    }
    return result;
}

// Finds the identity column once per table and then answers from the cache without asking the
// server. A failed lookup throws before anything is stored, so the next call asks again.
QString PostgresStore::keyColumn(const QString& table) const
{
    if (const auto it = keyColumns_.find(table); it != keyColumns_.end())
        return it->second;
    for (const StoreColumn& c : columns(table))
        if (c.kind == ColumnKind::AutoKey)
            return keyColumns_[table] = c.name;
    throw DataError(QStringLiteral("The table %1 has no identity key column").arg(table));
}

// Streams the whole table in key order. COPY takes no parameters, so the query is written into the
// statement complete.
Store::Cursor PostgresStore::select(const QString& table, const QStringList& columns) const
{
    const QString query = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                              .arg(quotedList(columns), quoted(table), quoted(keyColumn(table)));
    // Asking for no rows names a missing table or column now and tells the types the copy will send.
    const Result described = run(query + QStringLiteral(" LIMIT 0"), {}, {}, Resend::OnceWhenLost);
    // Kept in the order of the selected columns, because the cursor looks up a cell's type by its
    // column number.
    std::vector<Oid> types;
    for (int c = 0; c < libpq().PQnfields(described.r); ++c)
        types.push_back(libpq().PQftype(described.r, c));
    return Cursor(std::make_unique<PostgresCopyOut>(
        *connection_, QStringLiteral("COPY (%1) TO STDOUT (FORMAT binary)").arg(query).toUtf8(), std::move(types)));
}

// Asks for binary results because the cursor decodes binary cells. A key that is not there is no
// error here: the cursor simply has no row.
Store::Cursor PostgresStore::selectRow(const QString& table, const QStringList& columns, qint64 key) const
{
    Result r = run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = $1")
                       .arg(quotedList(columns), quoted(table), quoted(keyColumn(table))),
                   {Value::integer(key)}, {}, Resend::OnceWhenLost, Results::Binary);
    return Cursor(std::make_unique<PostgresResultRows>(std::exchange(r.r, nullptr)));
}

qint64 PostgresStore::rowCount(const QString& table) const
{
    const Result r = run(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)), {}, {}, Resend::OnceWhenLost);
    return QByteArray(libpq().PQgetvalue(r.r, 0, 0)).toLongLong();
}

// Counts matches but stops looking at the limit: with 1000 matching rows and atMost 10 the answer
// is 10. A null value finds nothing, because = is not true for NULL.
qint64 PostgresStore::countRows(const QString& table, const QString& column, const Value& value, qint64 atMost) const
{
    const Result r = run(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 = $1 LIMIT $2) AS found")
                             .arg(quoted(table), quoted(column)),
                         {value, Value::integer(atMost)}, {}, Resend::OnceWhenLost);
    return QByteArray(libpq().PQgetvalue(r.r, 0, 0)).toLongLong();
}

// Gives an estimate without reading the table. With statistics of 1000 rows on 10 pages and a
// present size of 20 pages it answers 2000. The quoted name goes through regclass, which parses it
// as an identifier and would fold an unquoted one to lower case.
qint64 PostgresStore::expectedRowCount(const QString& table) const
{
    // The planner's reckoning: the rows per page its statistics saw, times the pages the table has now.
    const Result r = run(QStringLiteral("SELECT CASE WHEN c.reltuples >= 0 AND c.relpages > 0 THEN (c.reltuples / "
                                        "c.relpages * (pg_relation_size(c.oid) / current_setting('block_size')::int))"
                                        "::bigint END FROM pg_catalog.pg_class c WHERE c.oid = $1::regclass"),
                         {Value::text(quoted(table))}, {}, Resend::OnceWhenLost);
    // The CASE gives NULL when the statistics are missing or saw no pages, which also avoids
    // dividing by zero.
    if (libpq().PQntuples(r.r) == 1 && !libpq().PQgetisnull(r.r, 0, 0))
        return QByteArray(libpq().PQgetvalue(r.r, 0, 0)).toLongLong();
    return rowCount(table); // a table without statistics yet is counted
}

// Refuses a text longer than its column before the row is sent, and names the column. The limit is
// in characters, not bytes: for a width of 40, 40 pass and 41 throw. Width 0 sets no limit, and a
// column name the table does not have is left for the server to refuse.
void PostgresStore::checkWidths(const QString& table, const QStringList& columns, const std::vector<Value>& values) const
{
    auto it = widthColumns_.find(table);
    if (it == widthColumns_.end())
        it = widthColumns_.emplace(table, this->columns(table)).first;
    for (qsizetype i = 0; i < columns.size() && size_t(i) < values.size(); ++i) {
        if (!values[size_t(i)].isText())
            continue;
        for (const StoreColumn& c : it->second)
            if (c.name == columns[i] && c.width > 0 && characters::count(values[size_t(i)].asText()) > c.width)
                throw DataError(QStringLiteral("The row cannot be stored in %1: %2 holds at most %3 characters")
                                    .arg(table, c.name)
                                    .arg(c.width));
    }
}

// Adds one row and returns the key the server gave it, so the table needs an identity key. Values
// belong to columns by position: two columns give VALUES ($1, $2).
qint64 PostgresStore::insert(const QString& table, const QStringList& columns, const std::vector<Value>& values)
{
    checkWidths(table, columns, values);
    QString sql;
    // PostgreSQL accepts no empty column list, so a row made only of defaults needs its own form.
    if (columns.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table));
    } else {
        QStringList names, marks;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            names << quoted(columns[i]);
            marks << QStringLiteral("$%1").arg(i + 1);
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    // Not sent again after a lost connection: the server may already have stored the row, and a
    // repeat would add a second one.
    const Result r = run(sql + QStringLiteral(" RETURNING %1").arg(quoted(keyColumn(table))), values,
                         QStringLiteral("The row cannot be added to %1").arg(table), Resend::Never);
    return QByteArray(libpq().PQgetvalue(r.r, 0, 0)).toLongLong();
}

// Puts the connection into the COPY IN state and returns the appender that feeds it. Everything
// else that needs the server must come before the COPY, as the connection takes no other statement
// until the copy ends.
std::unique_ptr<Store::RowAppender> PostgresStore::appendRows(const QString& table, const QStringList& columns)
{
    const QString context = QStringLiteral("The rows cannot be added to %1").arg(table);
    if (!connection_->inTransaction())
        throw DataError(context + QStringLiteral(": rows are added in bulk inside a transaction only"));
    // Looked up now because it may query the server, which is impossible once the copy runs.
    const QString key = keyColumn(table);
    // Quiet until the transaction ends: the other terminals read the bulk once it is done, not row by row.
    run(QStringLiteral("SELECT set_config('trovel.quiet', 'on', true)"), {}, context, Resend::Never);
    PGresult* r = connection_->send(
        [sql = QStringLiteral("COPY %1 (%2) FROM STDIN (FORMAT binary)").arg(quoted(table), quotedList(columns)).toUtf8()](
            PGconn* conn) { return libpq().PQsendQuery(conn, sql.constData()); },
        Resend::Never);
    if (libpq().PQresultStatus(r) != PGRES_COPY_IN)
        connection_->fail(r, context, Resend::Never);
    libpq().PQclear(r);
    std::function<void()> finished;
    // Keys brought by the caller do not advance the identity's sequence, so it is set afterwards.
    // With a largest key of 57 the next one is 58; an empty table gives 1, since greatest()
    // ignores the null from max(). pg_get_serial_sequence() parses its table argument as an
    // identifier but takes the column literally, hence one is quoted and the other not. The
    // function uses this store, which must outlive the appender.
    if (columns.contains(key))
        finished = [this, table, key, context] {
            // The store's next key comes after the largest brought.
            run(QStringLiteral("SELECT setval(pg_get_serial_sequence($1, $2), greatest(max(%1), 0) + 1, false) FROM %2")
                    .arg(quoted(key), quoted(table)),
                {Value::text(quoted(table)), Value::text(key)}, context, Resend::Never);
        };
    return std::make_unique<PostgresCopyIn>(*connection_, qint16(columns.size()), context, std::move(finished));
}

// Changes one row, provided the expected columns still hold the expected values. Parameters are
// numbered in the order they are bound: with two columns and one expected value, the columns are
// $1 and $2, the key $3 and the expected value $4. There must be exactly one value per column, or
// the numbers shift.
void PostgresStore::update(const QString& table, const QString& keyColumn, qint64 key, const QStringList& columns,
                           const std::vector<Value>& values, const Expected& expected)
{
    if (columns.isEmpty())
        return;
    checkWidths(table, columns, values);
    QStringList sets, unchanged;
    std::vector<Value> bound = values;
    for (qsizetype i = 0; i < columns.size(); ++i)
        sets << QStringLiteral("%1 = $%2").arg(quoted(columns[i])).arg(i + 1);
    bound.push_back(Value::integer(key));
    // The size after the push is the key's parameter number, as these count from 1.
    const size_t keyAt = bound.size();
    for (qsizetype i = 0; i < expected.columns.size(); ++i) {
        bound.push_back(expected.values[size_t(i)]);
        // Unlike =, this comparison holds for two nulls, so an expected null matches a column that
        // is still null.
        unchanged << QStringLiteral(" AND %1 IS NOT DISTINCT FROM $%2").arg(quoted(expected.columns[i])).arg(bound.size());
    }
    const Result r = run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = $%4%5")
                             .arg(quoted(table), sets.join(QStringLiteral(", ")), quoted(keyColumn))
                             .arg(keyAt)
                             .arg(unchanged.join(QString())),
                         bound, QStringLiteral("The row of %1 cannot be updated").arg(table), Resend::Never);
    // No row matched, either because the key is gone or because an expected value differs. The
    // server reports that as success, so it must be checked here.
    if (qstrcmp(libpq().PQcmdTuples(r.r), "0") == 0)
        throw DataError(rowGoneOrChanged(table, keyColumn, key));
}

// Deleting a key that no longer exists passes silently, as the number of rows is not checked.
void PostgresStore::remove(const QString& table, const QString& keyColumn, qint64 key)
{
    run(QStringLiteral("DELETE FROM %1 WHERE %2 = $1").arg(quoted(table), quoted(keyColumn)), {Value::integer(key)},
        QStringLiteral("The row of %1 cannot be deleted").arg(table), Resend::Never);
}

// Uses the simple query protocol, which takes no parameters but allows several statements in one
// text; openSnapshotReaders() relies on that. Rows in the answer are discarded.
void PostgresStore::execute(const QString& sql)
{
    const QByteArray statement = sql.toUtf8();
    PGresult* r = connection_->send([&](PGconn* conn) { return libpq().PQsendQuery(conn, statement.constData()); },
                                    Resend::Never);
    const ExecStatusType status = libpq().PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        connection_->fail(r, {}, Resend::Never);
    libpq().PQclear(r);
}

// Returns the first column of each row as text. A NULL becomes an empty string, and no rows give
// an empty list.
QStringList PostgresStore::textRows(const QString& sql) const
{
    const Result r = run(sql, {}, {}, Resend::OnceWhenLost);
    QStringList rows;
    for (int row = 0; row < libpq().PQntuples(r.r); ++row)
        rows << QString::fromUtf8(libpq().PQgetvalue(r.r, row, 0));
    return rows;
}

// Tries for the lock without waiting. The lock belongs to the transaction and goes when that ends,
// so on true the transaction stays open and the caller must commit or roll back. On false it is
// already rolled back.
bool PostgresStore::tryLockWrites()
{
    execute(QStringLiteral("BEGIN"));
    // The number is "trovel" in ASCII: one lock shared by every program over this database.
    const QStringList got = textRows(QStringLiteral("SELECT pg_try_advisory_xact_lock(128017529154668)"));
    if (got == QStringList{QStringLiteral("t")})
        return true;
    rollback();
    return false;
}

void PostgresStore::rollback() { execute(QStringLiteral("ROLLBACK")); }

// Opens up to `count` further connections that all see the same state of the database. Each reader
// is returned inside its open read-only transaction, which is what keeps the shared snapshot in
// view.
std::vector<std::unique_ptr<Store>> PostgresStore::openSnapshotReaders(size_t count, const Options& options)
{
    Options readOnly = options;
    readOnly.readOnly = true;
    std::vector<std::unique_ptr<Store>> readers;
    // An exported snapshot can be taken over only while the exporting transaction is open, so this
    // one stays open until the last reader has started.
    execute(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    try {
        // Without a row, value(0) gives an empty string, which the pattern below rejects.
        const QString snapshot = textRows(QStringLiteral("SELECT pg_export_snapshot()")).value(0);
        // The server's own name for the snapshot, checked before it is written into the statement that cannot bind it.
        static const QRegularExpression snapshotName(QStringLiteral("^[0-9A-Fa-f-]+$"));
        if (!snapshotName.match(snapshot).hasMatch())
            throw DataError(QStringLiteral("The server named its snapshot '%1'").arg(snapshot));
        for (size_t i = 0; i < count; ++i) {
            try {
                auto reader = std::make_unique<PostgresStore>(path(), readOnly);
                // The snapshot must be set before the transaction's first query and needs at least
                // this isolation level.
                reader->execute(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY; SET TRANSACTION "
                                               "SNAPSHOT '%1'")
                                    .arg(snapshot));
                readers.push_back(std::move(reader));
            } catch (const DataError&) {
                // If not even the first reader opens, the error goes to the outer handler, which
                // ends the exporting transaction before passing it on.
                if (readers.empty())
                    throw;
                break; // the server takes no more connections: the readers so far share the work
            }
        }
    } catch (const DataError&) {
        rollback();
        throw;
    }
    // The readers hold the snapshot themselves by now, so ending the exporting transaction does
    // not affect them.
    execute(QStringLiteral("COMMIT"));
    return readers;
}

std::unique_ptr<ChangeFeed> PostgresStore::openChangeFeed() const { return std::make_unique<PostgresChangeFeed>(*this); }

// The process number on the server's side of this connection, not that of this program; a new
// connection is served by another process.
int PostgresStore::sessionProcess() const { return libpq().PQbackendPID(connection_->handle()); }
