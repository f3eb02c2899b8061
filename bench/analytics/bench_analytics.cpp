// Measures "Аналитика" over a copy of the shop given, in one run:
//   analytics_open_vs_sales_journal  the first opening of the window (every sale counted into its months,
//                                     departments and goods, the stock summed by kind, four charts drawn and painted)
//                                     vs preparing the sales journal (frZupnalPr) through the report engine
//   analytics_sale_update            a sale posted while the window is open, until its charts show it (median of
//                                     40 posts), beside the post alone; the goal is 50 ms
// Usage: bench_analytics PATH   (PATH made by `trovel-db generate PATH --scale 1`)

#include "../Comparison.h"
#include "../ScreenBench.h"
#include "AnalyticsScreen.h"
#include "DM.h"
#include "ShopReports.h"
#include "SqliteStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
}

int main(int argc, char* argv[])
{
    const QString given = databaseArgument(argc, argv, "bench_analytics PATH   (made by trovel-db generate PATH --scale 1)");
    if (given.isEmpty())
        return 2;
    ScreenBenchApplication application(argc, argv);
    // The sales posted go into a copy.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shop.db"));
    SqliteStore(given).backupTo(path);
    TfmDM dm(path, [](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    fmDM = &dm;
    ShopReports reports(dm, Signatories{});

    // The journal and the window take turns, so that a busy spell of the machine weighs on both alike; the best run
    // of each counts. Each opening is the first of a program: the sums are counted anew.
    double bestJournal = 1e30, bestOpen = 1e30;
    for (int run = 0; run < 3; ++run) {
        bestJournal = std::min(bestJournal, secondsOf([&] { reports.prepare(QStringLiteral("frZupnalPr")); }));
        dm.analytics->followTables();
        AnalyticsScreen screen;
        QCoreApplication::processEvents();
        bestOpen = std::min(bestOpen, secondsOf([&] {
            screen.show();
            QCoreApplication::processEvents();
        }));
        screen.hide();
    }
    printComparison(QStringLiteral("analytics_open_vs_sales_journal"), bestOpen, bestJournal);

    AnalyticsScreen screen;
    screen.show();
    QCoreApplication::processEvents();
    SharedTable& sales = dm.ADOConnection1->table(QStringLiteral("Prodaza"));
    std::vector<int> columns;
    for (const char* name : {"Kolichestvo realiz", "Data_prodazi", "Summa_prodazi", "Nom_Nakl_perem", "ID_Tovar"})
        columns.push_back(sales.columnIndex(QString::fromUtf8(name)));
    const qint64 transfer = dm.ADOConnection1->table(QStringLiteral("Peremesh_tovar")).key(0);
    std::vector<double> updates, posts;
    for (int i = 0; i < 40; ++i) {
        const qint64 before = screen.figures().total.count;
        const std::vector<Value> values{Value::integer(1), Value::dateTime(DateTime::fromDate(QDate::currentDate())),
                                        Value::money(Money{10000 * (i + 1)}), Value::integer(transfer), Value::integer(1)};
        double post = 0;
        updates.push_back(secondsOf([&] {
            post = secondsOf([&] { sales.insertRow(columns, values, nullptr); });
            while (screen.figures().total.count == before)
                QCoreApplication::processEvents();
            QCoreApplication::processEvents(); // the charts painted
        }));
        posts.push_back(post);
    }
    std::printf("analytics_sale_update: %.1f ms to the charts (the post alone: %.1f ms; goal 50 ms)\n",
                1000 * median(updates), 1000 * median(posts));
    fmDM = nullptr;
    return 0;
}
