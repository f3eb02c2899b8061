/*
 * Serves the Store interface from one SQLite connection, db_, which the constructor opens,
 * configures and probes before anything else may use it. Statements come from prepare() and take
 * their values through bindAll(). Short-lived ones are finalized by StatementGuard, while cursors
 * and row appenders own theirs and point back to the store, so they must be destroyed before it.
 * Failures pass through messageFor() and reach the caller as DataError. Snapshot readers and
 * backups open further connections of their own, yet both start from db_: the first borrow its
 * write lock, the second copy from it.
 */
#include "SqliteStore.h"

#include "DataError.h"
#include "MaskedSecrets.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <algorithm>

namespace {
// Finalizes its statement on every way out of a scope, exceptions included. Null is allowed, since
// sqlite3_finalize ignores it. Never copy a guard: both copies would finalize the same statement.
struct StatementGuard {
    sqlite3_stmt* statement;
    ~StatementGuard() { sqlite3_finalize(statement); }
};

// With a connection, the text is that of its latest failed call, so this must run before another
// call on it and before it is closed. With null, SQLite's general text for the code is used.
QString messageFor(sqlite3* db, int rc, const QString& dataSource)
{
    // A server's data source mistyped into a file's path may hold its password.
    const QString path = maskedSecrets(dataSource);
    const QString storeText = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff gives 5, SQLITE_BUSY.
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

// Inside single quotes a POSIX shell takes everything literally but the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
QString shellQuoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1String("'"), QLatin1String("'\\''")) + QLatin1Char('\'');
}

// Opening found no database at the path. A folder is named as one, whatever SQLite said of it. When nothing is there
// at all, the message says too how the shop's database is made, since the program never makes one itself; where a
// file or folder stands, trovel-db init would refuse it, so no such line.
QString openingMessage(sqlite3* db, int rc, const QString& path, const Store::Options& options)
{
    const QFileInfo found(path);
    if (found.isDir())
        return QStringLiteral("'%1' is a folder, not a database file").arg(maskedSecrets(path));
    const QString message = messageFor(db, rc, path);
    // A caller that asked for creation already tried to make the file, so advice to make one would
    // not help.
    if (options.file.create || (rc & 0xff) != SQLITE_CANTOPEN || found.exists())
        return message;
    return message +
           QStringLiteral("\nA new database file is made with: trovel-db init %1").arg(shellQuoted(maskedSecrets(path)));
}
}

SqliteStore::SqliteStore(const QString& path) : SqliteStore(path, Options{}) {}

