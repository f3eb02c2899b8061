// Measures opening "Остатки товара" against opening the goods list "Товар" over the same data module, in one run:
//   balances_open_vs_goods_list   a fresh window of each, shown and painted once: for the balances, reading every
//                                 goods item, ordering them by name and computing the figures of the rows in view
// Usage: bench_stock_balances PATH   (PATH made by `trovel-db generate PATH --scale 1`)

#include "../Comparison.h"
#include "../ScreenBench.h"
#include "DM.h"
#include "Main.h"
#include "StockBalancesScreen.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
// Makes a window as start-up does, then times its showing until it has painted.
double openFresh(const std::function<std::unique_ptr<QDialog>()>& make)
{
    const std::unique_ptr<QDialog> window = make();
    QCoreApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    window->show();
    QCoreApplication::processEvents();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    window->hide();
    return seconds;
}
}

int main(int argc, char* argv[])
{
    const QString path =
        databaseArgument(argc, argv, "bench_stock_balances PATH   (made by trovel-db generate PATH --scale 1)");
    if (path.isEmpty())
        return 2;
    ScreenBenchApplication application(argc, argv);
    TfmDM dm(path, [](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    fmDM = &dm;

    const auto goodsList = [] {
        auto window = std::make_unique<TfmMain>();
        window->bindData();
        return std::unique_ptr<QDialog>(std::move(window));
    };
    const auto balances = [] { return std::unique_ptr<QDialog>(std::make_unique<StockBalancesScreen>()); };
    // The two take turns, so that a busy spell of the machine weighs on both alike; the best run of each counts.
    double bestGoods = 1e30, bestBalances = 1e30;
    for (int run = 0; run < 5; ++run) {
        bestGoods = std::min(bestGoods, openFresh(goodsList));
        bestBalances = std::min(bestBalances, openFresh(balances));
    }
    printComparison(QStringLiteral("balances_open_vs_goods_list"), bestBalances, bestGoods);
    fmDM = nullptr;
    return 0;
}
