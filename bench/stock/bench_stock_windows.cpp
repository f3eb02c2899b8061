// Measures the stock windows on a large shop against the same windows on a small one, side by side in one run: each
// case opens its window and moves through 1 000 documents with the Down key in the document grid (the grids and
// controls that follow the document repainting at every step), once over the scale-1 file and once over a shop of
// scale 0.01 made here:
//   receipts_window_down    the receipts window: 100 000 vs 1 000 receipts, the lines grid following
//   transfers_window_down   the transfers window: 200 000 vs 2 000 transfers, the goods grid following
// and, in the transfers window, typing into the goods lookup (each key narrowing its list of all the shop's goods,
// the list shown and painted before the next key):
//   goods_lookup_key        the median time of one key, 20 000 vs 200 goods; printed in ms with the goods count too
// Usage: bench_stock_windows PATH   (PATH made by `trovel-db generate PATH --scale 1`)

#include "../Comparison.h"
#include "../ScreenBench.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "DM.h"
#include "Generator.h"
#include "Peremesh.h"
#include "Prihod.h"
#include "SchemaSql.h"

#include <QApplication>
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

// Types `text` into the transfers window's goods lookup a key at a time, then Backspace over it and Escape, `rounds`
// times; the time of every key from its press until its list is painted.
std::vector<double> typeIntoGoodsLookup(Shop& shop, QDialog& window, const QString& text, int rounds)
{
    fmDM = &shop.dm;
    DBLookupComboBox* combo = static_cast<TfPeremesh&>(window).DBLookupComboBox2;
    window.show();
    QApplication::setActiveWindow(&window);
    combo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    std::vector<double> keys;
    const auto press = [&](Qt::Key key, const QString& keyText) {
        const auto start = std::chrono::steady_clock::now();
        QTest::sendKeyEvent(QTest::Press, combo, key, keyText, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, combo, key, keyText, Qt::NoModifier);
        QCoreApplication::processEvents();
        keys.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    for (int round = 0; round < rounds; ++round) {
        for (const QChar c : text)
            press(Qt::Key(c.toUpper().unicode()), QString(c));
        for (qsizetype i = 0; i < text.size(); ++i)
            press(Qt::Key_Backspace, {});
        QTest::keyClick(combo, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    window.hide();
    fmDM = nullptr;
    return keys;
}

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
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
    const QString typed = QStringLiteral("садовый №1");
    const double keySmall = median(typeIntoGoodsLookup(small, *small.windows[1], typed, 5));
    const double keyBig = median(typeIntoGoodsLookup(big, *big.windows[1], typed, 5));
    printComparison(QStringLiteral("goods_lookup_key"), keyBig, keySmall);
    std::printf("goods_lookup_key: median %.1f ms per key over %d goods\n", keyBig * 1000,
                big.dm.AdoTovat->recordCount());
    Ui::install(nullptr);
    return 0;
}