// The destructor does not run for a constructor that throws, so each failing path here closes db_
// itself. The order matters: the busy handler must be in place before the probe and the journal
// switch, as both may meet a lock.
SqliteStore::SqliteStore(const QString& path, const Options& options) : Store(path)
{
    // Read-only wins over create. SQLite may also open a write-protected file read-only though
    // read-write was asked, which is why later code asks isReadOnly() and not the options.
    const int access = options.readOnly ? SQLITE_OPEN_READONLY
                                        : SQLITE_OPEN_READWRITE | (options.file.create ? SQLITE_OPEN_CREATE : 0);
    // NOMUTEX leaves out SQLite's own locking of the connection, so one store must not be used by
    // two threads at once.
    const int flags = access | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open normally still yields a handle. It carries the error text and has to be
        // closed, so the message is built first.
        const QString message = openingMessage(db_, rc, path, options);
        sqlite3_close(db_);
        db_ = nullptr;
        throw DataError(message);
    }
    // Keeps results to primary codes, so that plain comparisons such as rc == SQLITE_BUSY match
    // every variant of an error.
    sqlite3_extended_result_codes(db_, 0);
    // A double-quoted name that matches no column must be an error, never a text literal.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    busyTimeoutMs_ = options.file.busyTimeoutMs;
    noticeWaits_ = options.file.noticeWaits;
    // SQLite keeps this pointer for the life of the connection, so the store must stay at one
    // address.
    sqlite3_busy_handler(db_, &SqliteStore::onBusy, this);
    try {
        {
            // Reading the schema makes SQLite look at the file's header: a file that is not a database fails here.
            StatementGuard probe{nullptr};
            // Called directly and not through prepare(), whose errors would lack the wording
            // openingMessage() has for a folder or an absent file.
            int rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_schema", -1, &probe.statement, nullptr);
            if (rc == SQLITE_OK)
                if (const int step = sqlite3_step(probe.statement); step != SQLITE_ROW)
                    rc = step;
            if (rc != SQLITE_OK)
                throw DataError(openingMessage(db_, rc, path, options));
        } // the journal mode cannot change while a statement is open
        if (options.file.wal && !isReadOnly())
            switchToWal();
    } catch (...) {
        // The guards inside the try block have finalized their statements by now; sqlite3_close
        // refuses a connection that still has some.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

// Closing rolls back a transaction still open. A live cursor or appender would make the close fail
// and keep the connection open.
SqliteStore::~SqliteStore() { sqlite3_close(db_); }

// The busy timeout, told to the program when a wait begins.
int SqliteStore::onBusy(void* store, int attempt)
{
    auto* self = static_cast<SqliteStore*>(store);
    // SQLite counts attempts from 0 for each new wait, so the budget starts afresh and the notice
    // goes out once per wait, even with a timeout of 0.
    if (attempt == 0) {
        self->waitedMs_ = 0;
        if (self->noticeWaits_)
            noticeWait();
    }
    // The sum counts the pauses asked for, not the time measured. Returning 0 makes SQLite give up
    // and hand SQLITE_BUSY to the call that met the lock.
    const int left = self->busyTimeoutMs_ - self->waitedMs_;
    if (left <= 0)
        return 0;
    // Pauses double up to a ceiling of 25 ms and never overrun the budget. With a timeout of 100
    // they are 1, 2, 4, 8, 16, 25, 25 and a last 19. Capping the shift at 5 keeps it from
    // overflowing on long waits.
    const int pause = std::min({1 << std::min(attempt, 5), 25, left});
    sqlite3_sleep(pause);
    self->waitedMs_ += pause;
    return 1;
}

void SqliteStore::switchToWal()
{
    StatementGuard wal{prepare(QStringLiteral("PRAGMA journal_mode=WAL"))};
    const int rc = sqlite3_step(wal.statement);
    // Another program holds the file locked: it keeps its journal until a later opening, after this one wait.
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return;
    if (rc != SQLITE_ROW)
        fail(rc);
    // A refused switch is no error to SQLite: it returns a row with the old mode, such as
    // "delete".
    const QString mode = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(wal.statement, 0)));
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        throw DataError(QStringLiteral("The database file '%1' cannot be switched to the WAL journal; it stays in "
                                       "%2 mode")
                            .arg(path(), mode));
}

QString SqliteStore::journalMode() const
{
    StatementGuard s{prepare(QStringLiteral("PRAGMA journal_mode"))};
    const int rc = sqlite3_step(s.statement);
    if (rc != SQLITE_ROW)
        fail(rc);
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.statement, 0)));
}

// SQLite answers 1 for read-only, 0 for writable and -1 for an unknown database name, hence the
// comparison with 1.
bool SqliteStore::isReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

// Always throws. Call it straight after the failing SQLite call, because messageFor() reads the
// connection's latest error. A context is put in front, as in "The rows cannot be added to X:
// ...".
void SqliteStore::fail(int rc, const QString& context) const
{
    const QString message = messageFor(db_, rc, path());
    throw DataError(context.isEmpty() ? message : context + QStringLiteral(": ") + message);
}

// The caller owns the statement returned and must finalize it. Only the first statement of the
// text is compiled; scripts of several belong in execute().
sqlite3_stmt* SqliteStore::prepare(const QString& sql) const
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

