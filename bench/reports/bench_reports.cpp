// Measures the shop's documents on a large shop, side by side in one run:
//   <document>_prepare_vs_step   preparing the document vs merely stepping its master dataset through its rows
//                                (details following, as during a report) and reading the display texts of the
//                                columns the document prints, which any reader of the rows has to pay for
//   <document>_prepare_10x_rows  preparing it on the shop vs on a copy holding every tenth transfer with its sales
//                                (the same catalogue, clients and accruals, so that only the number of rows differs)
//   <document>_pdf_10x_rows      writing its PDF on the shop vs on that copy
// for the sales journal (all sales) and the transfer document (all transfers; their sales and accruals follow).
// Usage: bench_reports PATH   (PATH made by `trovel-db generate PATH --scale 1`)

#include "../Comparison.h"
#include "DM.h"
#include "SqliteStore.h"
#include "PagePainter.h"
#include "ShopReports.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>

namespace {
struct Figures {
    double prepare = 0;
    double step = 0;
    double pdf = 0;
};

Figures measure(const QString& database, const QString& templateName, Dataset* TfmDM::*master,
                const QStringList& printed, const QString& pdf)
{
    TfmDM dm(database, [](const QString& m) { std::fprintf(stderr, "%s\n", m.toLocal8Bit().constData()); });
    ShopReports shop(dm, Signatories{});
    Dataset& d = *(dm.*master);
    Figures f;
    std::vector<int> fields;
    for (const QString& name : printed)
        fields.push_back(d.fieldByName(name).index());
    qsizetype characters = 0;
    f.step = bestSeconds([&] {
        const Dataset::ControlsDisabled scan(d);
        for (d.first(); !d.eof(); d.next())
            for (int field : fields)
                characters += d.displayTextAt(d.currentRow(), field).size();
    });
    if (characters < 0)
        std::puts("");
    f.prepare = bestSeconds([&] { shop.prepare(templateName); });
    f.pdf = bestSeconds([&] { reports::writePdf(*shop.catalogue().report(templateName)->document(), pdf, templateName); }, 1);
    return f;
}
}

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QString path =
        databaseArgument(argc, argv, "bench_reports PATH   (made by trovel-db generate PATH --scale 1)");
    if (path.isEmpty())
        return 2;
    QTemporaryDir dir;
    const QString tenth = dir.filePath(QStringLiteral("tenth.db"));
    {
        SqliteStore(path).backupTo(tenth);
        SqliteStore copy(tenth);
        copy.execute(QStringLiteral("DELETE FROM \"Prodaza\" WHERE \"Nom_Nakl_perem\" % 10 <> 0;"
                                    "DELETE FROM \"Peremesh_tovar\" WHERE \"ID_Nakl\" % 10 <> 0; VACUUM"));
    }
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));

    const struct {
        const char* name;
        const char* templateName;
        Dataset* TfmDM::*master;
        QStringList printed;
    } documents[] = {
        {"sales_journal", "frZupnalPr", &TfmDM::AdoProdaz, {"nn", "Kolichestvo realiz", "Summa_prodazi", "Data_prodazi"}},
        {"transfer_document", "frNaklPerem", &TfmDM::AdoPeremesh, {"ID_Nakl", "Tovar", "Kolichestvo_perem_tov", "Data_perem"}},
    };
    for (const auto& doc : documents) {
        const Figures big = measure(path, doc.templateName, doc.master, doc.printed, pdf);
        const Figures small = measure(tenth, doc.templateName, doc.master, doc.printed, pdf);
        printComparison(QStringLiteral("%1_prepare_vs_step").arg(doc.name), big.prepare, big.step);
        printComparison(QStringLiteral("%1_prepare_10x_rows").arg(doc.name), big.prepare, small.prepare);
        printComparison(QStringLiteral("%1_pdf_10x_rows").arg(doc.name), big.pdf, small.pdf);
    }
    return 0;
}
