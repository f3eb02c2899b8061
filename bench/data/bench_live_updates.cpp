// How soon a row one terminal posts shows in another terminal's open dataset, over a PostgreSQL server: two data
// modules on one server database, 100 posts, the median and the slowest. The goal is a median under one second.
//
// Usage: bench_live_updates [DATASOURCE]  (a server database made by `trovel-db init`; none: a private server is
// started for the run, as the tests do)

#include "../Comparison.h"
#include "DM.h"
#include "TempDir.h"
#include "TestDatabases.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    TempDir dir;
    const QString source = argc > 1 ? QString::fromLocal8Bit(argv[1]) : freshShop(Backend::Postgres, dir);
    QStringList errors;
    const auto report = [&errors](const QString& m) { errors << m; };
    TfmDM here(source, report);
    TfmDM there(source, report);
    if (!errors.isEmpty()) {
        std::fprintf(stderr, "%s\n", errors.join('\n').toLocal8Bit().constData());
        return 1;
    }
    Dataset& posting = *here.AdoOtdel;
    const Dataset& watching = *there.AdoOtdel;

    std::vector<double> seconds;
    for (int i = 0; i < 100; ++i) {
        const int before = watching.recordCount();
        QElapsedTimer clock;
        clock.start();
        posting.append();
        posting.fieldByName("Naimenovanie_otdela").setAsString(QStringLiteral("Отдел %1").arg(i));
        posting.post();
        while (watching.recordCount() == before && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        seconds.push_back(clock.nsecsElapsed() / 1e9);
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("slowest of 100: %.4f s\n", seconds.back());
    printComparison(QStringLiteral("change_reaches_other_terminal_median_vs_1s"), seconds[seconds.size() / 2], 1.0);
    return 0;
}
