#include "PostgresStore.h"

#include "DataError.h"
#include "PostgresChangeFeed.h"

#include <libpq-fe.h>

#include <QRegularExpression>
#include <QtEndian>
#include <bit>
#include <cstring>
#include <deque>
#include <poll.h>
#include <string>

namespace {
// The server's type numbers of the values the store sends and reads.
enum TypeOid : Oid { Int2 = 21, Int4 = 23, Int8 = 20, Float4 = 700, Float8 = 701 };

// The number of characters, as the server counts them: code points.
qsizetype characters(const QString& text)
{
    qsizetype count = text.size();
    for (const QChar c : text)
        count -= c.isLowSurrogate() ? 1 : 0;
    return count;
}

QString fromServer(const char* text) { return QString::fromUtf8(text).trimmed(); }

// libpq's own message without the hints it indents below it: the line that says what failed.
QString connectionError(const PGconn* conn) { return fromServer(PQerrorMessage(conn)).section(QLatin1Char('\n'), 0, 0); }

const char* const readOnlySession = "SET default_transaction_read_only = on";
}

struct PostgresStore::Result {
    explicit Result(PGresult* result) : r(result) {}
    Result(Result&& other) noexcept : r(std::exchange(other.r, nullptr)) {}
    ~Result() { PQclear(r); }
    PGresult* r;
};

// Cells in the server's binary form, decoded as the store's kinds ask; another type is read from its text.
class PostgresStore::BinaryCells : public CursorSource {
public:
    explicit BinaryCells(std::vector<Oid> types) : types_(std::move(types)), cells_(types_.size()) {}

    bool isNull(int column) const override { return cells_[size_t(column)].length < 0; }

    qint64 integer(int column) const override
    {
        const Cell& c = cells_[size_t(column)];
        if (c.length < 0)
            return 0;
        switch (types_[size_t(column)]) {
        case Int8: return qFromBigEndian<qint64>(c.data);
        case Int4: return qFromBigEndian<qint32>(c.data);
        case Int2: return qFromBigEndian<qint16>(c.data);
        case Float8:
        case Float4: return qint64(real(column));
        default: return QByteArrayView(c.data, c.length).trimmed().toLongLong();
        }
    }

    double real(int column) const override
    {
        const Cell& c = cells_[size_t(column)];
        if (c.length < 0)
            return 0;
        switch (types_[size_t(column)]) {
        case Float8: return std::bit_cast<double>(qFromBigEndian<quint64>(c.data));
        case Float4: return std::bit_cast<float>(qFromBigEndian<quint32>(c.data));
        case Int8:
        case Int4:
        case Int2: return double(integer(column));
        default: return QByteArrayView(c.data, c.length).trimmed().toDouble();
        }
    }

    std::optional<qint64> integerOrEmpty(int column) const override
    {
        if (isNull(column))
            return std::nullopt;
        return integer(column);
    }

    std::optional<double> realOrEmpty(int column) const override
    {
        if (isNull(column))
            return std::nullopt;
        return real(column);
    }

    QByteArrayView utf8(int column) const override
    {
        const Cell& c = cells_[size_t(column)];
        if (c.length < 0)
            return {};
        switch (types_[size_t(column)]) {
        case Int8:
        case Int4:
        case Int2: return scratch_ = QByteArray::number(integer(column));
        case Float8:
        case Float4: return scratch_ = QByteArray::number(real(column), 'g', 17);
        default: return QByteArrayView(c.data, c.length);
        }
    }

protected:
    struct Cell {
        const char* data = nullptr;
        qint32 length = -1;
    };

    std::vector<Oid> types_;
    std::vector<Cell> cells_;

private:
    mutable QByteArray scratch_;
};

// The rows of one query's result, held whole.
class PostgresStore::ResultRows final : public BinaryCells {
public:
    ResultRows(Result result, std::vector<Oid> types) : BinaryCells(std::move(types)), result_(std::move(result)) {}

