#include "TestDatabases.h"

#include "ScratchServer.h"
#include "SchemaSql.h"

#include <unistd.h>

namespace {
ScratchServer& server()
{
    static ScratchServer server(QString::fromUtf8(qgetenv("TROVEL_TEST_POSTGRES")));
    return server;
}

QString newServerDatabase()
{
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