// Views do not count, and the name is compared exactly, case included.
bool SqliteStore::hasTable(const QString& table) const
{
    StatementGuard s{prepare(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?"))};
    bindAll(s.statement, {Value::text(table)});
    return sqlite3_step(s.statement) == SQLITE_ROW;
}

QStringList SqliteStore::tableNames() const
{
    // Names beginning with sqlite_ belong to SQLite itself, such as the sqlite_sequence table that
    // AUTOINCREMENT brings with it.
    StatementGuard s{prepare(QStringLiteral(
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"))};
    QStringList names;
    while (sqlite3_step(s.statement) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.statement, 0)));
    return names;
}

std::vector<StoreColumn> SqliteStore::columns(const QString& table) const
{
    // The table's column listing does not tell of AUTOINCREMENT, so the stored CREATE text is
    // searched for the word, in either case.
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
        // pk is the column's place in the primary key, counted from 1, and 0 outside it. SQLite
        // allows AUTOINCREMENT only on a single INTEGER PRIMARY KEY, so the word found above can
        // only concern this column.
        const bool isKey = sqlite3_column_int(info.statement, 2) == 1;
        const DeclaredKind k = kindFromDeclaredType(c.declaredType, isKey && autoIncrement);
        c.kind = k.kind;
        c.width = k.width;
        c.kindKnown = k.known;
        result.push_back(std::move(c));
    }
    return result;
}

// A statement's rows; the statement is finalized with the cursor.
class SqliteStore::Rows final : public CursorSource {
public:
    // Takes over the statement, already bound but not yet stepped: next() must return true before
    // any column is read.
    Rows(const SqliteStore* store, sqlite3_stmt* statement) : store_(store), statement_(statement) {}
    ~Rows() override { sqlite3_finalize(statement_); }

    bool next() override
    {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        // fail() does not return, so no value is needed here.
        store_->fail(rc);
    }
    bool isNull(int column) const override { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    qint64 integer(int column) const override { return sqlite3_column_int64(statement_, column); }
    double real(int column) const override { return sqlite3_column_double(statement_, column); }
    std::optional<qint64> integerOrEmpty(int column) const override
    {
        // An empty column reads as 0: only then is its type worth asking.
        const qint64 v = sqlite3_column_int64(statement_, column);
        if (v == 0 && isNull(column))
            return std::nullopt;
        return v;
    }
    std::optional<double> realOrEmpty(int column) const override
    {
        const double v = sqlite3_column_double(statement_, column);
        if (v == 0 && isNull(column))
            return std::nullopt;
        return v;
    }
    QByteArrayView utf8(int column) const override
    {
        // The text must be fetched before its length, as the conversion to UTF-8 can change the
        // byte count. The view points into SQLite's memory and ends with the next step or with the
        // cursor. NULL gives a null pointer and length 0.
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return QByteArrayView(data, sqlite3_column_bytes(statement_, column));
    }

private:
    const SqliteStore* store_;
    sqlite3_stmt* statement_;
};

Store::Cursor SqliteStore::select(const QString& table, const QStringList& columns) const
{
    // Names cannot be bound as parameters, so they are quoted into the text. Passing both to one
    // arg() call fills the markers in a single pass, so a name containing %2 stays intact. Without
    // ORDER BY, the row order is up to SQLite.
    sqlite3_stmt* statement = prepare(
        QStringLiteral("SELECT %1 FROM %2").arg(quotedList(columns), quoted(table)));
    return Cursor(std::make_unique<Rows>(this, statement));
}

// A key that matches nothing is no error: the cursor's first next() returns false.
Store::Cursor SqliteStore::selectRow(const QString& table, const QStringList& columns, qint64 key) const
{
    sqlite3_stmt* statement = prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                          .arg(quotedList(columns), quoted(table),
                                               quoted(keyColumn(table))));
    bindAll(statement, {Value::integer(key)});
    return Cursor(std::make_unique<Rows>(this, statement));
}

// In a table with an INTEGER PRIMARY KEY, rowid is another name for that column, so one name
// serves for either kind of table and agrees with the key insert() returns.
QString SqliteStore::keyColumn(const QString&) const { return QStringLiteral("rowid"); }

qint64 SqliteStore::rowCount(const QString& table) const
{
    StatementGuard s{prepare(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)))};
    const int rc = sqlite3_step(s.statement);
    // An aggregate gives one row even for an empty table, so anything else is a failure.
    if (rc != SQLITE_ROW)
        fail(rc);
    return sqlite3_column_int64(s.statement, 0);
}

