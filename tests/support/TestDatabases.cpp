/*
 * Hands tests fresh data sources, either a file in their own folder or a new database on a server
 * that the whole test program shares. Server work goes through server(), so a run that neither
 * asks for a Postgres source nor stops or starts the server never creates one.
 */
#include "TestDatabases.h"

#include "ScratchServer.h"
#include "Schema.h"
#include "SchemaSql.h"
#include "Store.h"

#include <unistd.h>

namespace {
ScratchServer& server()
{
    // Built by the first call, which is also when the variable is read; unset, it gives the empty
    // conninfo that means a private cluster.
    static ScratchServer server(QString::fromUtf8(qgetenv("TROVEL_TEST_POSTGRES")));
    return server;
}

QString newServerDatabase()
{
    // The process id separates programs sharing a named server, the counter the databases of one
    // program: trovel_test_4711_1, then trovel_test_4711_2.
    static int made = 0;
    return server().newDatabase(QStringLiteral("trovel_test_%1_%2").arg(::getpid()).arg(++made));
}
}

QString emptyDataSource(Backend backend, const TempDir& dir)
{
    return backend == Backend::Sqlite ? dir.file(QStringLiteral("magazin.db")) : newServerDatabase();
}

QString freshShop(Backend backend, const TempDir& dir)
{
    const QString source = emptyDataSource(backend, dir);
    createDatabase(source);
    return source;
}

bool testServerCanStop() { return qgetenv("TROVEL_TEST_POSTGRES").isEmpty(); }

void stopTestServer(const QString& mode) { server().stop(mode); }

void startTestServer() { server().start(); }

QStringList everyRow(const QString& source)
{
    const auto store = Store::open(source, Store::Options{.readOnly = true});
    QStringList rows;
    for (const SchemaTable& table : schemaTables()) {
        QStringList names;
        for (const SchemaColumn& c : table.columns)
            names << c.name;
        for (Store::Cursor c = store->select(table.name, names); c.next();) {
            QStringList cells{table.name};
            for (size_t i = 0; i < table.columns.size(); ++i) {
                const Value v = c.value(int(i), table.columns[i].kind);
                // Quotes tell the text "NULL" from a null, and 17 significant digits identify a
                // double exactly.
                cells << (v.isNull()       ? QStringLiteral("NULL")
                          : v.isText()     ? '"' + v.asText() + '"'
                          : v.isDateTime() ? QString::number(v.asDateTime().days, 'g', 17)
                          : v.isMoney()    ? QString::number(v.asMoney().units) + QStringLiteral(" units")
                                           : QString::number(v.asInteger()));
            }
            rows << cells.join(QLatin1Char(' '));
        }
    }
    return rows;
}
