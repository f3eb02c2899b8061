/*
 * Turns a report template and its datasets into a plain table for export. Texts of the data band
 * that print values become columns, titles come from the header texts standing above them, and the
 * rows come from the bound source. One small template serves the tests, which vary its header
 * band, its data and its dataset binding. Errors in the data are expected as SheetError at the
 * call that needs the data, not at construction.
 */
#include "CellText.h"
#include "CompiledTemplate.h"
#include "DocumentRows.h"
#include "FakeSource.h"
#include "ReportDatasets.h"
#include "SheetFile.h"

#include <gtest/gtest.h>

// Lets a failed comparison print cells instead of raw bytes. It stands outside the unnamed
// namespace because GoogleTest finds it by argument-dependent lookup, and QStringList belongs to
// the global namespace.
void PrintTo(const QStringList& cells, std::ostream* out) { *out << "{" << cells.join(" ¦ ").toStdString() << "}"; }

namespace {

using namespace reports;

TemplateText text(const char* name, double left, double width, const QString& content)
{
    TemplateText object;
    object.name = name;
    object.left = left;
    object.width = width;
    object.height = 5;
    object.text = content;
    return object;
}

// A table of four columns placed out of order, a signature line and a total under it; titles above in the page
// header, one of two lines, one overlapping two columns more than the other.
ReportTemplate table(BandKind headerKind = BandKind::PageHeader)
{
    TemplatePage page;
    page.bands.push_back({headerKind, "Header", 10, {}, std::nullopt, {
        text("T1", 10, 10, "№"),
        text("T2", 20, 60, "Наименование\nтовара"),
        text("T3", 80, 30, "Сумма"),
        text("T4", 150, 20, "[DATE]"), // no title: it prints a value
    }});
    // Columns are expected by left edge, not in this order: V1 at 10, V2 at 20, V3 at 82, V4 at
    // 150. T3 covers 80 to 110 and so titles V3, which covers 82 to 110. Over V4 stands only a
    // value, so its title falls back to its first field, Kolichestvo. Sign prints no value and
    // makes no column.
    page.bands.push_back({BandKind::MasterData, "Rows", 5, "ds", std::nullopt, {
        text("V3", 82, 28, "[ds.\"Summa_prodazi\"]"),
        text("V1", 10, 10, "[LINE#]"),
        text("V2", 20, 60, " [ds.\"Tovar\"] "),
        text("V4", 150, 30, "[ds.\"Kolichestvo\"] шт. из [ds.\"Nomer\"]"),
        text("Sign", 20, 40, "Подпись ________"),
    }});
    page.bands.push_back({BandKind::ReportSummary, "Sum", 5, {}, std::nullopt, {text("S", 82, 28, "[SUM(ds.\"Summa_prodazi\")]")}});
    return {"t", {"ds"}, std::move(page)};
}

// Reads the rows to their end, with the titles as the first line; the same object has no rows left
// afterwards.
std::vector<QStringList> read(SheetRows& rows)
{
    std::vector<QStringList> lines;
    QStringList titles;
    for (const SheetColumn& column : rows.columns())
        titles << column.title;
    lines.push_back(titles);
    while (rows.next()) {
        QStringList cells;
        for (int c = 0; c < int(rows.columns().size()); ++c)
            cells << cellText(rows.cell(c));
        lines.push_back(cells);
    }
    return lines;
}

TEST(DocumentRows, ColumnsOfTheDataBandTitledByTheHeaderAbove)
{
    // The titles must be found in a page header and in a report title alike.
    for (BandKind header : {BandKind::PageHeader, BandKind::ReportTitle}) {
        const CompiledTemplate compiled = compileTemplate(table(header));
        ReportDatasets datasets;
        datasets.add("ds");
        FakeSource source({"Tovar", "Summa_prodazi", "Kolichestvo", "Nomer"}, 3);
        datasets.bind("ds", &source);
        DocumentRows rows(compiled, datasets);
        // The line break in a title becomes a blank, and the blanks around V2's value are trimmed.
        const std::vector<QStringList> expected{
            {"№", "Наименование товара", "Сумма", "Kolichestvo"},
            {"1", "Tovar 1", "Summa_prodazi 1", "Kolichestvo 1 шт. из Nomer 1"},
            {"2", "Tovar 2", "Summa_prodazi 2", "Kolichestvo 2 шт. из Nomer 2"},
            {"3", "Tovar 3", "Summa_prodazi 3", "Kolichestvo 3 шт. из Nomer 3"},
        };
        EXPECT_EQ(read(rows), expected);
        // The first column prints [LINE#], the running number, and so is typed as a whole number
        // and not as text.
        EXPECT_EQ(rows.columns()[0].kind, SheetCell::Type::Integer);
        EXPECT_EQ(source.opens, 1) << "opened once, as a preparation does";
        EXPECT_TRUE(source.eof()) << "left on its last row";
    }
}

TEST(DocumentRows, NoRowsNoColumnsAndMissingDatasets)
{
    const CompiledTemplate compiled = compileTemplate(table());
    ReportDatasets datasets;
    datasets.add("ds");
    FakeSource empty({"Tovar", "Summa_prodazi", "Kolichestvo", "Nomer"}, 0);
    datasets.bind("ds", &empty);
    DocumentRows none(compiled, datasets);
    EXPECT_EQ(read(none).size(), 1u) << "the titles alone";

    ReportDatasets unbound;
    unbound.add("ds");
    // The name is registered but has no source. Construction passes; asking for the first row is
    // what throws.
    DocumentRows refused(compiled, unbound);
    EXPECT_THROW(refused.next(), SheetError);

    // A template whose master band runs through no dataset has no table.
    ReportTemplate letter = table();
    // Index 1 is the data band, the second one table() adds.
    letter.page->bands[1].dataset.clear();
    const CompiledTemplate noTable = compileTemplate(letter);
    DocumentRows nothing(noTable, datasets);
    EXPECT_TRUE(nothing.columns().empty());
    EXPECT_FALSE(nothing.next());

    // A column the dataset lacks: one message.
    FakeSource lacking({"Tovar"}, 2);
    datasets.bind("ds", &lacking);
    DocumentRows failing(compiled, datasets);
    // Moving to a row works without the missing field. Only cell(2) needs it: the third column
    // from the left prints Summa_prodazi, and the source has just Tovar.
    ASSERT_TRUE(failing.next());
    EXPECT_THROW(failing.cell(2), SheetError);
}

}