qint64 SqliteStore::countRows(const QString& table, const QString& column, const Value& value, qint64 atMost) const
{
    // The inner LIMIT ends the search early: with 5000 matches and atMost 100 the answer is 100,
    // meaning at least that many. A null value matches nothing, since = is never true for NULL.
    StatementGuard s{prepare(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 = ? LIMIT ?)")
                                 .arg(quoted(table), quoted(column)))};
    bindAll(s.statement, {value, Value::integer(atMost)});
    const int rc = sqlite3_step(s.statement);
    if (rc != SQLITE_ROW)
        fail(rc);
    return sqlite3_column_int64(s.statement, 0);
}

// Parameters count from 1; a higher `first` lets update() fill one statement in several calls.
// Money is bound as its whole units and a date-time as its days in floating point. Text goes as
// UTF-16 with its length in bytes, two per code unit, and SQLITE_TRANSIENT makes SQLite copy it,
// so the values need not outlive the call.
void SqliteStore::bindAll(sqlite3_stmt* statement, const std::vector<Value>& values, int first) const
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

// For writes that return no rows: SQLITE_ROW would count as a failure too.
void SqliteStore::runWrite(sqlite3_stmt* statement) const
{
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE)
        fail(rc);
}

QString SqliteStore::insertSql(const QString& table, const QStringList& columns)
{
    // SQLite has no form with empty parentheses, so a row made of defaults alone needs its own
    // syntax.
    if (columns.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table));
    // Names and marks grow together, so the nth value bound goes to the nth column: two columns
    // give VALUES (?, ?).
    QStringList names, marks;
    for (const auto& c : columns) {
        names << quoted(c);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoted(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// One prepared INSERT stepped for every row.
class SqliteStore::Appender final : public RowAppender {
public:
    // Opens no transaction: unless the caller has one open, each endRow() commits by itself, which
    // is slow for many rows and leaves the earlier ones in place after a failure.
    Appender(const SqliteStore* store, const QString& table, const QStringList& columns)
        : store_(store), statement_(store->prepare(insertSql(table, columns))),
          context_(QStringLiteral("The rows cannot be added to %1").arg(table))
    {
    }
    ~Appender() override { sqlite3_finalize(statement_); }

    // Each value call fills the next parameter, so a row's values must come in the order of the
    // columns given to the constructor.
    RowAppender& integer(qint64 value) override { return bound(sqlite3_bind_int64(statement_, ++index_, value)); }
    RowAppender& real(double value) override { return bound(sqlite3_bind_double(statement_, ++index_, value)); }
    RowAppender& text(QByteArrayView utf8) override
    {
        // A null pointer would bind NULL, so an empty view without data is pointed at "" and stays
        // empty text.
        return bound(sqlite3_bind_text(statement_, ++index_, utf8.data() ? utf8.data() : "", int(utf8.size()),
                                       SQLITE_TRANSIENT));
    }
    RowAppender& null() override { return bound(sqlite3_bind_null(statement_, ++index_)); }
    void endRow() override
    {
        const int rc = sqlite3_step(statement_);
        if (rc != SQLITE_DONE)
            store_->fail(rc, context_);
        // Reset makes the statement ready for the next row but keeps its bindings: a column left
        // out would silently repeat the previous row's value. Give every column a value, using
        // null() where it has none.
        sqlite3_reset(statement_);
        index_ = 0;
    }
    // Nothing is held back, as endRow() has already written each row.
    void finish() override {}

private:
    // A value too many for the row also ends here, as SQLite rejects a parameter number beyond the
    // last.
    RowAppender& bound(int rc)
    {
        if (rc != SQLITE_OK)
            store_->fail(rc, context_);
        return *this;
    }

    const SqliteStore* store_;
    sqlite3_stmt* statement_;
    QString context_;
    int index_ = 0;
};

std::unique_ptr<Store::RowAppender> SqliteStore::appendRows(const QString& table, const QStringList& columns)
{
    return std::make_unique<Appender>(this, table, columns);
}

qint64 SqliteStore::insert(const QString& table, const QStringList& columns, const std::vector<Value>& values)
{
    StatementGuard s{prepare(insertSql(table, columns))};
    bindAll(s.statement, values);
    runWrite(s.statement);
    // The connection remembers only its latest insert, so the key is read before any other
    // statement can run.
    return sqlite3_last_insert_rowid(db_);
}

// Parameters follow the text from left to right: new values, key, expected values. With two
// columns and one expected, the new values take 1 and 2, the key 3 and the expected value 4.
void SqliteStore::update(const QString& table, const QString& keyColumn, qint64 key, const QStringList& columns,
                   const std::vector<Value>& values, const Expected& expected)
{
    // An empty SET list is not valid SQL. The expected values are not compared in this case.
    if (columns.isEmpty())
        return;
    QStringList sets, unchanged;
    for (const auto& c : columns)
        sets << quoted(c) + QStringLiteral(" = ?");
    // IS, unlike =, also holds between two NULLs, so a column expected to be empty can match.
    for (const auto& c : expected.columns)
        unchanged << QStringLiteral(" AND %1 IS ?").arg(quoted(c));
    StatementGuard s{prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4")
                                 .arg(quoted(table), sets.join(QStringLiteral(", ")), quoted(keyColumn),
                                      unchanged.join(QString())))};
    bindAll(s.statement, values);
    bindAll(s.statement, {Value::integer(key)}, int(values.size()) + 1);
    bindAll(s.statement, expected.values, int(values.size()) + 2);
    runWrite(s.statement);
    // SQLite counts the rows matched, even when the new values equal the old. Zero therefore means
    // that the key is gone or that an expected value no longer holds.
    if (sqlite3_changes(db_) == 0)
        throw DataError(rowGoneOrChanged(table, keyColumn, key));
}

// A key that is already gone is no error here, unlike in update().
void SqliteStore::remove(const QString& table, const QString& keyColumn, qint64 key)
{
    StatementGuard s{prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(table), quoted(keyColumn)))};
    bindAll(s.statement, {Value::integer(key)});
    runWrite(s.statement);
}