    bool next() override
    {
        if (++row_ >= PQntuples(result_.r))
            return false;
        for (size_t c = 0; c < cells_.size(); ++c) {
            cells_[c].data = PQgetvalue(result_.r, row_, int(c));
            cells_[c].length = PQgetisnull(result_.r, row_, int(c)) ? -1 : PQgetlength(result_.r, row_, int(c));
        }
        return true;
    }

private:
    Result result_;
    int row_ = -1;
};

// A table streamed by COPY ... TO STDOUT in binary: one message per row, parsed in place. The copy starts at the
// first step; when the store is asked for anything else meanwhile, the rows still to come are read into memory.
class PostgresStore::Rows final : public BinaryCells {
public:
    Rows(const PostgresStore* store, QByteArray copySql, std::vector<Oid> types)
        : BinaryCells(std::move(types)), store_(store), sql_(std::move(copySql))
    {
    }
    ~Rows() override
    {
        if (state_ == State::Streaming) {
            char* data = nullptr;
            while (PQgetCopyData(store_->conn_, &data, 0) > 0)
                PQfreemem(data);
            while (PGresult* r = PQgetResult(store_->conn_))
                PQclear(r);
            store_->streaming_ = nullptr;
        }
        for (const Message& m : buffered_)
            PQfreemem(m.data);
        PQfreemem(current_.data);
    }

    bool next() override
    {
        if (state_ == State::NotStarted)
            start();
        for (;;) {
            PQfreemem(std::exchange(current_.data, nullptr));
            current_ = fetch();
            if (!current_.data)
                return false;
            const char* p = current_.data;
            const char* const end = p + current_.size;
            if (!headerRead_) {
                // Signature (11 bytes), flags, then the length of a header extension to skip.
                if (end - p < 19)
                    malformed();
                const quint32 extension = qFromBigEndian<quint32>(p + 15);
                p += 19;
                if (quint32(end - p) < extension)
                    malformed();
                p += extension;
                headerRead_ = true;
                if (p == end)
                    continue;
            }
            if (end - p < 2)
                malformed();
            const qint16 count = qFromBigEndian<qint16>(p);
            p += 2;
            if (count == -1)
                continue; // the trailer; the copy ends with the next fetch
            if (size_t(count) != cells_.size())
                malformed();
            for (Cell& cell : cells_) {
                if (end - p < 4)
                    malformed();
                cell.length = qFromBigEndian<qint32>(p);
                p += 4;
                cell.data = p;
                if (cell.length > 0) {
                    if (end - p < cell.length)
                        malformed();
                    p += cell.length;
                }
            }
            return true;
        }
    }

    // Reads the rows still to come into memory, so that the connection is free for other commands.
    void bufferRest()
    {
        while (state_ == State::Streaming)
            if (const Message m = receive(); m.data)
                buffered_.push_back(m);
    }

private:
    struct Message {
        char* data = nullptr;
        int size = 0;
    };
    enum class State { NotStarted, Streaming, Ended };

    void start()
    {
        PGresult* r = store_->send([this] { return PQexec(store_->conn_, sql_.constData()); }, Resend::OnceWhenLost);
        if (PQresultStatus(r) != PGRES_COPY_OUT) {
            state_ = State::Ended;
            store_->fail(r, {});
        }
        PQclear(r);
        state_ = State::Streaming;
        store_->streaming_ = this;
    }

    Message fetch()
    {
        if (!buffered_.empty()) {
            const Message m = buffered_.front();
            buffered_.pop_front();
            return m;
        }
        return state_ == State::Streaming ? receive() : Message{};
    }

    // The next row's message from the server; none once the copy has ended, after which its outcome is checked.
    Message receive()
    {
        Message m;
        m.size = PQgetCopyData(store_->conn_, &m.data, 0);
        if (m.size > 0)
            return m;
        state_ = State::Ended;
        store_->streaming_ = nullptr;
        PGresult* failed = store_->endOfCopy();
        if (failed || m.size == -2)
            store_->fail(failed, QStringLiteral("Reading the rows failed"));
        return {};
    }

    [[noreturn]] static void malformed() { throw DataError(QStringLiteral("The database server sent a malformed row")); }

