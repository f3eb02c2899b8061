#include "PostgresChangeFeed.h"

#include "DataError.h"
#include "PostgresStore.h"

#include <libpq-fe.h>

namespace {
const char* const channel = "trovel_rows";
const char* const function = "trovel_row_changed";
}

PostgresChangeFeed::PostgresChangeFeed(const PostgresStore& writer) : writer_(writer) { reconnect(); }

PostgresChangeFeed::~PostgresChangeFeed() = default;

void PostgresChangeFeed::listen()
{
    auto listener = std::make_unique<PostgresStore>(writer_.path(), PostgresStore::Options{});
    listener->execute(QStringLiteral("LISTEN %1").arg(QLatin1String(channel)));
    listener_ = std::move(listener);
}

void PostgresChangeFeed::lose() { listener_.reset(); }

int PostgresChangeFeed::socket() const { return listener_ ? PQsocket(listener_->handle()) : -1; }

bool PostgresChangeFeed::take(std::vector<RowChange>& changes)
{
    if (!listener_)
        return false;
    PGconn* conn = listener_->handle();
    if (!PQconsumeInput(conn) || PQstatus(conn) == CONNECTION_BAD) {
        lose();
        return false;
    }
    const int ours = writer_.sessionProcess();
    while (PGnotify* notice = PQnotifies(conn)) {
        // "<key> <table>": the table's name may hold anything, the key never a blank.
        const QString payload = QString::fromUtf8(notice->extra);
        const int pid = notice->be_pid;
        PQfreemem(notice);
        const qsizetype blank = payload.indexOf(QLatin1Char(' '));
        bool ok = false;
        const qint64 key = payload.left(blank).toLongLong(&ok);
        if (pid != ours && blank > 0 && ok)
            changes.push_back(RowChange{payload.mid(blank + 1), key});
    }
    return true;
}

bool PostgresChangeFeed::reconnect()
{
    try {
        listen();
        return true;
    } catch (const DataError&) {
        return false;
    }
}

QString PostgresChangeFeed::notifyFunctionBody()
{
    return QStringLiteral("\n"
                          "BEGIN\n"
                          "  IF current_setting('trovel.quiet', true) IS DISTINCT FROM 'on' THEN\n"
                          "    PERFORM pg_notify('%1', (to_jsonb(CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END) ->> "
                          "TG_ARGV[0]) || ' ' || TG_TABLE_NAME);\n"
                          "  END IF;\n"
                          "  RETURN NULL;\n"
                          "END\n")
        .arg(QLatin1String(channel));
}

QString PostgresChangeFeed::notifyFunctionSql()
{
    return QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $body$%2$body$")
        .arg(QLatin1String(function), notifyFunctionBody());
}

QString PostgresChangeFeed::triggerName() { return QString::fromLatin1(function); }

QString PostgresChangeFeed::triggerSql(const QString& table, const QString& keyColumn)
{
    QString key = keyColumn;
    key.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral("CREATE TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE ON %2 FOR EACH ROW EXECUTE FUNCTION "
                          "%1('%3')")
        .arg(QLatin1String(function), PostgresStore::quoted(table), key);
}
