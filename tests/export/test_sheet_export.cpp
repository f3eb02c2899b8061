/*
 * Writes tables of typed cells to XLSX and CSV files and reads the files back to compare contents,
 * formats and layout. The rows come from an in-memory source that the writer pulls through next()
 * and cell(), and variants of it throw midway or claim too many rows. The other half of the tests
 * looks at the folder afterwards: a cancelled or failed export must leave the old file as it was
 * and nothing beside it, and a successful one must replace it.
 */
#include "SheetFile.h"
#include "SheetReading.h"
#include "TempDir.h"

#include <QDate>
#include <QFile>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// A few rows in memory.
class RowsInMemory : public SheetRows {
public:
    RowsInMemory(std::vector<SheetColumn> columns, std::vector<std::vector<SheetCell>> rows)
        : columns_(std::move(columns)), rows_(std::move(rows))
    {
    }
    std::vector<SheetColumn> columns() const override { return columns_; }
    qint64 rowCountHint() const override { return qint64(rows_.size()); }
    // Moves first and then tests, so cell() may be called only after a next() that returned true.
    // There is no way back to the start, which is why the tests build fresh rows for each export.
    bool next() override { return ++row_ < int(rows_.size()); }
    // Neither index is checked: a row must have as many cells as there are columns.
    SheetCell cell(int column) const override { return rows_[size_t(row_)][size_t(column)]; }

private:
    std::vector<SheetColumn> columns_;
    std::vector<std::vector<SheetCell>> rows_;
    // Before the first row; the first next() brings it to 0.
    int row_ = -1;
};

// Days since 30 December 1899, the count spreadsheets use for dates: 1 March 1900 gives 61. The
// time of day is added by the caller as a fraction, so + 0.75 means 18:00.
double day(int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); }

const QString moneyFormat = QStringLiteral("#,##0.00 \"₽\"");

// Every kind of cell, with the texts a CSV file must quote and the amounts a double path would get wrong.
RowsInMemory fixture()
{
    using T = SheetCell::Type;
    // Money is given in ten-thousandths: 1234500 is 123,45 and -10 is -0,001. A default
    // SheetCell{} stands for an empty cell. The time 0.5 + 15.0 / 86400 is 12:00:15, there to show
    // whether seconds survive.
    return RowsInMemory(
        {{"Наименование", T::Text}, {"Сумма", T::Money}, {"Дата", T::DateTime}, {"Кол-во", T::Integer}},
        {
            {SheetCell::ofText("Ведро оцинкованное"), SheetCell::money(1234500), SheetCell::dateTime(day(2026, 12, 1)),
             SheetCell::integer(3)},
            {SheetCell::ofText("Клей \"Момент\"; 30 мл"), SheetCell::money(-10), SheetCell::dateTime(day(2026, 1, 31) + 0.75),
             SheetCell::integer(-7)},
            {SheetCell::ofText("две\nстроки"), SheetCell::money(1234567890123), SheetCell{}, SheetCell{}},
            {SheetCell{}, SheetCell::money(1), SheetCell::dateTime(day(2000, 2, 29) + 0.5 + 15.0 / 86400),
             SheetCell::integer(0)},
            {SheetCell::ofText("=1+2"), SheetCell::money(0), SheetCell{}, SheetCell::integer(9007199254740)},
        });
}

