// trovel-report: prepares one of the shop's report templates from a database, as the program would from its freshly
// opened data module, and writes it to PDF: for batch printing without a screen.

#include "DM.h"
#include "DataError.h"
#include "Settings.h"
#include "Store.h"
#include "ShopLocale.h"
#include "shop/ShopReports.h"
#include "engine/Preparer.h"
#include "paint/PagePainter.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace {
const char* const usage =
    "Usage: trovel-report TEMPLATE --database PATH --output OUT.pdf\n"
    "Prepares the report template (frZurnal, frInventariz, frNaklPerem, frAktVozvr, frZupnalPr, frTovNakl,\n"
    "frShetOplat, frAktSpisaniya, frAktVozvrata, frSchetObmena, frSchetVozvrata, frOtkaz) from the database as the\n"
    "program opens it, with every dataset on its first row, and writes the pages to OUT.pdf.\n";

int fail(const QString& message)
{
    std::fprintf(stderr, "trovel-report: %s\n", message.toLocal8Bit().constData());
    return 1;
}
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    useShopLocale();
    QStringList args = app.arguments().mid(1);
    if (args.contains("--help") || args.contains("-h")) {
        std::fputs(usage, stdout);
        return 0;
    }
    QString database, output;
    for (const char* option : {"--database", "--output"}) {
        const qsizetype at = args.indexOf(option);
        if (at < 0 || at + 1 >= args.size()) {
            std::fputs(usage, stderr);
            return 2;
        }
        (QString(option) == "--database" ? database : output) = args[at + 1];
        args.remove(at, 2);
    }
    if (args.size() != 1) {
        std::fputs(usage, stderr);
        return 2;
    }
    const QString templateName = args[0];
    if (!Store::isServer(database) && !QFileInfo::exists(database))
        return fail(QStringLiteral("Cannot open the database file '%1': no such file").arg(database));

    QStringList openErrors;
    TfmDM dm(database, [&](const QString& m) { openErrors << m; });
    if (!openErrors.isEmpty())
        return fail(openErrors.join('\n'));
    try {
        ShopReports shop(dm, signatoriesFromEnvironment());
        const QStringList errors = shop.prepare(templateName);
        if (!errors.isEmpty())
            return fail(reports::errorListText(errors));
        QString error;
        if (!reports::writePdf(*shop.catalogue().report(templateName)->document(), output, templateName, &error))
            return fail(error);
    } catch (const DataError& e) {
        return fail(e.message());
    }
    std::printf("Wrote %s\n", output.toLocal8Bit().constData());
    return 0;
}
