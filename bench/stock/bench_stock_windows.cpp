// Measures the stock windows on a large shop against the same windows on a small one, side by side in one run: each
// case opens its window and moves through 1 000 documents with the Down key in the document grid (the grids and
// controls that follow the document repainting at every step), once over the scale-1 file and once over a shop of
// scale 0.01 made here:
//   receipts_window_down    the receipts window: 100 000 vs 1 000 receipts, the lines grid following
//   transfers_window_down   the transfers window: 200 000 vs 2 000 transfers, the goods grid following
// Usage: bench_stock_windows PATH   (PATH made by `trovel-db generate PATH --scale 1`)

#include "../Comparison.h"
#include "../ScreenBench.h"
#include "DBGrid.h"
#include "DM.h"
#include "Generator.h"
#include "Peremesh.h"
#include "Prihod.h"
#include "SchemaSql.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
constexpr int moves = 1000;

// One window: how to make it once the data module exists, the dataset it lists and the grid the Down key goes to.
struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    std::function<Dataset&(TfmDM&)> documents;
    std::function<DBGrid*(QDialog&)> grid;
};

const WindowCase windowCases[] = {
    {"receipts_window_down", [] { return std::make_unique<TfPrihod>(); },
     [](TfmDM& dm) -> Dataset& { return *dm.AdoPrihod; },
     [](QDialog& w) { return static_cast<TfPrihod&>(w).DBGrid1; }},
    {"transfers_window_down", [] { return std::make_unique<TfPeremesh>(); },
     [](TfmDM& dm) -> Dataset& { return *dm.AdoPeremesh; },
     [](QDialog& w) { return static_cast<TfPeremesh&>(w).DBGrid2; }},
};

// One shop's data module with a window of every case made over it.
struct Shop {
    explicit Shop(const QString& path)
        : dm(path, [](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); })
    {
        fmDM = &dm;
        for (const WindowCase& c : windowCases)
            windows.push_back(c.make());
        fmDM = nullptr;
    }

    TfmDM dm;
    std::vector<std::unique_ptr<QDialog>> windows;
};

// Opens the window on the first document and presses Down in its grid `moves` times, letting every step paint.
double openAndMoveDown(const WindowCase& c, Shop& shop, QDialog& window)
{
    fmDM = &shop.dm;
    Dataset& documents = c.documents(shop.dm);
    DBGrid* grid = c.grid(window);
    documents.first();
    const auto start = std::chrono::steady_clock::now();
    window.show();
    grid->setFocus();
    QCoreApplication::processEvents();
    for (int i = 0; i < moves; ++i) {
        QTest::keyClick(grid, Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    window.hide();
    if (documents.currentRow() != moves)
        std::fprintf(stderr, "%s: stopped at row %d\n", c.name, documents.currentRow());
    fmDM = nullptr;
    return seconds;
}
}

int main(int argc, char* argv[])
{
    const QString path =
        databaseArgument(argc, argv, "bench_stock_windows PATH   (made by trovel-db generate PATH --scale 1)");
    if (path.isEmpty())
        return 2;
    ScreenBenchApplication application(argc, argv);

    QTemporaryDir dir;
    const QString smallPath = dir.filePath(QStringLiteral("small.db"));
    createDatabase(smallPath, [](Store& store) { generateShop(store, 0.01, {}); });

    Shop small(smallPath);
    Shop big(path);
    // The two shops take turns, so that a busy spell of the machine weighs on both alike; the best run of each counts.
    for (size_t i = 0; i < std::size(windowCases); ++i) {
        double bestSmall = 1e30, bestBig = 1e30;
        for (int run = 0; run < 5; ++run) {
            bestSmall = std::min(bestSmall, openAndMoveDown(windowCases[i], small, *small.windows[i]));
            bestBig = std::min(bestBig, openAndMoveDown(windowCases[i], big, *big.windows[i]));
        }
        printComparison(QString::fromLatin1(windowCases[i].name), bestBig, bestSmall);
    }
    Ui::install(nullptr);
    return 0;
}