TEST(SheetExport, workbookCellsReadBackAsWritten)
{
    TempDir dir;
    const QString path = dir.file("продажи.xlsx");
    RowsInMemory rows = fixture();
    ASSERT_EQ(writeSheet(rows, path, SheetFormat::Xlsx), SheetOutcome::Written);

    const ReadSheet sheet = readWorkbook(path);
    // Each text is a kind letter, the value and, for numbers and dates, the cell's format after
    // the bar. Numbers are read in ten-thousandths whatever their type, so the integer 3 appears
    // as 30000. A date at midnight gets the format without a time; the 15 seconds stay in the
    // value although hh:mm does not show them. "=1+2" must come back as text, not as a formula.
    const std::vector<QStringList> expected{
        {"s:Наименование", "s:Сумма", "s:Дата", "s:Кол-во"},
        {"s:Ведро оцинкованное", "n:1234500|" + moneyFormat, "d:2026-12-01T00:00:00|dd.mm.yyyy", "n:30000|General"},
        {"s:Клей \"Момент\"; 30 мл", "n:-10|" + moneyFormat, "d:2026-01-31T18:00:00|dd.mm.yyyy hh:mm",
         "n:-70000|General"},
        {"s:две\nстроки", "n:1234567890123|" + moneyFormat, "", ""},
        {"", "n:1|" + moneyFormat, "d:2000-02-29T12:00:15|dd.mm.yyyy hh:mm", "n:0|General"},
        {"s:=1+2", "n:0|" + moneyFormat, "", "n:90071992547400000|General"},
    };
    // Asserted, not expected: the loop below indexes sheet.rows by the expected count and would
    // run past the end of a shorter sheet.
    ASSERT_EQ(sheet.rows.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(sheet.rows[r], expected[r]) << "row " << r;
    EXPECT_EQ(sheet.headerBold, (std::vector<bool>{true, true, true, true}));
    // Freezing at A2 keeps row 1, the titles, in view while the rows scroll.
    EXPECT_EQ(sheet.frozen, "A2");
    // Fitted: at least the title, wider for longer contents, the long amount's digits included.
    ASSERT_EQ(sheet.widths.size(), 4u);
    EXPECT_GE(sheet.widths[0], QStringLiteral("Ведро оцинкованное").size());
    // The longest amount, 1234567890123 ten-thousandths, as its two-decimal format shows it: 16
    // characters.
    EXPECT_GE(sheet.widths[1], QStringLiteral("123 456 789,01 ₽").size());
    EXPECT_GE(sheet.widths[2], QStringLiteral("31.01.2026 18:00").size());
    EXPECT_GE(sheet.widths[3], QStringLiteral("Кол-во").size());
}

TEST(SheetExport, widthsAreCapped)
{
    TempDir dir;
    RowsInMemory rows({{"Примечание", SheetCell::Type::Text}}, {{SheetCell::ofText(QString(500, QChar(u'я')))}});
    ASSERT_EQ(writeSheet(rows, dir.file("a.xlsx"), SheetFormat::Xlsx), SheetOutcome::Written);
    const ReadSheet sheet = readWorkbook(dir.file("a.xlsx"));
    ASSERT_EQ(sheet.widths.size(), 1u);
    // The lower bound shows that the column did grow for the 500 letters, the upper one that it
    // stopped growing.
    EXPECT_GT(sheet.widths[0], 40);
    EXPECT_LE(sheet.widths[0], 70);
    // The cap is on the width alone, the text stays whole: 500 letters plus the two characters of
    // the "s:" prefix. Row 0 holds the title.
    EXPECT_EQ(sheet.rows[1][0].size(), 2 + 500);
}

TEST(SheetExport, csvReadsBackWithSeparatorsQuotesAndMark)
{
    TempDir dir;
    const QString path = dir.file("продажи.csv");
    RowsInMemory rows = fixture();
    ASSERT_EQ(writeSheet(rows, path, sheetFormatOf(path)), SheetOutcome::Written);

    const ReadCsv csv = readCsv(path);
    EXPECT_TRUE(csv.bom);
    // Money has at least two decimals and more only where needed: 0,00 and 123,45, but 0,0001. A
    // time is added only when it is not midnight, and its seconds only when they are not zero. The
    // apostrophe before =1+2 makes a spreadsheet take it as text; the negative numbers get none.
    const std::vector<QStringList> expected{
        {"Наименование", "Сумма", "Дата", "Кол-во"},
        {"Ведро оцинкованное", "123,45", "01.12.2026", "3"},
        {"Клей \"Момент\"; 30 мл", "-0,001", "31.01.2026 18:00", "-7"},
        {"две\nстроки", "123456789,0123", "", ""},
        {"", "0,0001", "29.02.2000 12:00:15", "0"},
        {"'=1+2", "0,00", "", "9007199254740"},
    };
    EXPECT_EQ(csv.rows, expected);

    // The raw bytes are looked at as well, since reading the file back into cells does not show
    // how the line ends and quotes were written.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF\xD0\x9D")) << "the mark, then the first title";
    EXPECT_TRUE(bytes.contains("\r\n\"\xD0\x9A\xD0\xBB\xD0\xB5\xD0\xB9 \"\"")) << "a quoted cell, quotes doubled";
}

TEST(SheetExport, formatFollowsTheFileName)
{
    // The extension counts in any letter case. A name that is just "csv" has no extension and
    // falls to the workbook format.
    EXPECT_EQ(sheetFormatOf("a.CSV"), SheetFormat::Csv);
    EXPECT_EQ(sheetFormatOf("a.csv"), SheetFormat::Csv);
    EXPECT_EQ(sheetFormatOf("a.xlsx"), SheetFormat::Xlsx);
    EXPECT_EQ(sheetFormatOf("csv"), SheetFormat::Xlsx);
}

// A file that cannot be opened gives the same empty array as an empty file, so absence is tested
// with QFile::exists instead.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT here leaves only this helper, not the test that called it. The file is closed
// when `file` goes out of scope, so "old" is on disk before the export starts.
void writeOldFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
}

// Only the target, no temporary file left behind.
QStringList filesIn(const TempDir& dir) { return QDir(dir.file(".")).entryList(QDir::Files | QDir::Hidden); }

struct CancelCase {
    const char* name;
    SheetFormat format;
    bool oldFile;
};

class SheetCancel : public testing::TestWithParam<CancelCase> {};