    const PostgresStore* store_;
    QByteArray sql_;
    std::deque<Message> buffered_;
    Message current_;
    State state_ = State::NotStarted;
    bool headerRead_ = false;
};

bool PostgresStore::isConnectionString(const QString& dataSource)
{
    static const QRegularExpression keyValue(QStringLiteral("^\\s*[A-Za-z_]+\\s*="));
    return dataSource.startsWith(QLatin1String("postgresql://")) || dataSource.startsWith(QLatin1String("postgres://")) ||
           keyValue.match(dataSource).hasMatch();
}

PostgresStore::PostgresStore(const QString& dataSource, const Options& options)
    : Store(dataSource), readOnly_(options.readOnly)
{
    const QByteArray source = dataSource.toUtf8();
    char* error = nullptr;
    PQconninfoOption* parsed = PQconninfoParse(source.constData(), &error);
    if (!parsed) {
        const QString why = error ? fromServer(error) : QString();
        PQfreemem(error);
        throw DataError(QStringLiteral("The database server's data source cannot be read: %1").arg(why));
    }
    bool carriesPassword = false;
    for (const PQconninfoOption* o = parsed; o->keyword; ++o)
        carriesPassword = carriesPassword || (std::strcmp(o->keyword, "password") == 0 && o->val && *o->val);
    PQconninfoFree(parsed);
    if (carriesPassword)
        throw DataError(QStringLiteral("The data source holds a password; give it in ~/.pgpass or PGPASSWORD instead"));

    const char* const keywords[] = {"dbname", "client_encoding", "fallback_application_name", nullptr};
    const char* const values[] = {source.constData(), "UTF8", "trovel", nullptr};
    conn_ = PQconnectdbParams(keywords, values, 1);
    const QString database = fromServer(PQdb(conn_));
    const QString host = fromServer(PQhost(conn_));
    const QString user = fromServer(PQuser(conn_));
    server_ = QStringLiteral("the database '%1' on the server '%2'").arg(database, host);
    if (PQstatus(conn_) != CONNECTION_OK) {
        const QString why = connectionError(conn_);
        QString message;
        if (PQconnectionNeedsPassword(conn_))
            message = QStringLiteral("The server '%1' asks a password of the user '%2'; give it in ~/.pgpass or "
                                     "PGPASSWORD")
                          .arg(host, user);
        else if (why.contains(QLatin1String("authentication failed")) || why.contains(QLatin1String("pg_hba.conf")))
            message = QStringLiteral("The server '%1' refused the login of the user '%2': %3").arg(host, user, why);
        else
            message = QStringLiteral("Cannot connect to %1: %2").arg(server_, why);
        PQfinish(conn_);
        conn_ = nullptr;
        throw DataError(message);
    }
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    if (readOnly_)
        execute(QString::fromLatin1(readOnlySession));
}

PGresult* PostgresStore::endOfCopy() const
{
    PGresult* failed = nullptr;
    while (PGresult* r = PQgetResult(conn_)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && !failed)
            failed = r;
        else
            PQclear(r);
    }
    return failed;
}

PostgresStore::~PostgresStore() { PQfinish(conn_); }

void PostgresStore::fail(PGresult* result, const QString& context, Resend resend) const
{
    QString message;
    if (result && PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY))
        message = fromServer(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    else
        message = connectionError(conn_);
    PQclear(result);
    if (PQstatus(conn_) == CONNECTION_BAD) {
        message = QStringLiteral("The connection to %1 is lost: %2").arg(server_, message);
        if (resend == Resend::Never)
            message += QStringLiteral(" (whether the server made the change is not known)");
    }
    throw DataError(context.isEmpty() ? message : context + QStringLiteral(": ") + message);
}

void PostgresStore::finishStreaming() const
{
    if (streaming_)
        streaming_->bufferRest();
}