// Runs each statement of a script in turn, drops the rows they give and stops at the first
// failure. Statements before it keep their effect unless a transaction is rolled back.
void SqliteStore::execute(const QString& sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // This copy of the text has to be freed by the caller of sqlite3_exec; fail() reads the
        // same error from the connection.
        sqlite3_free(error);
        fail(rc);
    }
}

// BEGIN IMMEDIATE takes the write lock at once and not at the first write. With the busy handler
// off, a lock held elsewhere gives false without a wait or a notice. After true a transaction is
// open, and the caller must end it.
bool SqliteStore::tryLockWrites()
{
    sqlite3_busy_handler(db_, nullptr, nullptr);
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_busy_handler(db_, &SqliteStore::onBusy, this);
    return rc == SQLITE_OK;
}

void SqliteStore::rollback() { execute(QStringLiteral("ROLLBACK")); }

QStringList SqliteStore::textRows(const QString& sql) const
{
    StatementGuard s{prepare(sql)};
    QStringList rows;
    int rc = SQLITE_ROW;
    // Only the first column is read. A failure midway throws, so a partial list is never returned.
    while ((rc = sqlite3_step(s.statement)) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.statement, 0)));
    if (rc != SQLITE_DONE)
        fail(rc);
    return rows;
}

std::vector<std::unique_ptr<Store>> SqliteStore::openSnapshotReaders(size_t count, const Options& options)
{
    // The readers only look at a file this store already has open: they must not create it, change
    // its journal or send wait notices.
    Options readOnly = options;
    readOnly.readOnly = true;
    readOnly.file.create = false;
    readOnly.file.wal = false;
    readOnly.file.noticeWaits = false;

    std::vector<std::unique_ptr<Store>> readers;
    const bool locked = tryLockWrites();
    try {
        // Without the lock another program could commit between two readers' beginnings and leave
        // them with different states; a single reader always agrees with itself. A count of 4
        // gives four readers with the lock and one without.
        for (size_t i = 0; i < (locked ? count : 1); ++i) {
            readers.push_back(std::make_unique<SqliteStore>(path(), readOnly));
            // Reading the schema begins the read transaction that holds the file's state as of now.
            readers.back()->execute(QStringLiteral("BEGIN; SELECT count(*) FROM sqlite_schema"));
        }
    } catch (const DataError&) {
        // The lock must not outlive a failed opening. Readers already begun are closed as the list
        // is destroyed.
        if (locked)
            rollback();
        throw;
    }
    // Nothing was written under the lock, so this only releases it. Each reader keeps its own
    // transaction, and with it the state it saw.
    if (locked)
        rollback();
    return readers;
}