TEST_P(SheetCancel, leavesNoFileAndTheOldOneUntouched)
{
    TempDir dir;
    const QString path = dir.file(GetParam().format == SheetFormat::Csv ? "out.csv" : "out.xlsx");
    if (GetParam().oldFile)
        writeOldFile(path);
    std::vector<std::vector<SheetCell>> many(2000, {SheetCell::ofText("строка"), SheetCell::money(100)});
    RowsInMemory rows({{"А", SheetCell::Type::Text}, {"Б", SheetCell::Type::Money}}, many);
    qint64 told = 0;
    // The callback goes on while it returns true. The first report of 1000 rows or more cancels,
    // and `told` keeps that last count.
    EXPECT_EQ(writeSheet(rows, path, GetParam().format,
                         [&](qint64 written) {
                             told = written;
                             return written < 1000;
                         }),
              SheetOutcome::Cancelled);
    EXPECT_GE(told, 1000);
    // Fewer than the 2000 rows means that the export stopped midway and not after the last row.
    EXPECT_LT(told, 2000);
    if (GetParam().oldFile) {
        EXPECT_EQ(contents(path), "old");
        EXPECT_EQ(filesIn(dir), QStringList{QFileInfo(path).fileName()});
    } else {
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(filesIn(dir).isEmpty()) << filesIn(dir).join(", ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SheetCancel,
                         testing::Values(CancelCase{"xlsx_new", SheetFormat::Xlsx, false},
                                         CancelCase{"xlsx_over_old", SheetFormat::Xlsx, true},
                                         CancelCase{"csv_new", SheetFormat::Csv, false},
                                         CancelCase{"csv_over_old", SheetFormat::Csv, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SheetExport, successReplacesTheOldFile)
{
    for (const char* name : {"out.xlsx", "out.csv"}) {
        // A folder for each format, so that the listing below can expect exactly one file.
        TempDir dir;
        const QString path = dir.file(name);
        writeOldFile(path);
        RowsInMemory rows = fixture();
        ASSERT_EQ(writeSheet(rows, path, sheetFormatOf(path)), SheetOutcome::Written);
        EXPECT_NE(contents(path), "old");
        EXPECT_EQ(filesIn(dir), QStringList{name});
        // Temporary files are commonly created readable by their owner alone, and a file renamed
        // from one keeps those permissions.
        EXPECT_TRUE(QFileInfo(path).permissions() & QFile::ReadOther);
    }
}

// A failure inside the rows (they changed under the export) leaves no file either.
class FailingRows : public RowsInMemory {
public:
    using RowsInMemory::RowsInMemory;
    bool next() override
    {
        // The first 300 calls pass and the next one throws. With the 1000 rows used below, the
        // failure comes well inside the data.
        if (++calls_ > 300)
            throw SheetError("Строки изменились");
        return RowsInMemory::next();
    }

private:
    int calls_ = 0;
};

TEST(SheetExport, failuresGiveOneMessageAndLeaveNoFile)
{
    TempDir dir;
    RowsInMemory rows = fixture();
    try {
        writeSheet(rows, dir.file("нет такой папки/out.xlsx"), SheetFormat::Xlsx);
        FAIL() << "a missing folder was written to";
    } catch (const SheetError& e) {
        EXPECT_TRUE(e.message().startsWith("Не удалось записать файл «")) << e.what();
        EXPECT_TRUE(e.message().contains("out.xlsx")) << e.what();
    }

    // A folder already has the target's name, so no file can take its place.
    RowsInMemory folder = fixture();
    QDir(dir.file(".")).mkdir("папка.xlsx");
    EXPECT_THROW(writeSheet(folder, dir.file("папка.xlsx"), SheetFormat::Xlsx), SheetError);

    for (const char* name : {"out.xlsx", "out.csv"}) {
        TempDir scratch;
        writeOldFile(scratch.file(name));
        std::vector<std::vector<SheetCell>> many(1000, {SheetCell::integer(1)});
        FailingRows failing({{"N", SheetCell::Type::Integer}}, many);
        EXPECT_THROW(writeSheet(failing, scratch.file(name), sheetFormatOf(name)), SheetError);
        EXPECT_EQ(contents(scratch.file(name)), "old");
        EXPECT_EQ(filesIn(scratch), QStringList{name});
    }
}

TEST(SheetExport, tooManyRowsForASheetAreRefusedBeforeWriting)
{
    // Only the hint is too large, the rows themselves are empty. The refusal must therefore come
    // from the hint, before a row is read; a writer that went by the rows would finish and reach
    // FAIL().
    class Huge : public RowsInMemory {
    public:
        Huge() : RowsInMemory({{"N", SheetCell::Type::Integer}}, {}) {}
        qint64 rowCountHint() const override { return maxSheetRows + 1; }
    } rows;
    TempDir dir;
    try {
        writeSheet(rows, dir.file("a.xlsx"), SheetFormat::Xlsx);
        FAIL();
    } catch (const SheetError& e) {
        // The message must name CSV, the other format.
        EXPECT_TRUE(e.message().contains("CSV")) << e.what();
    }
    EXPECT_TRUE(filesIn(dir).isEmpty());
}

}
