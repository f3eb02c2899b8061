// Measures the data module on a large shop against what one would do without it, side by side in one run:
//   open_vs_step_loop     opening the module (eighteen datasets, lookups ready) vs stepping the same tables with
//                         sqlite3_step, reading every column
//   open_vs_step_loop_busy_core  the same with a busy loop on another core
//   open_vs_qsqltablemodel  the same opening vs Qt's QSqlTableModel fetching the same tables completely
//   detail_move_all_vs_1k moving through the first transfers (their sales and accruals follow) with all the shop's
//                         sales vs a copy of the file holding only the sales of those transfers, about 1 000
//   peak_memory           the process's peak after opening vs one and a half times the file's size plus 100 MB
//   figures_count_vs_open counting the shop's figures (stock, remainders, accruals, totals) from every row, as opening
//                         does once, vs opening the module
//   sale_figures_update   what following one posted sale costs the figures: the median post of a sale with eleven
//                         sets of figures following less the median with one, over ten, in milliseconds, beside the
//                         median post itself (on a copy of the file)
// The same lines for any shop. Usage: bench_data_module PATH   (PATH made by `trovel-db generate PATH --scale N`)

#include "../Comparison.h"
#include "DataError.h"
#include "ModuleOpening.h"
#include "Schema.h"
#include "SqliteStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlTableModel>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <thread>

namespace {
long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& l : status.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

void stepAllTables(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    long long cells = 0;
    for (const SchemaTable& t : schemaTables()) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, ("SELECT * FROM " + Store::quoted(t.name)).toUtf8().constData(), -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const int n = sqlite3_column_count(s);
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(s, c)) {
                case SQLITE_INTEGER: cells += sqlite3_column_int64(s, c) != 0; break;
                case SQLITE_FLOAT: cells += sqlite3_column_double(s, c) != 0; break;
                case SQLITE_TEXT: cells += sqlite3_column_bytes(s, c) != 0 && sqlite3_column_text(s, c); break;
                default: break;
                }
            }
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    if (cells < 0)
        std::puts("");
}

void fetchWithQSqlTableModel(const QString& path)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(path);
        db.open();
        for (const SchemaTable& t : schemaTables()) {
            QSqlTableModel model(nullptr, db);
            model.setTable(t.name);
            model.select();
            while (model.canFetchMore())
                model.fetchMore();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
}

// Steps through the first transfers again and again: each step selects the transfer's sales and their accruals.
double moveTransfers(const QString& path, int transfers, int rounds)
{
    std::unique_ptr<TfmDM> dm = openModule(path);
    Dataset& d = *dm->AdoPeremesh;
    return bestSeconds([&] {
        for (int r = 0; r < rounds; ++r) {
            d.first();
            for (int i = 1; i < transfers; ++i)
                d.next();
        }
    });
}

