#include "Store.h"

#include "DataError.h"

#include <sqlite3.h>

#include <algorithm>

namespace {
struct StatementGuard {
    sqlite3_stmt* statement;
    ~StatementGuard() { sqlite3_finalize(statement); }
};

QString messageFor(sqlite3* db, int rc, const QString& path)
{
    const QString storeText = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("The database file '%1' is locked by another program: %2").arg(path, storeText);
    case SQLITE_READONLY:
        return QStringLiteral("The database file '%1' is read-only: %2").arg(path, storeText);
    case SQLITE_NOTADB:
        return QStringLiteral("'%1' is not a database: %2").arg(path, storeText);
    case SQLITE_CANTOPEN:
        return QStringLiteral("Cannot open the database file '%1': %2").arg(path, storeText);
    case SQLITE_CORRUPT:
        return QStringLiteral("The database file '%1' is damaged: %2").arg(path, storeText);
    case SQLITE_FULL:
        return QStringLiteral("The disk holding '%1' is full: %2").arg(path, storeText);
    default:
        return storeText;
    }
}
}

Store::Store(const QString& path) : Store(path, Options{}) {}

Store::Store(const QString& path, const Options& options) : path_(path)
{
    const int access = options.readOnly ? SQLITE_OPEN_READONLY
                                        : SQLITE_OPEN_READWRITE | (options.create ? SQLITE_OPEN_CREATE : 0);
    const int flags = access | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = messageFor(db_, rc, path);
        sqlite3_close(db_);
        db_ = nullptr;
        throw DataError(message);
    }
    sqlite3_extended_result_codes(db_, 0);
    // A double-quoted name that matches no column must be an error, never a text literal.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    busyTimeoutMs_ = options.busyTimeoutMs;
    noticeWaits_ = options.noticeWaits;
    sqlite3_busy_handler(db_, &Store::onBusy, this);
    try {
        {
            // Reading the schema makes SQLite look at the file's header: a file that is not a database fails here.
            StatementGuard probe{prepare(QStringLiteral("SELECT count(*) FROM sqlite_schema"))};
            const int step = sqlite3_step(probe.statement);
            if (step != SQLITE_ROW)
                fail(step);
        } // the journal mode cannot change while a statement is open
        if (options.wal && !isReadOnly())
            switchToWal();
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Store::~Store() { sqlite3_close(db_); }

namespace {
std::function<void()>& busyWaitNotice()
{
    static std::function<void()> notice;
    return notice;
}
}

void Store::setBusyWaitNotice(std::function<void()> notice) { busyWaitNotice() = std::move(notice); }

// The busy timeout, told to the program when a wait begins.
int Store::onBusy(void* store, int attempt)
{
    auto* self = static_cast<Store*>(store);
    if (attempt == 0) {
        self->waitedMs_ = 0;
        if (self->noticeWaits_ && busyWaitNotice())
            busyWaitNotice()();
    }
    const int left = self->busyTimeoutMs_ - self->waitedMs_;
    if (left <= 0)
        return 0;
    const int pause = std::min({1 << std::min(attempt, 5), 25, left});
    sqlite3_sleep(pause);
    self->waitedMs_ += pause;
    return 1;
}

void Store::switchToWal()
{
    StatementGuard wal{prepare(QStringLiteral("PRAGMA journal_mode=WAL"))};
    const int rc = sqlite3_step(wal.statement);
    // Another program holds the file locked: it keeps its journal until a later opening, after this one wait.
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return;
    if (rc != SQLITE_ROW)
        fail(rc);
    const QString mode = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(wal.statement, 0)));
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        throw DataError(QStringLiteral("The database file '%1' cannot be switched to the WAL journal; it stays in "
                                       "%2 mode")
                            .arg(path_, mode));
}

QString Store::journalMode() const
{
    StatementGuard s{prepare(QStringLiteral("PRAGMA journal_mode"))};
    const int rc = sqlite3_step(s.statement);
    if (rc != SQLITE_ROW)
        fail(rc);
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.statement, 0)));
}