void PostgresStore::reconnectIfLost() const
{
    if (PQstatus(conn_) == CONNECTION_OK) {
        transactionOpen_ = PQtransactionStatus(conn_) != PQTRANS_IDLE;
        // A server that stopped while the store was idle has said why and closed the connection; libpq sees the close
        // only on a read after the one that took the message.
        constexpr int enoughReads = 8;
        pollfd socket{PQsocket(conn_), POLLIN, 0};
        for (int i = 0; i < enoughReads && PQstatus(conn_) == CONNECTION_OK && ::poll(&socket, 1, 0) > 0; ++i)
            PQconsumeInput(conn_);
        if (PQstatus(conn_) == CONNECTION_OK)
            return;
    }
    if (std::exchange(transactionOpen_, false))
        throw DataError(QStringLiteral("The connection to %1 is lost, and the transaction open on it with it: %2")
                            .arg(server_, connectionError(conn_)));
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK)
        throw DataError(QStringLiteral("The connection to %1 is lost and cannot be made again: %2")
                            .arg(server_, connectionError(conn_)));
    if (readOnly_) {
        PGresult* r = PQexec(conn_, readOnlySession);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            fail(r, {});
        PQclear(r);
    }
}

PGresult* PostgresStore::send(const std::function<PGresult*()>& command, Resend resend) const
{
    finishStreaming();
    reconnectIfLost();
    PGresult* result = command();
    if (resend == Resend::OnceWhenLost && PQresultStatus(result) == PGRES_FATAL_ERROR &&
        PQstatus(conn_) == CONNECTION_BAD && !transactionOpen_) {
        PQclear(result);
        reconnectIfLost();
        result = command();
    }
    return result;
}

PostgresStore::Result PostgresStore::run(const QString& sql, const std::vector<Value>& values,
                                         const QString& context, Resend resend, Results results) const
{
    const size_t n = values.size();
    std::vector<QByteArray> data(n);
    std::vector<const char*> pointers(n, nullptr);
    std::vector<int> lengths(n, 0), formats(n, 0);
    std::vector<Oid> types(n, 0);
    auto binary = [&](size_t i, Oid type, quint64 bits) {
        data[i].resize(8);
        qToBigEndian(bits, data[i].data());
        types[i] = type;
        formats[i] = 1;
        lengths[i] = 8;
    };
    for (size_t i = 0; i < n; ++i) {
        const Value& v = values[i];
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
        pointers[i] = data[i].constData();
    }
    const QByteArray statement = sql.toUtf8();
    Result result(send(
        [&] {
            return PQexecParams(conn_, statement.constData(), int(n), types.data(), pointers.data(), lengths.data(),
                                formats.data(), results == Results::Binary ? 1 : 0);
        },
        resend));
    const ExecStatusType status = PQresultStatus(result.r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(std::exchange(result.r, nullptr), context, resend);
    return result;
}

QString PostgresStore::declaredType(ColumnKind kind, int width)
{
    switch (kind) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer: return QStringLiteral("bigint");
    case ColumnKind::Text: return width > 0 ? QStringLiteral("character varying(%1)").arg(width) : QStringLiteral("text");
    case ColumnKind::Money: return QStringLiteral("money_units");
    case ColumnKind::DateTime: return QStringLiteral("day_count");
    }
    return {};
}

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
    if (const auto m = varchar.match(declared); m.hasMatch())
        return {ColumnKind::Text, m.captured(1).toInt(), true};
    return {};
}

