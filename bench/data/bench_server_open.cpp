// Measures opening the data module over a PostgreSQL server against psql reading the same columns, side by side in
// one run:
//   server_open_vs_psql_copy  opening the module (eighteen datasets, lookups ready, its tables read in parallel) vs
//                             one psql session running COPY (SELECT ...) TO STDOUT of every column of every table the
//                             module reads, its output thrown away
// The shop is put on the server first: the file given as PATH copied onto it, or else a shop generated on it at the
// scale TROVEL_BENCH_SCALE (default 1). The server is the one TROVEL_BENCH_POSTGRES names (a libpq conninfo of a
// database the bench may create a scratch database from, dropped at the end), or else a private cluster the bench
// starts on a Unix socket and removes afterwards.
// Usage: bench_server_open [PATH]

#include "../Comparison.h"
#include "Generator.h"
#include "ModuleOpening.h"
#include "Schema.h"
#include "SchemaSql.h"
#include "ScratchServer.h"
#include "ShopCopy.h"
#include "Store.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace {
// One psql session copying every table out as text, the way a person would dump them.
void copyOutWithPsql(const QString& dataSource)
{
    QStringList args{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                     QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), dataSource};
    for (const SchemaTable& t : schemaTables()) {
        QStringList columns;
        for (const SchemaColumn& c : t.columns)
            columns << Store::quoted(c.name);
        args << QStringLiteral("-c")
             << QStringLiteral("COPY (SELECT %1 FROM %2) TO STDOUT").arg(columns.join(QStringLiteral(", ")),
                                                                          Store::quoted(t.name));
    }
    QProcess psql;
    psql.setStandardOutputFile(QProcess::nullDevice());
    psql.start(QStringLiteral("psql"), args);
    if (!psql.waitForFinished(-1) || psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0)
        throw std::runtime_error("psql failed: " + psql.readAllStandardError().toStdString());
}

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    if (argc > 2 || (argc == 2 && !QFileInfo::exists(argv[1]))) {
        std::fprintf(stderr, "Usage: bench_server_open [PATH]   (PATH made by trovel-db generate PATH --scale N)\n");
        return 2;
    }
    try {
        ScratchServer server(QString::fromUtf8(qgetenv("TROVEL_BENCH_POSTGRES")));
        const QString source = server.newDatabase(QStringLiteral("trovel_bench_%1").arg(::getpid()));
        double fill = 0;
        if (argc == 2) {
            fill = seconds([&] { copyShop(QString::fromLocal8Bit(argv[1]), source, {}); });
            std::printf("copied %s onto the server in %.1f s\n", argv[1], fill);
        } else {
            const QByteArray given = qgetenv("TROVEL_BENCH_SCALE");
            const double scale = given.isEmpty() ? 1.0 : given.toDouble();
            fill = seconds([&] { createDatabase(source, [&](Store& store) { generateShop(store, scale, {}); }); });
            std::printf("generated a shop of scale %g on the server in %.1f s\n", scale, fill);
        }
        Store::open(source)->execute(QStringLiteral("VACUUM ANALYZE"));
        std::fflush(stdout);

        copyOutWithPsql(source); // warms the server's and the system's caches for both
        // The two take turns, so that a busy spell of the machine weighs on both alike; the best run of each counts.
        double open = 1e30, psql = 1e30;
        for (int round = 0; round < 3; ++round) {
            open = std::min(open, seconds([&] { openModule(source); }));
            psql = std::min(psql, seconds([&] { copyOutWithPsql(source); }));
        }
        printComparison(QStringLiteral("server_open_vs_psql_copy"), open, psql);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_server_open: %s\n", e.what());
        return 1;
    }
    return 0;
}
