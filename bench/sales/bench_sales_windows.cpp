// Measures the sales floor's windows on a large shop against the same on a shop a hundred times smaller, made here
// from the same generator, side by side in one run:
//   sales_window_down  opening the sales window and moving through 1 000 transfers with the Down key in its
//                      transfers grid, the sales grid following and both painted after every key
//   bonus_window_down  the same 1 000 moves with the bonus window shown as well, its sales and accruals grids
//                      following the sales window's transfer
// The ratio is large / small: the windows should cost what the rows on screen cost, not what the tables hold.
// Usage: bench_sales_windows PATH   (PATH made by `trovel-db generate PATH --scale 1`)

#include "../Comparison.h"
#include "../ScreenBench.h"
#include "Bonus.h"
#include "DBGrid.h"
#include "DM.h"
#include "Generator.h"
#include "Prod.h"
#include "SchemaSql.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
constexpr int moves = 1000;

// One shop opened with its two windows. Both shops stay open, so that their runs can take turns: the machine's
// noise then falls on both alike.
class Shop {
public:
    explicit Shop(const QString& path)
        : dm_(path, [](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); })
    {
        fmDM = &dm_;
        fProd_ = std::make_unique<TfProd>();
        fBonus_ = std::make_unique<TfBonus>();
        fmDM = nullptr;
    }
    ~Shop() { fmDM = nullptr; }

    // Opens the sales window anew and moves through the transfers.
    double salesDown()
    {
        fBonus_->hide();
        return timed([this] {
            fProd_->hide();
            fProd_->show();
            moveTransfers();
        });
    }
    // Moves through the transfers with the bonus window shown too.
    double bonusDown()
    {
        fBonus_->show();
        return timed([this] { moveTransfers(); });
    }

private:
    double timed(const std::function<void()>& work)
    {
        fmDM = &dm_;
        const double seconds = bestSeconds(work, 1);
        if (dm_.AdoPeremesh->currentRow() != moves)
            std::fprintf(stderr, "the transfers grid stopped at row %d\n", dm_.AdoPeremesh->currentRow());
        return seconds;
    }
    // From the first transfer, one key press at a time, each handled and painted before the next.
    void moveTransfers()
    {
        dm_.AdoPeremesh->first();
        fProd_->DBGrid2->setFocus();
        QCoreApplication::processEvents();
        for (int i = 0; i < moves; ++i) {
            QTest::keyClick(fProd_->DBGrid2, Qt::Key_Down);
            QCoreApplication::processEvents();
        }
    }

    TfmDM dm_;
    std::unique_ptr<TfProd> fProd_;
    std::unique_ptr<TfBonus> fBonus_;
};
}

int main(int argc, char* argv[])
{
    const QString path =
        databaseArgument(argc, argv, "bench_sales_windows PATH   (made by trovel-db generate PATH --scale 1)");
    if (path.isEmpty())
        return 2;
    ScreenBenchApplication application(argc, argv);

    const QTemporaryDir folder;
    const QString small = folder.filePath(QStringLiteral("small.db"));
    createDatabase(small, [](Store& store) { generateShop(store, 0.01, {}); });
    Shop smallShop(small);
    Shop bigShop(path);
    double salesSmall = 1e30, salesBig = 1e30, bonusSmall = 1e30, bonusBig = 1e30;
    for (int round = 0; round < 5; ++round) {
        salesSmall = std::min(salesSmall, smallShop.salesDown());
        salesBig = std::min(salesBig, bigShop.salesDown());
        bonusSmall = std::min(bonusSmall, smallShop.bonusDown());
        bonusBig = std::min(bonusBig, bigShop.bonusDown());
    }
    printComparison("sales_window_down", salesBig, salesSmall);
    printComparison("bonus_window_down", bonusBig, bonusSmall);
    Ui::install(nullptr);
    return 0;
}
