#include "Fixtures.h"
#include "Relayout.h"
#include "Report.h"
#include "Templates.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

ReportTemplate aktSpisaniya() { return frAktSpisaniya(Signatories{}); }

// Every template that runs rows through its master data band.
const std::pair<const char*, ReportTemplate (*)()> pagedTemplates[] = {
    {"frInventariz", frInventariz},   {"frZurnal", frZurnal},         {"frNaklPerem", frNaklPerem},
    {"frZupnalPr", frZupnalPr},       {"frTovNakl", frTovNakl},       {"frShetOplat", frShetOplat},
    {"frAktSpisaniya", aktSpisaniya}, {"frAktVozvrata", frAktVozvrata}, {"frSchetObmena", frSchetObmena},
    {"frSchetVozvrata", frSchetVozvrata},
};

struct MarginsCase {
    const char* name;
    QMarginsF margins;
};

void PrintTo(const MarginsCase& c, std::ostream* os) { *os << c.name; }

class Relayout : public testing::TestWithParam<MarginsCase> {};

// Laid out onto other margins, every text stands inside the printable area they leave, every row is printed once,
// in order, with the values it was prepared with, and every page has its page header and its page footer.
TEST_P(Relayout, nothingStandsOutsideThePrintableAreaAndNoRowIsLost)
{
    const QMarginsF margins = GetParam().margins;
    for (const auto& [name, make] : pagedTemplates) {
        SCOPED_TRACE(name);
        Report report(make());
        BoundDatasets bound(report.definition(), 120);
        ASSERT_EQ(report.prepare(bound.datasets, QDate(2024, 3, 7)), QStringList());
        const PageDocument& prepared = *report.document();
        const PageDocument laid = relayout(prepared, margins);
        ASSERT_EQ(laid.setup().margins, margins);

        const QRectF printable(QPointF(margins.left(), margins.top()), laid.setup().printable());
        const QRectF room = printable.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
        std::vector<int> values; // the first value of each row, in print order
        int line = 0;
        for (int page = 0; page < laid.pageCount(); ++page) {
            SCOPED_TRACE(page + 1);
            for (const TextItem& item : laid.items(page))
                EXPECT_TRUE(room.contains(laid.paperBox(item.box)))
                    << item.name.toStdString() << " \"" << item.text.toStdString() << "\" stands outside";
            for (const PlacedBand& row : placedBands(laid, page, "MasterData1")) {
                EXPECT_EQ(row.line, ++line);
                values.push_back(row.firstValue);
            }
            EXPECT_EQ(placedBands(laid, page, "PageHeader1").size(), 1u);
            EXPECT_EQ(placedBands(laid, page, "PageFooter1").size(), 1u);
            EXPECT_EQ(placedBands(laid, page, "ReportTitle1").size(), page == 0 ? 1u : 0u);
        }
        std::vector<int> preparedValues;
        for (int page = 0; page < prepared.pageCount(); ++page)
            for (const PlacedBand& row : placedBands(prepared, page, "MasterData1"))
                preparedValues.push_back(row.firstValue);
        EXPECT_EQ(values, preparedValues);
    }
}

