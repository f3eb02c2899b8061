/*
 * Checks how report templates are laid out into pages: row positions, page breaks, printed texts,
 * totals and error messages. A typical test turns a template into a Report, feeds its datasets
 * fake rows through BoundDatasets, calls prepare and reads the resulting PageDocument with helpers
 * such as placedBands and itemsNamed. Row counts are chosen against the page capacities listed for
 * the Paging suite, so a change of band heights also shifts the page counts expected further down.
 * A replacement source has to be bound before prepare runs. The catalogue test at the end lays
 * nothing out and compares names only.
 */
#include "Fixtures.h"
#include "SampleData.h"
#include "Preparer.h"
#include "ReportCatalogue.h"
#include "Report.h"
#include "Templates.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

// Passed to prepare so that printed dates do not depend on the day the tests run.
const QDate runDate(2024, 3, 7);

// Expected geometry of one template. Page 1 has its own capacity and first row position because
// the title stands above the page header there and nowhere else.
struct PagingCase {
    const char* name;
    // A plain function pointer without parameters, so a template that needs signatories has to be
    // wrapped first.
    ReportTemplate (*make)();
    int firstPageRows;
    int laterPageRows;
    double firstRowTop; // mm below the top of the printable area
    double laterRowTop;
    // The same on each page: the footer keeps its place however few rows stand above it.
    double footerTop;
    bool totals = false; // ends with a total row
};

// googletest finds this overload through the argument's namespace and prints the case by name;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }

class Paging : public testing::TestWithParam<PagingCase> {};

// Rows per page are fixed by the band heights; a run of first + 2 × later + 1 rows fills three pages and puts one
// row on a fourth.
TEST_P(Paging, rowsPerPageAndPositions)
{
    const PagingCase& c = GetParam();
    Report report(c.make());
    // For frTovNakl this is 12 + 2 × 13 + 1 = 39 rows, expected as 12, 13, 13 and 1. The single
    // leftover row shows that the page before it was really full.
    const int rows = c.firstPageRows + 2 * c.laterPageRows + 1;
    BoundDatasets bound(report.definition(), rows);
    ASSERT_EQ(report.prepare(bound.datasets, runDate), QStringList());
    const PageDocument& document = *report.document();
    // A fatal check, because the loop below reads pages 0 to 3.
    ASSERT_EQ(document.pageCount(), 4);

    const int expectedRows[] = {c.firstPageRows, c.laterPageRows, c.laterPageRows, 1};
    // Declared outside the page loop on purpose: line numbers start at 1 and must run on over page
    // breaks.
    int line = 0;
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page + 1);
        const auto masters = placedBands(document, page, "MasterData1");
        ASSERT_EQ(int(masters.size()), expectedRows[page]);
        const double top = page == 0 ? c.firstRowTop : c.laterRowTop;
        for (size_t i = 0; i < masters.size(); ++i) {
            // Rows are stacked without gaps, and bands[2] is the row band. With the 5 mm rows of
            // frZupnalPr the third row of page 1 starts at 24 + 2 × 5 = 34.
            EXPECT_DOUBLE_EQ(masters[i].top, top + double(i) * report.definition().page->bands[2].height);
            EXPECT_EQ(masters[i].line, ++line);
        }
        const auto footers = placedBands(document, page, "PageFooter1");
        ASSERT_EQ(footers.size(), 1u);
        EXPECT_DOUBLE_EQ(footers[0].top, c.footerTop);
        EXPECT_EQ(placedBands(document, page, "ReportTitle1").size(), page == 0 ? 1u : 0u);
        const auto headers = placedBands(document, page, "PageHeader1");
        ASSERT_EQ(headers.size(), 1u);
        // bands[0] is the title, so on page 1 the header starts where the title ends; on later
        // pages it moves up to the very top.
        EXPECT_DOUBLE_EQ(headers[0].top, page == 0 ? report.definition().page->bands[0].height : 0.0);
    }
}