bool SqliteStore::backupTo(const QString& destination, const BackupProgress& progress) const
{
    // Has to be asked before the open below, which itself creates the file.
    const bool created = !QFileInfo::exists(destination);
    const auto removeCreated = [&] {
        if (created)
            for (const QString& file : {destination, destination + QStringLiteral("-journal")})
                QFile::remove(file);
    };
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(destination.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        const QString message = messageFor(target, rc, destination);
        sqlite3_close(target);
        removeCreated();
        throw DataError(message);
    }
    // The copy's errors are recorded on the target connection, which is why the failure below is
    // read from there.
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_, "main");
    if (!backup) {
        const QString message = messageFor(target, sqlite3_errcode(target), destination);
        sqlite3_close(target);
        removeCreated();
        throw DataError(message);
    }
    // Pages are copied in steps so that others can write in between; a file that stays locked ends the copy.
    int waits = 0;
    bool cancelled = false;
    do {
        // If another connection writes between two steps, SQLite starts the copy over at the next
        // one, so the progress reported may fall back.
        rc = sqlite3_backup_step(backup, 1000);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            // The count is never reset, so it covers the whole copy: 100 pauses of 50 ms, 5
            // seconds in all, and the next locked step ends it.
            if (++waits > 100)
                break;
            sqlite3_sleep(50);
        }
        if (progress) {
            // Both figures date from the latest step: with 2500 pages, the first step leaves 1500
            // and reports 1000 of 2500. The count can still be 0 while the first steps find the
            // file locked.
            const int pageCount = sqlite3_backup_pagecount(backup);
            cancelled = !progress(pageCount - sqlite3_backup_remaining(backup), pageCount);
        }
    } while (!cancelled && (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED));
    // Finishing a copy that is not done rolls the destination back.
    sqlite3_backup_finish(backup);
    // Cancelling is not an error: it is told by the return value, not by an exception.
    const int finalRc = rc == SQLITE_DONE || cancelled ? SQLITE_OK : rc;
    const bool sourceLocked = finalRc == SQLITE_BUSY || finalRc == SQLITE_LOCKED;
    // Built before the target is closed, since its connection holds the text. A lock that
    // outlasted the waits is reported under this store's path, with SQLite's general text.
    const QString message = finalRc == SQLITE_OK ? QString()
                            : sourceLocked       ? messageFor(nullptr, finalRc, path())
                                                 : messageFor(target, finalRc, destination);
    // Closed before the removal, because Windows does not delete a file that is still open.
    sqlite3_close(target);
    if (finalRc != SQLITE_OK || cancelled)
        removeCreated();
    if (finalRc != SQLITE_OK)
        throw DataError(message);
    return !cancelled;
}