INSTANTIATE_TEST_SUITE_P(Margins, Relayout,
    testing::Values(MarginsCase{"top40", {10, 40, 10, 10}}, MarginsCase{"bottom35", {10, 10, 10, 35}},
                    MarginsCase{"left30", {30, 10, 10, 10}}, MarginsCase{"all25", {25, 25, 25, 25}},
                    MarginsCase{"narrow5", {5, 5, 5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

QStringList textsOf(const PageDocument& document, const QString& name)
{
    QStringList texts;
    for (int page = 0; page < document.pageCount(); ++page)
        for (const TextItem& item : itemsNamed(document, page, name))
            texts << item.text;
    return texts;
}

// The receipts journal of 51 receipts: under a 40 mm top margin the rows that stood lowest on page 1 move to page 2,
// followed by the total row as prepared, and both pages are numbered at the foot of the new printable area.
TEST(RelayoutJournal, aFortyMillimetreTopMarginMovesRowsToTheNextPage)
{
    Report report(frZurnal());
    BoundDatasets bound(report.definition(), 51);
    report.prepare(bound.datasets, QDate(2024, 3, 7));
    const PageDocument laid = relayout(*report.document(), QMarginsF(10, 40, 10, 10));
    ASSERT_EQ(laid.pageCount(), 2);
    EXPECT_EQ(placedBands(laid, 0, "MasterData1").size(), 44u); // (247 - 6 - 6 - 17) mm / 5 mm
    EXPECT_EQ(placedBands(laid, 1, "MasterData1").size(), 7u);
    EXPECT_EQ(itemsNamed(laid, 1, "Memo6").back().text, "ID_Nakladnaya 51");
    EXPECT_TRUE(placedBands(laid, 0, "ReportSummary1").empty());
    ASSERT_EQ(placedBands(laid, 1, "ReportSummary1").size(), 1u);
    EXPECT_DOUBLE_EQ(placedBands(laid, 1, "ReportSummary1")[0].top, 11 + 7 * 5);
    EXPECT_EQ(textsOf(laid, "Memo12"), QStringList{"Итого: 51"});
    EXPECT_EQ(textsOf(laid, "Memo1"), QStringList({"1", "2"}));
    EXPECT_DOUBLE_EQ(placedBands(laid, 1, "PageFooter1").at(0).top, 241);
    EXPECT_EQ(textsOf(laid, "SysMemo1"), textsOf(*report.document(), "SysMemo1")) << "the date as prepared";
}

// A printable area narrower than the template's draws the content smaller, so that it keeps its proportions; the
// pages then hold more rows. Laying out onto the template's own margins again gives the pages as prepared.
TEST(RelayoutJournal, aNarrowerAreaScalesTheContentAndTheOwnMarginsRestoreThePages)
{
    Report report(frInventariz());
    BoundDatasets bound(report.definition(), 200);
    report.prepare(bound.datasets, QDate(2024, 3, 7));
    const PageDocument& prepared = *report.document();
    const PageDocument narrow = relayout(prepared, QMarginsF(48, 10, 10, 10));
    EXPECT_DOUBLE_EQ(narrow.scale(), 152.0 / 190);
    EXPECT_DOUBLE_EQ(narrow.printableHeight(), 277 / 0.8);
    EXPECT_EQ(placedBands(narrow, 0, "MasterData1").size(), 65u); // (346.25 - 5 - 11 - 5) mm / 5 mm
    // The page number: its box 0.8 times as large, the footer at the foot of 346.2 layout millimetres.
    const QRectF number = narrow.paperBox(itemsNamed(narrow, 0, "Memo1").at(0).box);
    EXPECT_NEAR(number.left(), 48 + 170 * 0.8, 1e-9);
    EXPECT_NEAR(number.top(), 10 + 341.2 * 0.8, 1e-9);
    EXPECT_NEAR(number.bottom(), 10 + 346.2 * 0.8, 1e-9);
    EXPECT_NEAR(number.width(), 16, 1e-9);

    const PageDocument back = relayout(narrow, prepared.setup().margins);
    ASSERT_EQ(back.pageCount(), prepared.pageCount());
    EXPECT_DOUBLE_EQ(back.scale(), 1);
    for (int page = 0; page < prepared.pageCount(); ++page) {
        const auto before = prepared.items(page);
        const auto after = back.items(page);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].box, before[i].box);
            EXPECT_EQ(after[i].text, before[i].text);
        }
    }
}

TEST(RelayoutJournal, aTemplateWithoutRowsOrPagesKeepsItsShape)
{
    Report refusal(frOtkaz(Signatories{}));
    refusal.prepare(shopDatasets(), QDate(2024, 3, 7));
    const PageDocument letter = relayout(*refusal.document(), QMarginsF(10, 60, 10, 10));
    ASSERT_EQ(letter.pageCount(), 1);
    EXPECT_EQ(bandNames(letter, 0), QStringList({"ReportTitle1", "PageHeader1", "PageFooter1"}));

    Report empty(frAktVozvr());
    empty.prepare(shopDatasets(), QDate(2024, 3, 7));
    EXPECT_EQ(relayout(*empty.document(), QMarginsF(10, 60, 10, 10)).pageCount(), 0);
}

}