// An empty dataset prints no rows, yet the template yields one page with title, page header and footer.
TEST_P(Paging, emptyDatasetGivesOnePage)
{
    Report report(GetParam().make());
    BoundDatasets bound(report.definition(), 0);
    ASSERT_EQ(report.prepare(bound.datasets, runDate), QStringList());
    const PageDocument& document = *report.document();
    ASSERT_EQ(document.pageCount(), 1);
    QStringList bands = bandNames(document, 0);
    // Dropping this entry lets one expected list serve templates whether or not they report it.
    bands.removeAll("Page1");
    // A total row is printed even over no rows, between the page header and the footer.
    if (GetParam().totals)
        EXPECT_EQ(bands, QStringList({"ReportTitle1", "PageHeader1", "ReportSummary1", "PageFooter1"}));
    else
        EXPECT_EQ(bands, QStringList({"ReportTitle1", "PageHeader1", "PageFooter1"}));
}

// Gives frAktSpisaniya the parameterless signature that PagingCase::make requires.
ReportTemplate aktSpisaniya() { return frAktSpisaniya(Signatories{}); }

// The name of a case becomes part of the test name, so it must be unique and made of letters,
// digits and underscores. frAktVozvr yields no page and frOtkaz one fixed page; they cannot fill
// four pages and have tests of their own below.
INSTANTIATE_TEST_SUITE_P(Templates, Paging,
    testing::Values(PagingCase{"frInventariz", frInventariz, 51, 53, 16, 5, 272},
                    PagingCase{"frZurnal", frZurnal, 50, 52, 17, 11, 271, true},
                    PagingCase{"frNaklPerem", frNaklPerem, 50, 53, 17, 5, 271},
                    PagingCase{"frZupnalPr", frZupnalPr, 49, 53, 24, 5, 271, true},
                    PagingCase{"frTovNakl", frTovNakl, 12, 13, 23, 5, 271, true},
                    PagingCase{"frShetOplat", frShetOplat, 14, 15, 18, 5, 271, true},
                    PagingCase{"frAktSpisaniya", aktSpisaniya, 8, 9, 39, 5, 271},
                    PagingCase{"frAktVozvrata", frAktVozvrata, 9, 9, 14, 5, 271},
                    PagingCase{"frSchetObmena", frSchetObmena, 6, 6, 27, 18, 271},
                    PagingCase{"frSchetVozvrata", frSchetVozvrata, 9, 10, 23, 5, 271}),
    [](const auto& info) { return std::string(info.param.name); });

QString textOf(const PageDocument& document, int page, const QString& name)
{
    const auto items = itemsNamed(document, page, name);
    return items.empty() ? QString("<none>") : items.front().text;
}

TEST(Preparation, lineNumberContinuesAcrossPages)
{
    Report report(frInventariz());
    // Page 1 of this template holds 51 rows, so 9 of the 60 go to page 2 and the first of them is
    // row 52.
    BoundDatasets bound(report.definition(), 60);
    report.prepare(bound.datasets, runDate);
    const PageDocument& document = *report.document();
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(itemsNamed(document, 0, "SysMemo1").back().text, "51");
    EXPECT_EQ(textOf(document, 1, "SysMemo1"), "52");
    EXPECT_EQ(textOf(document, 1, "Memo5"), "Naimenovanie_tovara 52");
    EXPECT_EQ(textOf(document, 1, "Memo1"), "2");
}

TEST(Preparation, pageLevelObjectsOnFirstPageOnly)
{
    struct Case {
        ReportTemplate (*make)();
        QStringList names;
        QRectF firstBox;
        QString firstText;
    };
    const Case cases[] = {
        {frInventariz, {"Memo7", "Memo8", "SysMemo2"}, QRectF(112, 51, 17, 5), "Подпись"},
        {frZupnalPr, {"Memo1"}, QRectF(163, 71, 20, 5), "1"},
    };
    for (const Case& c : cases) {
        Report report(c.make());
        SCOPED_TRACE(report.name().toStdString());
        // frInventariz spreads 120 rows as 51 + 53 + 16 and frZupnalPr as 49 + 53 + 18, three
        // pages each. The expected boxes at 51 and 71 mm lie in the middle of the rows of page 1,
        // so the rows must not displace them.
        BoundDatasets bound(report.definition(), 120); // rows run under the objects and onto later pages
        report.prepare(bound.datasets, runDate);
        const PageDocument& document = *report.document();
        ASSERT_GE(document.pageCount(), 3);
        const auto first = itemsNamed(document, 0, c.names.front());
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].box, c.firstBox);
        EXPECT_EQ(first[0].text, c.firstText);
        for (int page = 1; page < document.pageCount(); ++page)
            for (const QString& name : c.names)
                EXPECT_TRUE(itemsNamed(document, page, name).empty()) << name.toStdString() << " on " << page + 1;
    }
    Report inventory(frInventariz());
    // Even without a single row the date is printed, since the object belongs to the page and not
    // to a row.
    BoundDatasets none(inventory.definition(), 0);
    inventory.prepare(none.datasets, runDate);
    EXPECT_EQ(textOf(*inventory.document(), 0, "SysMemo2"), "07.03.2024");
}

