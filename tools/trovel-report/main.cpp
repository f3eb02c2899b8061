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
#include "Schema.h"
#include "TrovelVersion.h"
#include "SheetFile.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

namespace {
// Printed in full only for --help; a wrong command line gets the one-line seeUsage instead, so
// that the message naming the mistake stays in view.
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
    "no workbook and exits with 1.\n"
    "--version prints the version.\n";

const char* const seeUsage = "Run 'trovel-report --help' for the usage.\n";

// Leaves the exit status alone: main and writeRows call it directly where the file is still
// written, and fail and wrongUsage add their status to it.
void warn(const QString& message)
{
    std::fprintf(stderr, "trovel-report: %s\n", message.toLocal8Bit().constData());
}

int fail(const QString& message)
{
    warn(message);
    return 1;
}

// A command line the tool cannot follow: one line naming what is wrong, the way to the usage, exit status 2.
int wrongUsage(const QString& message)
{
    warn(message);
    std::fputs(seeUsage, stderr);
    return 2;
}

// The values as typed, where an empty text means not given. main unpacks the members by position,
// so a change of their order here must be made there too.
struct Arguments {
    QString templateName, database, output, sheet, key, from, to;
};

// Reads the command line into arguments; returns what is wrong with it, or an empty text.
QString readArguments(const QStringList& args, Arguments& read)
{
    // Pairs each option with the member it fills, so a new valued option needs only a row here and
    // a member. Options without a value, --help and --version, are answered in main before this
    // runs.
    const std::pair<const char*, QString*> valued[] = {{"--database", &read.database}, {"--output", &read.output},
                                                       {"--xlsx", &read.sheet},        {"--key", &read.key},
                                                       {"--from", &read.from},         {"--to", &read.to}};
    QStringList templates;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const auto option = std::find_if(std::begin(valued), std::end(valued),
                                         [&](const auto& o) { return args[i] == QLatin1String(o.first); });
        if (option != std::end(valued)) {
            // The next argument is taken whatever it looks like, so "--key -5" stores "-5". An
            // option given twice keeps its last value.
            if (i + 1 >= args.size())
                return QStringLiteral("%1 needs a value").arg(args[i]);
            *option->second = args[++i];
        } else if (args[i].startsWith(QLatin1Char('-')) && args[i].size() > 1) {
            return QStringLiteral("unknown option '%1'").arg(args[i]);
        } else {
            // Names are gathered rather than refused at the second one, so that the message below
            // can quote them all.
            templates << args[i];
        }
    }
    if (templates.isEmpty())
        return QStringLiteral("no template named (frZurnal, frOstatki, ...)");
    if (templates.size() > 1)
        return QStringLiteral("one template at a time, not '%1'").arg(templates.join(QLatin1Char(' ')));
    read.templateName = templates.front();
    if (read.database.isEmpty())
        return QStringLiteral("--database PATH is required");
    // Either output will do; main writes the PDF first when both are given.
    if (read.output.isEmpty() && read.sheet.isEmpty())
        return QStringLiteral("--output OUT.pdf or --xlsx FILE is required");
    return {};
}

// What keeps the database from being the shop's, told in one line before the data module opens it (which would tell
// it once for every dataset): no such file, a folder, not a database, or a database without the shop's tables.
QString databaseProblem(const QString& database)
{
    // Only a file can be looked up beforehand. A folder exists and so passes here; it is the
    // opening below that refuses it.
    if (!Store::isServer(database) && !QFileInfo::exists(database))
        return QStringLiteral("Cannot open the database file '%1': no such file").arg(database);
    QStringList found;
    try {
        found = Store::open(database, Store::Options{.readOnly = true})->tableNames();
    } catch (const DataError& e) {
        // Keeps the first line of the message, as the caller prints the problem in one line.
        return e.message().section(QLatin1Char('\n'), 0, 0);
    }
    QStringList missing;
    // Compares table names only; columns and their kinds are left to trovel-db check.
    for (const SchemaTable& table : schemaTables())
        if (!found.contains(table.name))
            missing << table.name;
    // All tables absent means some other database, and listing every name would not help. When
    // only some are absent, the next test names them.
    if (missing.size() == qsizetype(schemaTables().size()))
        return QStringLiteral("'%1' holds none of the shop's tables: it is not a shop database").arg(database);
    if (!missing.isEmpty())
        return QStringLiteral("'%1' lacks the shop's tables %2 (trovel-db check tells what else differs)")
            .arg(database, missing.join(QStringLiteral(", ")));
    return {};
}

// A day typed as 31.12.2026 or 2026-12-31; null for no text, invalid for text that is no such day.
QDate dayFromText(const QString& text)
{
    if (text.isEmpty())
        return {};
    // The first format that gives a real day wins: "1.2.2026" is read by the second, "2026-12-31"
    // by the third, while "31.02.2026" fits none and falls through to the invalid date.
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd"})
        if (const QDate day = QDate::fromString(text, QString::fromLatin1(format)); day.isValid())
            return day;
    return QDate(0, 0, 0);
}

// The document's rows to a workbook or CSV file.
int writeRows(ShopReports& shop, const QString& templateName, const QString& path)
{
    // Only a SheetError is caught here; a DataError thrown while the rows are read passes on to
    // the handler in main. Both end with status 1.
    try {
        const std::unique_ptr<SheetRows> rows = shop.rows(templateName);
        // Asked before writeSheet, so a template without columns leaves no file behind.
        if (rows->columns().empty())
            return fail(QStringLiteral("%1 has no table of rows; no workbook written").arg(templateName));
        // Holds the last count writeSheet reported and stays 0 when it reports none. The callback
        // returns true to go on; false would cancel the export.
        qint64 written = 0;
        writeSheet(*rows, path, sheetFormatOf(path), [&](qint64 count) {
            written = count;
            return true;
        });
        // Only a warning: the file with its titles is kept and the status stays 0.
        if (written == 0)
            warn(QStringLiteral("%1 has no row; the file holds only the titles").arg(templateName));
    } catch (const SheetError& e) {
        return fail(e.message());
    }
    std::printf("Wrote %s\n", path.toLocal8Bit().constData());
    return 0;
}
}