bool PostgresStore::hasTable(const QString& table) const
{
    return PQntuples(run(QStringLiteral("SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = "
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
    for (int row = 0; row < PQntuples(r.r); ++row)
        names << QString::fromUtf8(PQgetvalue(r.r, row, 0));
    return names;
}

std::vector<StoreColumn> PostgresStore::columns(const QString& table) const
{
    const Result r = run(QStringLiteral("SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attidentity <> '' "
                                        "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = "
                                        "a.attrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE "
                                        "n.nspname = current_schema() AND c.relname = $1 AND c.relkind IN ('r', 'p') "
                                        "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
                         {Value::text(table)}, {}, Resend::OnceWhenLost);
    if (PQntuples(r.r) == 0)
        throw DataError(QStringLiteral("no such table: %1").arg(table));
    std::vector<StoreColumn> result;
    for (int row = 0; row < PQntuples(r.r); ++row) {
        StoreColumn c;
        c.name = QString::fromUtf8(PQgetvalue(r.r, row, 0));
        c.declaredType = QString::fromUtf8(PQgetvalue(r.r, row, 1));
        const DeclaredKind k = kindFromDeclaredType(c.declaredType, *PQgetvalue(r.r, row, 2) == 't');
        c.kind = k.kind;
        c.width = k.width;
        c.kindKnown = k.known;
        result.push_back(std::move(c));
    }
    return result;
}

QString PostgresStore::keyColumn(const QString& table) const
{
    if (const auto it = keyColumns_.find(table); it != keyColumns_.end())
        return it->second;
    for (const StoreColumn& c : columns(table))
        if (c.kind == ColumnKind::AutoKey)
            return keyColumns_[table] = c.name;
    throw DataError(QStringLiteral("The table %1 has no identity key column").arg(table));
}

Store::Cursor PostgresStore::select(const QString& table, const QStringList& columns) const
{
    const QString query = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                              .arg(quotedList(columns), quoted(table), quoted(keyColumn(table)));
    // Asking for no rows names a missing table or column now and tells the types the copy will send.
    const Result described = run(query + QStringLiteral(" LIMIT 0"), {}, {}, Resend::OnceWhenLost);
    std::vector<Oid> types;
    for (int c = 0; c < PQnfields(described.r); ++c)
        types.push_back(PQftype(described.r, c));
    return Cursor(std::make_unique<Rows>(
        this, QStringLiteral("COPY (%1) TO STDOUT (FORMAT binary)").arg(query).toUtf8(), std::move(types)));
}

Store::Cursor PostgresStore::selectRow(const QString& table, const QStringList& columns, qint64 key) const
{
    Result r = run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = $1")
                       .arg(quotedList(columns), quoted(table), quoted(keyColumn(table))),
                   {Value::integer(key)}, {}, Resend::OnceWhenLost, Results::Binary);
    std::vector<Oid> types;
    for (int c = 0; c < PQnfields(r.r); ++c)
        types.push_back(PQftype(r.r, c));
    return Cursor(std::make_unique<ResultRows>(std::move(r), std::move(types)));
}

qint64 PostgresStore::rowCount(const QString& table) const
{
    const Result r = run(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)), {}, {}, Resend::OnceWhenLost);
    return QByteArray(PQgetvalue(r.r, 0, 0)).toLongLong();
}

qint64 PostgresStore::countRows(const QString& table, const QString& column, const Value& value, qint64 atMost) const
{
    const Result r = run(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 = $1 LIMIT $2) AS found")
                             .arg(quoted(table), quoted(column)),
                         {value, Value::integer(atMost)}, {}, Resend::OnceWhenLost);
    return QByteArray(PQgetvalue(r.r, 0, 0)).toLongLong();
}

qint64 PostgresStore::expectedRowCount(const QString& table) const
{
    // The planner's reckoning: the rows per page its statistics saw, times the pages the table has now.
    const Result r = run(QStringLiteral("SELECT CASE WHEN c.reltuples >= 0 AND c.relpages > 0 THEN (c.reltuples / "
                                        "c.relpages * (pg_relation_size(c.oid) / current_setting('block_size')::int))"
                                        "::bigint END FROM pg_catalog.pg_class c WHERE c.oid = $1::regclass"),
                         {Value::text(quoted(table))}, {}, Resend::OnceWhenLost);
    if (PQntuples(r.r) == 1 && !PQgetisnull(r.r, 0, 0))
        return QByteArray(PQgetvalue(r.r, 0, 0)).toLongLong();
    return rowCount(table); // a table without statistics yet is counted
}

void PostgresStore::checkWidths(const QString& table, const QStringList& columns, const std::vector<Value>& values) const
{
    auto it = widthColumns_.find(table);
    if (it == widthColumns_.end())
        it = widthColumns_.emplace(table, this->columns(table)).first;
    for (qsizetype i = 0; i < columns.size() && size_t(i) < values.size(); ++i) {
        if (!values[size_t(i)].isText())
            continue;
        for (const StoreColumn& c : it->second)
            if (c.name == columns[i] && c.width > 0 && characters(values[size_t(i)].asText()) > c.width)
                throw DataError(QStringLiteral("The row cannot be stored in %1: %2 holds at most %3 characters")
                                    .arg(table, c.name)
                                    .arg(c.width));
    }
}