bool Store::isReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

QString Store::quoted(const QString& identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void Store::fail(int rc, const QString& context) const
{
    const QString message = messageFor(db_, rc, path_);
    throw DataError(context.isEmpty() ? message : context + QStringLiteral(": ") + message);
}

sqlite3_stmt* Store::prepare(const QString& sql) const
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        fail(rc);
    }
    return statement;
}

bool Store::hasTable(const QString& table) const
{
    StatementGuard s{prepare(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?"))};
    bindAll(s.statement, {Value::text(table)});
    return sqlite3_step(s.statement) == SQLITE_ROW;
}

QStringList Store::tableNames() const
{
    StatementGuard s{prepare(QStringLiteral(
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"))};
    QStringList names;
    while (sqlite3_step(s.statement) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.statement, 0)));
    return names;
}

std::vector<StoreColumn> Store::columns(const QString& table) const
{
    StatementGuard def{prepare(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?"))};
    bindAll(def.statement, {Value::text(table)});
    if (sqlite3_step(def.statement) != SQLITE_ROW)
        throw DataError(QStringLiteral("no such table: %1").arg(table));
    const bool autoIncrement = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(def.statement, 0)))
                                   .contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);

    StatementGuard info{prepare(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"))};
    bindAll(info.statement, {Value::text(table)});
    std::vector<StoreColumn> result;
    while (sqlite3_step(info.statement) == SQLITE_ROW) {
        StoreColumn c;
        c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.statement, 0)));
        c.declaredType = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.statement, 1)));
        const bool isKey = sqlite3_column_int(info.statement, 2) == 1;
        const DeclaredKind k = kindFromDeclaredType(c.declaredType, isKey && autoIncrement);
        c.kind = k.kind;
        c.width = k.width;
        c.kindKnown = k.known;
        result.push_back(std::move(c));
    }
    return result;
}

Store::Cursor Store::select(const QString& table, const QStringList& columns) const
{
    QStringList quotedColumns;
    for (const auto& c : columns)
        quotedColumns << quoted(c);
    return Cursor(this, prepare(QStringLiteral("SELECT %1 FROM %2").arg(quotedColumns.join(QStringLiteral(", ")),
                                                                        quoted(table))));
}

qint64 Store::rowCount(const QString& table) const
{
    StatementGuard s{prepare(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)))};
    const int rc = sqlite3_step(s.statement);
    if (rc != SQLITE_ROW)
        fail(rc);
    return sqlite3_column_int64(s.statement, 0);
}

Store::Cursor::Cursor(Cursor&& other) noexcept : store_(other.store_), statement_(other.statement_)
{
    other.statement_ = nullptr;
}

Store::Cursor::~Cursor() { sqlite3_finalize(statement_); }

bool Store::Cursor::next()
{
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    store_->fail(rc);
}

bool Store::Cursor::isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

qint64 Store::Cursor::integer(int column) const { return sqlite3_column_int64(statement_, column); }

double Store::Cursor::real(int column) const { return sqlite3_column_double(statement_, column); }

std::optional<qint64> Store::Cursor::integerOrEmpty(int column) const
{
    // An empty column reads as 0: only then is its type worth asking.
    const qint64 v = sqlite3_column_int64(statement_, column);
    if (v == 0 && isNull(column))
        return std::nullopt;
    return v;
}

std::optional<double> Store::Cursor::realOrEmpty(int column) const
{
    const double v = sqlite3_column_double(statement_, column);
    if (v == 0 && isNull(column))
        return std::nullopt;
    return v;
}

QByteArrayView Store::Cursor::utf8(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QByteArrayView(data, sqlite3_column_bytes(statement_, column));
}

QString Store::Cursor::text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(statement_, column));
}

Value Store::Cursor::value(int column, ColumnKind kind) const
{
    if (isNull(column))
        return {};
    switch (kind) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer: return Value::integer(integer(column));
    case ColumnKind::Money: return Value::money(Money{integer(column)});
    case ColumnKind::DateTime: return Value::dateTime(DateTime{real(column)});
    case ColumnKind::Text: return Value::text(text(column));
    }
    return {};
}