// Posts sales one by one on a copy of the shop and prints what following each costs one set of figures.
void measureSaleFiguresUpdate(const QString& path)
{
    const QString copyPath = path + QStringLiteral(".sales.db");
    QFile::remove(copyPath);
    SqliteStore(path).backupTo(copyPath);
    {
        std::unique_ptr<TfmDM> dm = openModule(copyPath);
        SharedTable& sales = dm->ADOConnection1->table(QStringLiteral("Prodaza"));
        const std::vector<int> columns = {sales.columnIndex(QStringLiteral("Kolichestvo realiz")),
                                          sales.columnIndex(QStringLiteral("Summa_prodazi")),
                                          sales.columnIndex(QStringLiteral("Nom_Nakl_perem")),
                                          sales.columnIndex(QStringLiteral("Data_prodazi"))};
        const auto medianPost = [&](int posts) {
            std::vector<double> seconds;
            for (int i = 0; i < posts; ++i) {
                const auto start = std::chrono::steady_clock::now();
                sales.insertRow(columns,
                                {Value::integer(1), Value::money(Money{150000}), Value::integer(1 + i % 100),
                                 Value::dateTime(DateTime{46000})},
                                nullptr);
                seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            }
            std::nth_element(seconds.begin(), seconds.begin() + posts / 2, seconds.end());
            return seconds[size_t(posts / 2)];
        };
        const double withOne = medianPost(200);
        std::vector<std::unique_ptr<ShopFigures>> more;
        for (int i = 0; i < 10; ++i) {
            more.push_back(std::make_unique<ShopFigures>(*dm->ADOConnection1));
            more.back()->followTables();
        }
        const double withEleven = medianPost(200);
        std::printf("sale_figures_update: %.4f ms (a post: %.3f ms with one set of figures, %.3f ms with eleven)\n",
                    std::max(0.0, withEleven - withOne) / 10 * 1000, withOne * 1000, withEleven * 1000);
        std::fflush(stdout);
    }
    QFile::remove(copyPath);
}
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QString path =
        databaseArgument(argc, argv, "bench_data_module PATH   (made by trovel-db generate PATH --scale N)");
    if (path.isEmpty())
        return 2;
    const double fileMegabytes = double(QFileInfo(path).size()) / (1024 * 1024);

    stepAllTables(path); // warms the file cache for everyone
    double open = 0;
    {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<TfmDM> dm = openModule(path);
        open = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double peak = double(peakKilobytes()) / 1024;
        const double limit = 1.5 * fileMegabytes + 100;
        std::printf("peak_memory: ratio %.3f (%.1f MB vs %.1f MB allowed for a %.1f MB file)\n", peak / limit, peak,
                    limit, fileMegabytes);
    }
    // The opening and the step loop take turns, so that a slow spell of the machine weighs on both alike; the best
    // run of each counts.
    double step = 1e30;
    for (int i = 0; i < 3; ++i) {
        step = std::min(step, bestSeconds([&] { stepAllTables(path); }, 1));
        if (i < 2)
            open = std::min(open, bestSeconds([&] { openModule(path); }, 1));
    }
    printComparison("open_vs_step_loop", open, step);
    {
        // The same with the other core kept busy, as when another program works beside this one.
        std::atomic<bool> stop{false};
        std::thread busy([&stop] {
            volatile unsigned long spins = 0;
            while (!stop.load(std::memory_order_relaxed))
                spins = spins + 1;
        });
        double openBusy = 1e30, stepBusy = 1e30;
        for (int i = 0; i < 2; ++i) {
            openBusy = std::min(openBusy, bestSeconds([&] { openModule(path); }, 1));
            stepBusy = std::min(stepBusy, bestSeconds([&] { stepAllTables(path); }, 1));
        }
        stop = true;
        busy.join();
        printComparison("open_vs_step_loop_busy_core", openBusy, stepBusy);
    }
    printComparison("open_vs_qsqltablemodel", open, bestSeconds([&] { fetchWithQSqlTableModel(path); }, 2));

    {
        std::unique_ptr<TfmDM> dm = openModule(path);
        printComparison("figures_count_vs_open", bestSeconds([&] { dm->figures->followTables(); }), open);
    }
    measureSaleFiguresUpdate(path);

    const int movedTransfers = 200; // about a thousand sales: a shop has about five per transfer at any scale
    const QString small = path + QStringLiteral(".1k-sales.db");
    QFile::remove(small);
    {
        SqliteStore big(path);
        big.backupTo(small);
        SqliteStore copy(small);
        // The same sales of the first transfers stay; all others go.
        copy.execute(QStringLiteral("DELETE FROM \"Prodaza\" WHERE \"Nom_Nakl_perem\" > %1; VACUUM").arg(movedTransfers));
    }
    printComparison("detail_move_all_vs_1k", moveTransfers(path, movedTransfers, 50), moveTransfers(small, movedTransfers, 50));
    QFile::remove(small);
    return 0;
}