TEST(Preparation, runningTwiceKeepsOnlyTheSecondRun)
{
    Report report(frZurnal());
    // One row more than page 1 of frZurnal holds, which forces a second page that the next run
    // must get rid of.
    BoundDatasets many(report.definition(), 51);
    report.prepare(many.datasets, runDate);
    ASSERT_EQ(report.document()->pageCount(), 2);
    BoundDatasets few(report.definition(), 3);
    // The date moves on by a day, so text left over from the first run would show as well as a
    // leftover page.
    report.prepare(few.datasets, runDate.addDays(1));
    const PageDocument& document = *report.document();
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(placedBands(document, 0, "MasterData1").size(), 3u);
    EXPECT_EQ(textOf(document, 0, "SysMemo1"), "08.03.2024");
}

TEST(Preparation, masterLeftOnItsLastRow)
{
    Report report(frNaklPerem());
    BoundDatasets bound(report.definition(), 7);
    report.prepare(bound.datasets, runDate);
    const FakeSource& transfers = *bound.sources.at("frxDBDataset3");
    // The seventh next meets the end: it sets eof but leaves the source on index 6, the last of
    // the seven rows.
    EXPECT_EQ(transfers.row(), 6);
    EXPECT_TRUE(transfers.eof());
    EXPECT_EQ(transfers.moves, 1 + 7); // first, then one next per row: never rewound
    const FakeSource& goods = *bound.sources.at("frxDBDataset13");
    EXPECT_EQ(goods.opens + goods.moves, 0); // listed by the template, read by none of its objects
}

TEST(Preparation, valueFromDatasetTheBandDoesNotRunThrough)
{
    Report report(frAktSpisaniya(Signatories{}));
    BoundDatasets bound(report.definition(), 3);
    // The value encodes the row it was read from: row 0 gives 100,5 and row 1 would give 101,5.
    // Three printed rows that all read 100,5 therefore show that this source stayed on its first
    // row while the master advanced.
    FakeSource& act = bound.bind("frxDBDataset12", std::make_unique<FakeSource>(QStringList{"Summa_ocenki"}, 5,
        [](int row, const QString&) { return QString("%1,5").arg(row + 100); }));
    ASSERT_EQ(report.prepare(bound.datasets, runDate), QStringList());
    const auto sums = itemsNamed(*report.document(), 0, "Memo10");
    ASSERT_EQ(sums.size(), 3u);
    for (const TextItem& sum : sums)
        EXPECT_EQ(sum.text, "100,5");
    EXPECT_EQ(act.moves, 0);
    EXPECT_EQ(act.opens, 1);
}

TEST(Preparation, errorsCollectedOnceAndRunGoesOn)
{
    Report report(frInventariz());
    BoundDatasets bound(report.definition(), 60);
    // This source lacks the Kolichestvo column. The field is missing for each of the 60 rows but
    // is reported once, its object prints as empty text, and the rows still break into 51 and 9.
    bound.bind("frxDBDataset2", std::make_unique<FakeSource>(QStringList{"Naimenovanie_tovara"}, 60));
    const QStringList errors = report.prepare(bound.datasets, runDate);
    EXPECT_EQ(errors, QStringList{"Field 'Kolichestvo' not found"});
    EXPECT_EQ(report.document()->pageCount(), 2);
    EXPECT_EQ(textOf(*report.document(), 0, "Memo6"), "");
    EXPECT_EQ(errorListText(errors), "Были обнаружены следующие ошибки:\nField 'Kolichestvo' not found");
}

TEST(Preparation, datasetWithoutSourceIsAnError)
{
    Report report(frZurnal());
    // Knows the dataset names but has no source behind them. Each unbound dataset the template
    // needs gives one message, and a page is still produced.
    ReportDatasets unbound = shopDatasets();
    const QStringList errors = report.prepare(unbound, runDate);
    EXPECT_EQ(errors, QStringList({"Набор данных frxDBDataset1 не связан с источником данных",
                                   "Набор данных frxPeriod не связан с источником данных"}));
    EXPECT_EQ(report.document()->pageCount(), 1);
}