qint64 PostgresStore::insert(const QString& table, const QStringList& columns, const std::vector<Value>& values)
{
    checkWidths(table, columns, values);
    QString sql;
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
    const Result r = run(sql + QStringLiteral(" RETURNING %1").arg(quoted(keyColumn(table))), values,
                         QStringLiteral("The row cannot be added to %1").arg(table), Resend::Never);
    return QByteArray(PQgetvalue(r.r, 0, 0)).toLongLong();
}

// Rows sent as one binary COPY in chunks; the server checks each value against its column as it reads it.
class PostgresStore::Appender final : public RowAppender {
public:
    Appender(PostgresStore* store, const QString& table, const QStringList& columns)
        : store_(store), table_(table), fields_(qint16(columns.size())),
          context_(QStringLiteral("The rows cannot be added to %1").arg(table))
    {
        key_ = store->keyColumn(table);
        bringsKey_ = columns.contains(key_);
        QStringList names;
        for (const QString& c : columns)
            names << quoted(c);
        store->execute(QStringLiteral("SET trovel.quiet = 'on'"));
        PGresult* r = PQexec(store->conn_, QStringLiteral("COPY %1 (%2) FROM STDIN (FORMAT binary)")
                                               .arg(quoted(table), names.join(QStringLiteral(", ")))
                                               .toUtf8()
                                               .constData());
        if (PQresultStatus(r) != PGRES_COPY_IN)
            store->fail(r, context_);
        PQclear(r);
        open_ = true;
        buffer_.reserve(chunkBytes + 4096);
        // Signature, flags, no header extension.
        buffer_.append("PGCOPY\n\377\r\n\0", 11);
        append<qint32>(0);
        append<qint32>(0);
    }
    ~Appender() override
    {
        if (!open_)
            return;
        PQputCopyEnd(store_->conn_, "the rows were abandoned");
        while (PGresult* r = PQgetResult(store_->conn_))
            PQclear(r);
    }

    RowAppender& integer(qint64 value) override
    {
        field(8);
        append<qint64>(value);
        return *this;
    }
    RowAppender& real(double value) override
    {
        field(8);
        append<quint64>(std::bit_cast<quint64>(value));
        return *this;
    }
    RowAppender& text(QByteArrayView utf8) override
    {
        field(qint32(utf8.size()));
        buffer_.append(utf8.data(), size_t(utf8.size()));
        return *this;
    }
    RowAppender& null() override
    {
        field(-1);
        return *this;
    }
    void endRow() override
    {
        if (given_ != fields_)
            throw DataError(
                QStringLiteral("%1: a row was given %2 values for %3 columns").arg(context_).arg(given_).arg(fields_));
        given_ = 0;
        if (buffer_.size() >= chunkBytes)
            send();
    }
    void finish() override
    {
        append<qint16>(-1);
        send();
        open_ = false;
        if (PQputCopyEnd(store_->conn_, nullptr) != 1)
            store_->fail(nullptr, context_);
        PGresult* failed = store_->endOfCopy();
        if (failed) {
            // The server names the row and the column it refused there.
            const char* where = PQresultErrorField(failed, PG_DIAG_CONTEXT);
            store_->fail(failed, where ? QStringLiteral("%1 (%2)").arg(context_, fromServer(where)) : context_);
        }
        if (bringsKey_)
            store_->run(QStringLiteral("SELECT setval(pg_get_serial_sequence($1, $2), greatest(max(%1), 0) + 1, false) "
                                       "FROM %2")
                            .arg(quoted(key_), quoted(table_)),
                        {Value::text(quoted(table_)), Value::text(key_)}, context_, Resend::Never);
    }

private:
    static constexpr size_t chunkBytes = 256 * 1024;

