/*
 * Picks the back-end for a data source and holds what back-ends can share: the notice of a wait,
 * quoting of identifiers, the message for an update that found no row, and reading a cell as a
 * Value. The notice is one for the whole program, not one per store, and runs on the application
 * object's thread when there is such an object.
 */
#include "Store.h"

#include "PostgresStore.h"
#include "SqliteStore.h"

#include <QCoreApplication>
#include <QThread>

namespace {
std::function<void()>& busyWaitNotice()
{
    // Built on first use; it stays empty, and waits go untold, until setBusyWaitNotice() fills it.
    static std::function<void()> notice;
    return notice;
}
}

std::unique_ptr<Store> Store::open(const QString& dataSource) { return open(dataSource, Options{}); }

std::unique_ptr<Store> Store::open(const QString& dataSource, const Options& options)
{
    if (isServer(dataSource))
        return std::make_unique<PostgresStore>(dataSource, options);
    return std::make_unique<SqliteStore>(dataSource, options);
}

bool Store::isServer(const QString& dataSource) { return PostgresStore::isConnectionString(dataSource); }

Store::~Store() = default;

void Store::setBusyWaitNotice(std::function<void()> notice) { busyWaitNotice() = std::move(notice); }

void Store::noticeWait()
{
    const std::function<void()>& notice = busyWaitNotice();
    if (!notice)
        return;
    // The program shows its waits on its own thread; a store opened on another thread tells it there.
    QCoreApplication* program = QCoreApplication::instance();
    // Without an application object there is no thread to hand over to, so the notice runs here.
    // From another thread it is queued, and this call returns without waiting for it.
    if (!program || QThread::currentThread() == program->thread())
        notice();
    else
        QMetaObject::invokeMethod(program, notice, Qt::QueuedConnection);
}

QString Store::quoted(const QString& identifier)
{
    QString q = identifier;
    // Inner quotes are doubled before the outer ones are added: a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString Store::quotedList(const QStringList& identifiers)
{
    QStringList quotedNames;
    for (const QString& identifier : identifiers)
        quotedNames << quoted(identifier);
    return quotedNames.join(QStringLiteral(", "));
}

QString Store::rowGoneOrChanged(const QString& table, const QString& keyColumn, qint64 key)
{
    return QStringLiteral("The row cannot be updated: another program has changed or deleted the row of %1 with %2 = %3 "
                          "since it was read")
        .arg(table, keyColumn)
        .arg(key);
}

Value Store::Cursor::value(int column, ColumnKind kind) const
{
    // Checked before the kind, so NULL gives an empty Value for every kind.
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