TEST(Preparation, refusalLetterIsOneFixedPage)
{
    const Signatories names{"А", "Б", "Кузнецов К.К."};
    Report report(frOtkaz(names));
    // No source is bound, yet there is no error: nothing in this letter is read from a dataset.
    // Its signature line takes the third of the signatories.
    ASSERT_EQ(report.prepare(shopDatasets(), runDate), QStringList());
    const PageDocument& document = *report.document();
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(bandNames(document, 0), QStringList({"ReportTitle1", "PageHeader1", "PageFooter1"}));
    EXPECT_EQ(textOf(document, 0, "Memo4"), "Директор ____________ Кузнецов К.К.");
    EXPECT_EQ(textOf(document, 0, "Memo1"), "<none>");
}

TEST(Preparation, emptyTemplateYieldsNoPage)
{
    Report report(frAktVozvr());
    EXPECT_EQ(report.prepare(shopDatasets(), runDate), QStringList());
    // The document exists but has no pages, so a caller must check pageCount before it touches
    // page 0.
    EXPECT_EQ(report.document()->pageCount(), 0);
}

TEST(Preparation, signatureBlockCarriesTheNames)
{
    // The block takes the first two signatories. Padding, blank lines and the trailing space are
    // part of the expected text, so a change of spacing in the template fails here.
    Report report(frAktSpisaniya(Signatories{"Орлов О.О.", "Зайцев З.З.", "-"}));
    BoundDatasets bound(report.definition(), 1);
    report.prepare(bound.datasets, runDate);
    EXPECT_EQ(textOf(*report.document(), 0, "Memo11"),
              "Ответственный _____________ Орлов О.О.\n \nКладовщик      _____________  Зайцев З.З.\n ");
    EXPECT_EQ(textOf(*report.document(), 0, "Memo3"),
              "Организация: ООО \"Ларимон\"\n\nСклад:            Главный склад");
}

TEST(Preparation, bandFontIsTakenByObjectsWithoutTheirOwn)
{
    Report report(frSchetVozvrata());
    BoundDatasets bound(report.definition(), 1);
    report.prepare(bound.datasets, runDate);
    const PageDocument& document = *report.document();
    // These objects must come out in the 9 points of their band, while Memo7 keeps its own 10.
    for (const char* name : {"Memo8", "Memo9", "SysMemo2", "Memo6"})
        EXPECT_EQ(itemsNamed(document, 0, name).at(0).style.pointSize, 9) << name;
    EXPECT_EQ(itemsNamed(document, 0, "Memo7").at(0).style.pointSize, 10);
}

// The sales journal's total row, over rows whose amounts carry tenths: summed in ten-thousandths, 0,1 a thousand
// times is 100 exactly, where doubles drift.
std::unique_ptr<FakeSource> salesRows(int rows, const QString& amount = QStringLiteral("0,1"))
{
    // Capturing by value copies amount into the lambda, which lives on in the source after this
    // function returns; a captured reference would dangle. Quantities cycle through 1 to 7, so
    // each full run of seven rows adds 28.
    return std::make_unique<FakeSource>(shopColumns(), rows, [=](int row, const QString& column) {
        if (column == "Kolichestvo realiz")
            return QString::number(row % 7 + 1);
        if (column == "Summa_prodazi")
            return amount;
        return sampleText(row, column);
    });
}

struct TotalsCase {
    const char* name;
    int rows;
    QString amount;
    int pages;
    double summaryTop; // on the last page
    QStringList totals; // "Итого: N", the quantity, the amount
};

