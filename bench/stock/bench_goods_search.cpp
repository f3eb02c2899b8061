// Measures the goods list window's search by any part of a name on a large catalogue, side by side in one run:
//   part_search_vs_exact_search  a part-name search that finds nothing (every name read, the notice answered at
//                                once) vs the search by exact name the window had before (the goods dataset
//                                stepped from its first row to its last, each name decoded and compared), both
//                                with the goods window and the goods editor bound and shown, their grids catching
//                                up once at the end
//   search_vs_step               the same part-name search vs first()/next() over the goods dataset alone
//   folded_bytes_vs_decoded      reading every name for the search as the shared table holds it (UTF-8, folded as
//                                read) vs decoding each into a QString and asking QString::contains, ignoring case
// Usage: bench_goods_search PATH   (PATH made by `trovel-db generate PATH --scale 5`: 100 000 goods)

#include "../Comparison.h"
#include "../ScreenBench.h"
#include "DM.h"
#include "Main.h"
#include "RedDobTov.h"
#include "TextMatch.h"

#include <QApplication>
#include <QLineEdit>
#include <cstdio>

namespace {
const QString nameColumn = QStringLiteral("Naimenovanie_tovara");

// The window's search before it found parts of names: the first row whose name is exactly the text, scanning the
// dataset in its order with the grids suspended.
bool exactSearch(TfmDM& dm, const QString& text)
{
    const Dataset::ControlsDisabled goods(*dm.AdoTovat), category(*dm.AdoKategor), kind(*dm.AdoVid);
    Dataset& dataset = *dm.AdoTovat;
    dataset.first();
    const Field& field = dataset.fieldByName(nameColumn);
    while (!dataset.eof()) {
        if (field.asString() == text)
            return true;
        dataset.next();
    }
    return false;
}
}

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
    const QString missing = QStringLiteral("нет такого товара");
    const double exact = bestSeconds([&] {
        if (exactSearch(dm, missing))
            std::fprintf(stderr, "the exact search found a row\n");
        QCoreApplication::processEvents();
    });
    fmMain.Edit1->setText(missing);
    const double search = bestSeconds([&] {
        fmMain.BitBtn2Click();
        QCoreApplication::processEvents(); // the grids catch up once, after the search
    });

    const int name = goods.fieldByName(nameColumn).index();
    int found = 0;
    const double bytes = bestSeconds([&] {
        const TextMatch match(missing);
        goods.forEachText(name, [&](int, QByteArrayView utf8) { found += match.in(utf8) != TextMatch::Found::No; });
    });
    const double decoded = bestSeconds([&] {
        for (int row = 0; row < goods.recordCount(); ++row)
            found += goods.textAt(row, name).contains(missing, Qt::CaseInsensitive);
    });
    if (found != 0)
        std::fprintf(stderr, "a name holds the text sought\n");

    printComparison("part_search_vs_exact_search", search, exact);
    printComparison("search_vs_step", search, step);
    printComparison("folded_bytes_vs_decoded", bytes, decoded);
    Ui::install(nullptr);
    fmDM = nullptr;
    return 0;
}