void Store::bindAll(sqlite3_stmt* statement, const std::vector<Value>& values, int first) const
{
    int index = first;
    for (const Value& v : values) {
        int rc = SQLITE_OK;
        if (v.isNull())
            rc = sqlite3_bind_null(statement, index);
        else if (v.isInteger())
            rc = sqlite3_bind_int64(statement, index, v.asInteger());
        else if (v.isMoney())
            rc = sqlite3_bind_int64(statement, index, v.asMoney().units);
        else if (v.isDateTime())
            rc = sqlite3_bind_double(statement, index, v.asDateTime().days);
        else
            rc = sqlite3_bind_text16(statement, index, v.asText().utf16(), int(v.asText().size() * 2),
                                     SQLITE_TRANSIENT);
        if (rc != SQLITE_OK)
            fail(rc);
        ++index;
    }
}

void Store::runWrite(sqlite3_stmt* statement) const
{
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE)
        fail(rc);
}

qint64 Store::insert(const QString& table, const QStringList& columns, const std::vector<Value>& values)
{
    QString sql;
    if (columns.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table));
    } else {
        QStringList names, marks;
        for (const auto& c : columns) {
            names << quoted(c);
            marks << QStringLiteral("?");
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    StatementGuard s{prepare(sql)};
    bindAll(s.statement, values);
    runWrite(s.statement);
    return sqlite3_last_insert_rowid(db_);
}

void Store::update(const QString& table, const QString& keyColumn, qint64 key, const QStringList& columns,
                   const std::vector<Value>& values)
{
    if (columns.isEmpty())
        return;
    QStringList sets;
    for (const auto& c : columns)
        sets << quoted(c) + QStringLiteral(" = ?");
    StatementGuard s{prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                 .arg(quoted(table), sets.join(QStringLiteral(", ")), quoted(keyColumn)))};
    bindAll(s.statement, values);
    bindAll(s.statement, {Value::integer(key)}, int(values.size()) + 1);
    runWrite(s.statement);
    if (sqlite3_changes(db_) == 0)
        throw DataError(QStringLiteral("The row cannot be updated: another program has deleted the row of %1 with %2 = %3")
                            .arg(table, keyColumn)
                            .arg(key));
}

void Store::remove(const QString& table, const QString& keyColumn, qint64 key)
{
    StatementGuard s{prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(table), quoted(keyColumn)))};
    bindAll(s.statement, {Value::integer(key)});
    runWrite(s.statement);
}

void Store::execute(const QString& sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        sqlite3_free(error);
        fail(rc);
    }
}

bool Store::tryLockWrites()
{
    sqlite3_busy_handler(db_, nullptr, nullptr);
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_busy_handler(db_, &Store::onBusy, this);
    return rc == SQLITE_OK;
}

void Store::rollback() { execute(QStringLiteral("ROLLBACK")); }

void Store::backupTo(const QString& destination) const
{
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(destination.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        const QString message = messageFor(target, rc, destination);
        sqlite3_close(target);
        throw DataError(message);
    }
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_, "main");
    if (!backup) {
        const QString message = messageFor(target, sqlite3_errcode(target), destination);
        sqlite3_close(target);
        throw DataError(message);
    }
    // Pages are copied in steps so that others can write in between; a file that stays locked ends the copy.
    int waits = 0;
    do {
        rc = sqlite3_backup_step(backup, 256);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (++waits > 100)
                break;
            sqlite3_sleep(50);
        }
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    const int finalRc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    const bool sourceLocked = finalRc == SQLITE_BUSY || finalRc == SQLITE_LOCKED;
    const QString message = finalRc == SQLITE_OK ? QString()
                            : sourceLocked       ? messageFor(nullptr, finalRc, path_)
                                                 : messageFor(target, finalRc, destination);
    sqlite3_close(target);
    if (finalRc != SQLITE_OK)
        throw DataError(message);
}