TEST(Totals, theSummaryFollowsTheLastRowWithExactTotals)
{
    // For 1000 rows, 49 + 17 × 53 = 950 fill 18 pages and 50 stay for page 19, so the total row
    // starts at 5 + 5 × 50 = 255. The quantity is 142 × 28 + 21 = 3997. With 49 rows page 1 ends
    // at 24 + 49 × 5 = 269, too near the footer at 271 for the total row, which then starts page 2
    // right under its header.
    const TotalsCase cases[] = {
        {"a thousand tenths", 1000, "0,1", 19, 5 + 5 * (1000 - 49 - 17 * 53), {"Итого: 1000", "3997", "100"}},
        {"page 1 full: the total row opens page 2", 49, "12,3456", 2, 5, {"Итого: 49", "196", "604,9344"}},
        {"one row", 1, "5", 1, 29, {"Итого: 1", "1", "5"}},
        {"no row", 0, "5", 1, 24, {"Итого: 0", "0", "0"}},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Report report(frZupnalPr());
        // Starts with no rows anywhere; the next line gives this case's rows to the one dataset
        // the test is about.
        BoundDatasets bound(report.definition(), 0);
        bound.bind("frxDBDataset4", salesRows(c.rows, c.amount));
        ASSERT_EQ(report.prepare(bound.datasets, runDate), QStringList());
        const PageDocument& document = *report.document();
        ASSERT_EQ(document.pageCount(), c.pages);
        const int last = c.pages - 1;
        const auto summaries = placedBands(document, last, "ReportSummary1");
        ASSERT_EQ(summaries.size(), 1u);
        EXPECT_DOUBLE_EQ(summaries[0].top, c.summaryTop);
        EXPECT_EQ(QStringList({textOf(document, last, "Memo14"), textOf(document, last, "Memo15"),
                               textOf(document, last, "Memo16")}),
                  c.totals);
        for (int page = 0; page < last; ++page)
            EXPECT_TRUE(placedBands(document, page, "ReportSummary1").empty()) << page;
        if (c.pages > 1) {
            // A page opened for the total row alone still begins with the page header.
            EXPECT_EQ(bandNames(document, last).first(), "PageHeader1");
        }
    }
}

TEST(Totals, aTotalOutsideTheSummaryOrBeyondRangeIsAnError)
{
    ReportTemplate misplaced = frZupnalPr();
    // objects[1] of the row band is Memo9, the name the message must carry. The template is
    // altered before the Report is built from it.
    misplaced.page->bands[2].objects[1].text = "[COUNT()]";
    Report report(misplaced);
    BoundDatasets bound(report.definition(), 1);
    EXPECT_EQ(report.prepare(bound.datasets, runDate), QStringList{"Memo9: итог выводится только в бэнде итогов"});

    Report journal(frZupnalPr());
    BoundDatasets huge(journal.definition(), 0);
    // Counted in ten-thousandths one such amount is 9 × 10^18, just under the signed 64-bit limit
    // of about 9.22 × 10^18; a second one goes past it.
    huge.bind("frxDBDataset4", salesRows(3, "900000000000000"));
    EXPECT_EQ(journal.prepare(huge.datasets, runDate), QStringList{"Итог столбца Summa_prodazi слишком велик"});
    // Only the total that failed is left empty; the quantity 1 + 2 + 3 = 6 is still printed.
    EXPECT_EQ(textOf(*journal.document(), 0, "Memo16"), "");
    EXPECT_EQ(textOf(*journal.document(), 0, "Memo15"), "6");
}

}

namespace {

TEST(Catalogue, holdsTheThirteenReportsTheFifteenDatasetsAndThePeriod)
{
    ReportCatalogue catalogue{Signatories{}};
    EXPECT_EQ(catalogue.names(), QStringList({"frInventariz", "frZurnal", "frNaklPerem", "frAktVozvr", "frOstatki", "frZupnalPr",
                                              "frTovNakl", "frShetOplat", "frAktSpisaniya", "frAktVozvrata",
                                              "frSchetObmena", "frSchetVozvrata", "frOtkaz"}));
    // An unknown name gives a null pointer, so callers have to test the result.
    EXPECT_EQ(catalogue.report("frNoSuch"), nullptr);
    const QStringList datasets = catalogue.datasets().names();
    // Fifteen numbered datasets plus the period, which must come last.
    ASSERT_EQ(datasets.size(), 16);
    EXPECT_EQ(datasets.front(), "frxDBDataset1");
    EXPECT_EQ(datasets[14], "frxDBDataset15");
    EXPECT_EQ(datasets.back(), "frxPeriod");
    // Every dataset a template lists is one of them.
    for (const ReportTemplate& definition : allTemplates(Signatories{}))
        for (const QString& name : definition.datasets)
            EXPECT_TRUE(datasets.contains(name)) << name.toStdString();
}

}