// Checks run from the cheapest to the dearest: the command line, then the database's tables, then
// the data module, and only then the report. Status 2 stands for a wrong command line, 1 for any
// later failure.
int main(int argc, char* argv[])
{
    // Must be set before QGuiApplication is built, since that is when Qt loads its platform
    // plugin. The offscreen one needs no display; a platform the user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    useShopLocale();
    const QStringList args = app.arguments().mid(1);
    // Looked for ahead of readArguments, which would call these unknown options, so help needs
    // neither a template nor a database.
    if (args.contains("--help") || args.contains("-h")) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (args.contains("--version")) {
        std::printf("trovel-report %s\n", trovelVersion);
        return 0;
    }
    Arguments arguments;
    if (const QString wrong = readArguments(args, arguments); !wrong.isEmpty())
        return wrongUsage(wrong);
    const auto& [templateName, database, output, sheet, key, from, to] = arguments;
    // Starts true because toLongLong sets it only when a key was given. "abc", "1.5" and a number
    // beyond 64 bits all turn it false. The 0 for an absent key is never used: the code below
    // tests the text, so that "--key 0" still asks for row 0.
    bool keyIsNumber = true;
    const qint64 keyValue = key.isEmpty() ? 0 : key.toLongLong(&keyIsNumber);
    if (!keyIsNumber)
        return wrongUsage(QStringLiteral("--key takes a whole number, not '%1'").arg(key));
    const reports::ReportPeriod period{dayFromText(from), dayFromText(to)};
    // No date and a bad date are both not valid, so the typed text decides: empty leaves that end
    // open, anything else must have given a day.
    if ((!from.isEmpty() && !period.from.isValid()) || (!to.isEmpty() && !period.to.isValid())) {
        warn(QStringLiteral("a date is written as 31.12.2026 or 2026-12-31"));
        return 2;
    }
    // Compared only when both ends are given; the same day twice is allowed and means that one
    // day.
    if (period.from.isValid() && period.to.isValid() && period.from > period.to) {
        warn(QStringLiteral("--from %1 comes after --to %2").arg(from, to));
        return 2;
    }
    if (const QString problem = databaseProblem(database); !problem.isEmpty())
        return fail(problem);

    // Declared before the data module, whose callback holds a reference to it, so that it is also
    // destroyed after it.
    QStringList openErrors;
    // Opening errors come through the callback, not as exceptions, and may be several. They are
    // collected and shown together, and a single one stops the run.
    TfmDM dm(database, [&](const QString& m) { openErrors << m; });
    if (!openErrors.isEmpty())
        return fail(openErrors.join('\n'));
    try {
        ShopReports shop(dm, signatoriesFromEnvironment());
        // Without a key the datasets stay on their first row. The row and the period are both set
        // before rows or prepare is called, so that these work from them.
        if (!key.isEmpty())
            shop.selectRow(templateName, keyValue);
        // With neither date given the period is all time, which every template accepts.
        if (!period.isAllTime() && !shop.takesPeriod(templateName))
            return fail(QStringLiteral("%1 is not a journal; only frZurnal and frZupnalPr take --from and --to")
                            .arg(templateName));
        shop.setPeriod(period);
        // With --xlsx alone the pages are not prepared at all; the rows are read straight from the
        // report's data.
        if (output.isEmpty())
            return writeRows(shop, templateName, sheet);
        // Returns its errors as a list; the document is used only when that list is empty.
        const QStringList errors = shop.prepare(templateName);
        if (!errors.isEmpty())
            return fail(QStringLiteral("%1 could not be prepared:\n%2").arg(templateName, errors.join(QLatin1Char('\n'))));
        const reports::Report& report = shop.report(templateName);
        const reports::PageDocument& document = *report.document();
        // A PDF cannot be empty: rather than a blank sheet, no file.
        if (document.pageCount() == 0)
            return fail(QStringLiteral("%1 has no page; no file written").arg(templateName));
        // A template without a master dataset has no rows to print, so a count of 0 is a sign of
        // trouble only where there is one. The pages are written all the same.
        if (!report.masterDataset().isEmpty() && document.rowCount() == 0)
            warn(QStringLiteral("%1 prints no row: its report dataset %2 is empty; the page holds only the headings")
                     .arg(templateName, report.masterDataset()));
        // Asked first, so that a folder that is not there is told with its reason.
        if (QFile file(output); !file.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("cannot write '%1': %2").arg(output, file.errorString()));
        // The file opened for the test above is closed by now, as it lives only as long as that if
        // statement, so writePdf opens the path afresh.
        if (!reports::writePdf(document, output, templateName))
            return fail(QStringLiteral("cannot write '%1'").arg(output));
        std::printf("Wrote %s\n", output.toLocal8Bit().constData());
        // The PDF is finished by now and stays even if the workbook fails, but the exit status is
        // then the workbook's: frOtkaz with both outputs writes its PDF and ends with 1.
        if (!sheet.isEmpty())
            return writeRows(shop, templateName, sheet);
    } catch (const DataError& e) {
        return fail(e.message());
    }
    return 0;
}
