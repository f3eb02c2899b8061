// trovel-report: prepares one of the shop's report templates from a database, as the program would from its freshly
// opened data module, and writes it to PDF, or its rows to a spreadsheet: for batch printing without a screen.

#include "DM.h"
#include "DataError.h"
#include "Settings.h"
#include "Store.h"
#include "ShopLocale.h"
#include "ShopReports.h"
#include "Preparer.h"
#include "PagePainter.h"
#include "SheetFile.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace {
const char* const usage =
    "Usage: trovel-report TEMPLATE --database PATH [--output OUT.pdf] [--xlsx FILE] [--key N] [--from DATE]\n"
    "                     [--to DATE]\n"
    "Prepares the report template (frZurnal, frInventariz, frNaklPerem, frAktVozvr, frOstatki, frZupnalPr,\n"
    "frTovNakl, frShetOplat, frAktSpisaniya, frAktVozvrata, frSchetObmena, frSchetVozvrata, frOtkaz) from the\n"
    "database as the program opens it, with every dataset on its first row, and writes the pages to OUT.pdf.\n"
    "frOstatki lists every goods item by name.\n"
    "--key N prints the document about the row with key N instead of the first: the transfer whose sales frTovNakl\n"
    "and frShetOplat list (ID_Nakl), the act whose lines frAktSpisaniya, frAktVozvrata, frSchetObmena and\n"
    "frSchetVozvrata list (Nom_Akt_spisaniya). The other templates list every row or read none, and refuse it.\n"
    "--from DATE and --to DATE limit the two journals, frZurnal and frZupnalPr, to the rows dated within those days,\n"
    "both included (DATE as 31.12.2026 or 2026-12-31; either may be left out for an open end); without them the\n"
    "journals list all time. The other templates refuse them.\n"
    "A template without a page (frAktVozvr) writes no file and exits with 1; a document that prints no row (a\n"
    "transfer without sales, an act without lines) is written, with a warning.\n"
    "--xlsx FILE writes the document's rows (those of its data band, titled as its header prints them) to an .xlsx\n"
    "workbook, or to CSV (UTF-8, \";\" separated) when FILE ends in .csv; money and dates as numbers and dates.\n"
    "At least one of --output and --xlsx is given. A template without a table of rows (frOtkaz, frAktVozvr) writes\n"
    "no workbook and exits with 1.\n";

void warn(const QString& message)
{
    std::fprintf(stderr, "trovel-report: %s\n", message.toLocal8Bit().constData());
}

int fail(const QString& message)
{
    warn(message);
    return 1;
}

// A day typed as 31.12.2026 or 2026-12-31; null for no text, invalid for text that is no such day.
QDate dayFromText(const QString& text)
{
    if (text.isEmpty())
        return {};
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd"})
        if (const QDate day = QDate::fromString(text, QString::fromLatin1(format)); day.isValid())
            return day;
    return QDate(0, 0, 0);
}

// The document's rows to a workbook or CSV file.
int writeRows(ShopReports& shop, const QString& templateName, const QString& path)
{
    try {
        const std::unique_ptr<SheetRows> rows = shop.rows(templateName);
        if (rows->columns().empty())
            return fail(QStringLiteral("%1 has no table of rows; no workbook written").arg(templateName));
        qint64 written = 0;
        writeSheet(*rows, path, sheetFormatOf(path), [&](qint64 count) {
            written = count;
            return true;
        });
        if (written == 0)
            warn(QStringLiteral("%1 has no row; the file holds only the titles").arg(templateName));
    } catch (const SheetError& e) {
        return fail(e.message());
    }
    std::printf("Wrote %s\n", path.toLocal8Bit().constData());
    return 0;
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
    QString database, output, sheet, key, from, to;
    struct Option {
        const char* name;
        QString* value;
        bool required;
    };
    for (const Option& option : {Option{"--database", &database, true}, Option{"--output", &output, false},
                                 Option{"--xlsx", &sheet, false}, Option{"--key", &key, false}, Option{"--from", &from, false},
                                 Option{"--to", &to, false}}) {
        const qsizetype at = args.indexOf(option.name);
        if (at < 0 && !option.required)
            continue;
        if (at < 0 || at + 1 >= args.size()) {
            std::fputs(usage, stderr);
            return 2;
        }
        *option.value = args[at + 1];
        args.remove(at, 2);
    }
    bool keyIsNumber = true;
    const qint64 keyValue = key.isEmpty() ? 0 : key.toLongLong(&keyIsNumber);
    if (args.size() != 1 || !keyIsNumber || (output.isEmpty() && sheet.isEmpty())) {
        std::fputs(usage, stderr);
        return 2;
    }
    const QString templateName = args[0];
    const reports::ReportPeriod period{dayFromText(from), dayFromText(to)};
    if ((!from.isEmpty() && !period.from.isValid()) || (!to.isEmpty() && !period.to.isValid())) {
        warn(QStringLiteral("a date is written as 31.12.2026 or 2026-12-31"));
        return 2;
    }
    if (period.from.isValid() && period.to.isValid() && period.from > period.to) {
        warn(QStringLiteral("--from %1 comes after --to %2").arg(from, to));
        return 2;
    }
    if (!Store::isServer(database) && !QFileInfo::exists(database))
        return fail(QStringLiteral("Cannot open the database file '%1': no such file").arg(database));

    QStringList openErrors;
    TfmDM dm(database, [&](const QString& m) { openErrors << m; });
    if (!openErrors.isEmpty())
        return fail(openErrors.join('\n'));
    try {
        ShopReports shop(dm, signatoriesFromEnvironment());
        if (!key.isEmpty())
            shop.selectRow(templateName, keyValue);
        if (!period.isAllTime() && !shop.takesPeriod(templateName))
            return fail(QStringLiteral("%1 is not a journal; only frZurnal and frZupnalPr take --from and --to")
                            .arg(templateName));
        shop.setPeriod(period);
        if (output.isEmpty())
            return writeRows(shop, templateName, sheet);
        const QStringList errors = shop.prepare(templateName);
        if (!errors.isEmpty())
            return fail(reports::errorListText(errors));
        const reports::Report& report = shop.report(templateName);
        const reports::PageDocument& document = *report.document();
        // A PDF cannot be empty: rather than a blank sheet, no file.
        if (document.pageCount() == 0)
            return fail(QStringLiteral("%1 has no page; no file written").arg(templateName));
        if (!report.masterDataset().isEmpty() && document.rowCount() == 0)
            warn(QStringLiteral("%1 prints no row: its report dataset %2 is empty; the page holds only the headings")
                     .arg(templateName, report.masterDataset()));
        QString error;
        if (!reports::writePdf(document, output, templateName, &error))
            return fail(error);
        std::printf("Wrote %s\n", output.toLocal8Bit().constData());
        if (!sheet.isEmpty())
            return writeRows(shop, templateName, sheet);
    } catch (const DataError& e) {
        return fail(e.message());
    }
    return 0;
}