    template <typename T> void append(T value)
    {
        char bytes[sizeof(T)];
        qToBigEndian(value, bytes);
        buffer_.append(bytes, sizeof(T));
    }
    void field(qint32 length)
    {
        if (given_++ == 0)
            append<qint16>(fields_);
        append<qint32>(length);
    }
    void send()
    {
        if (PQputCopyData(store_->conn_, buffer_.data(), int(buffer_.size())) != 1)
            store_->fail(nullptr, context_);
        buffer_.clear();
    }

    PostgresStore* store_;
    QString table_;
    QString key_;
    bool bringsKey_ = false;
    qint16 fields_;
    qint16 given_ = 0;
    QString context_;
    std::string buffer_;
    bool open_ = false;
};

std::unique_ptr<Store::RowAppender> PostgresStore::appendRows(const QString& table, const QStringList& columns)
{
    return std::make_unique<Appender>(this, table, columns);
}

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
    const size_t keyAt = bound.size();
    for (qsizetype i = 0; i < expected.columns.size(); ++i) {
        bound.push_back(expected.values[size_t(i)]);
        unchanged << QStringLiteral(" AND %1 IS NOT DISTINCT FROM $%2").arg(quoted(expected.columns[i])).arg(bound.size());
    }
    const Result r = run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = $%4%5")
                             .arg(quoted(table), sets.join(QStringLiteral(", ")), quoted(keyColumn))
                             .arg(keyAt)
                             .arg(unchanged.join(QString())),
                         bound, QStringLiteral("The row of %1 cannot be updated").arg(table), Resend::Never);
    if (qstrcmp(PQcmdTuples(r.r), "0") == 0)
        throw DataError(rowGoneOrChanged(table, keyColumn, key));
}

void PostgresStore::remove(const QString& table, const QString& keyColumn, qint64 key)
{
    run(QStringLiteral("DELETE FROM %1 WHERE %2 = $1").arg(quoted(table), quoted(keyColumn)), {Value::integer(key)},
        QStringLiteral("The row of %1 cannot be deleted").arg(table), Resend::Never);
}

void PostgresStore::execute(const QString& sql)
{
    const QByteArray statement = sql.toUtf8();
    PGresult* r = send([&] { return PQexec(conn_, statement.constData()); }, Resend::Never);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(r, {}, Resend::Never);
    PQclear(r);
}

QStringList PostgresStore::textRows(const QString& sql) const
{
    const Result r = run(sql, {}, {}, Resend::OnceWhenLost);
    QStringList rows;
    for (int row = 0; row < PQntuples(r.r); ++row)
        rows << QString::fromUtf8(PQgetvalue(r.r, row, 0));
    return rows;
}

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

std::vector<std::unique_ptr<Store>> PostgresStore::openSnapshotReaders(size_t count, const Options& options)
{
    Options readOnly = options;
    readOnly.readOnly = true;
    std::vector<std::unique_ptr<Store>> readers;
    execute(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    try {
        const QString snapshot = textRows(QStringLiteral("SELECT pg_export_snapshot()")).value(0);
        // The server's own name for the snapshot, checked before it is written into the statement that cannot bind it.
        static const QRegularExpression snapshotName(QStringLiteral("^[0-9A-Fa-f-]+$"));
        if (!snapshotName.match(snapshot).hasMatch())
            throw DataError(QStringLiteral("The server named its snapshot '%1'").arg(snapshot));
        for (size_t i = 0; i < count; ++i) {
            try {
                auto reader = std::make_unique<PostgresStore>(path(), readOnly);
                reader->execute(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY; SET TRANSACTION "
                                               "SNAPSHOT '%1'")
                                    .arg(snapshot));
                readers.push_back(std::move(reader));
            } catch (const DataError&) {
                if (readers.empty())
                    throw;
                break; // the server takes no more connections: the readers so far share the work
            }
        }
    } catch (const DataError&) {
        rollback();
        throw;
    }
    execute(QStringLiteral("COMMIT"));
    return readers;
}

std::unique_ptr<ChangeFeed> PostgresStore::openChangeFeed() const { return std::make_unique<PostgresChangeFeed>(*this); }

int PostgresStore::sessionProcess() const { return conn_ ? PQbackendPID(conn_) : 0; }
