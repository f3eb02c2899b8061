// Measures the goods list window's search by exact name on a large catalogue against merely stepping the goods
// dataset through the same rows (its details following), side by side in one run:
//   search_vs_step   a search that finds nothing (every row compared, the notice answered at once) with the goods
//                    window and the goods editor bound and shown vs first()/next() over the dataset alone
// Usage: bench_goods_search PATH   (PATH made by `trovel-db generate PATH --scale 5`: 100 000 goods)

#include "../Comparison.h"
#include "../ScreenBench.h"
#include "DM.h"
#include "Main.h"
#include "RedDobTov.h"

#include <QApplication>
#include <QLineEdit>
#include <cstdio>

int main(int argc, char* argv[])
{
    const QString path = databaseArgument(argc, argv, "bench_goods_search PATH");
    if (path.isEmpty())
        return 2;
    ScreenBenchApplication application(argc, argv);

    TfmDM dm(path, [](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    fmDM = &dm;
    Dataset& goods = *dm.AdoTovat;
    std::printf("goods: %d\n", goods.recordCount());

    const double step = bestSeconds([&] {
        goods.first();
        while (!goods.eof())
            goods.next();
        QCoreApplication::processEvents();
    });

    TfmMain fmMain;
    fmMain.bindData();
    TfRedDobTov fRedDobTov;
    fmMain.show();
    fRedDobTov.show();
    QCoreApplication::processEvents();
    fmMain.Edit1->setText(QStringLiteral("нет такого товара"));
    const double search = bestSeconds([&] {
        fmMain.BitBtn2Click();
        QCoreApplication::processEvents(); // the grids catch up once, after the scan
    });

    printComparison("search_vs_step", search, step);
    Ui::install(nullptr);
    fmDM = nullptr;
    return 0;
}
