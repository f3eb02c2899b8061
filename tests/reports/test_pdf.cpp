/*
 * Prepares reports from sample data, prints them to PDF and reads the words with their positions
 * back through the external program pdftotext. The first test compares chosen words of each listed
 * template with the places the template gives them. The second lays a two-page journal out under a
 * larger top margin and checks that nothing is lost, repeated or pushed off the printable area.
 * Positions are compared in millimetres from the top-left corner of the paper.
 */
#include "SampleData.h"
#include "Relayout.h"
#include "Report.h"
#include "PagePainter.h"
#include "Templates.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// PDF lengths are in points, 72 to the inch; this is one point in millimetres.
constexpr double pointMm = 25.4 / 72;
// Millimetres an edge may be off in either direction.
constexpr double tolerance = 0.5;

struct Word {
    QString text;
    double left, top, right, bottom; // mm from the paper's top-left corner
};

// The words of one page (from 1) with their boxes, as pdftotext reads them from the file.
std::vector<Word> wordsOfPage(const QString& pdf, int page = 1)
{
    QProcess tool;
    const QString number = QString::number(page);
    // -bbox prints each word with its box, -f and -l limit the run to one page, and the last "-"
    // sends the result to standard output. The program must be on the PATH.
    tool.start("pdftotext", {"-bbox", "-f", number, "-l", number, pdf, "-"});
    // Also taken when the program could not be started. The result is then empty, and a test that
    // expects words stops at its own assertion.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> words;
    // Groups 1 to 4 are the edges in points, group 5 the word. Of the escapes in the output only
    // &quot; is turned back, so an expected word with an ampersand would have to be written as it
    // is escaped there.
    for (const auto& m : word.globalMatch(QString::fromUtf8(tool.readAllStandardOutput())))
        words.push_back({m.captured(5).replace("&quot;", "\""), m.captured(1).toDouble() * pointMm,
                         m.captured(2).toDouble() * pointMm, m.captured(3).toDouble() * pointMm,
                         m.captured(4).toDouble() * pointMm});
    return words;
}

// A word expected on page 1: its text, and where the text starts (left-aligned) or ends (right-aligned) and where
// its first line's top lies, in mm from the top-left corner of the printable area: object position plus the
// 2-unit side inset and the 1-unit top inset.
struct Expected {
    const char* word;
    double x;
    double y;
    bool rightAligned = false;
};

// An empty list of words means that page 1 must be blank.
struct PdfCase {
    const char* name;
    std::vector<Expected> words;
};

// Without this, GoogleTest would show the parameter as raw bytes.
void PrintTo(const PdfCase& c, std::ostream* os) { *os << c.name; }

// Template units are 96 to the inch: two of them are 0.53 mm, one is 0.26 mm.
constexpr double inX = 2 * 25.4 / 96;
constexpr double inY = 25.4 / 96;

// A name that is not found gives an empty template.
ReportTemplate templateNamed(const QString& name)
{
    for (ReportTemplate& definition : allTemplates(Signatories{}))
        if (definition.name == name)
            return definition;
    return {};
}

class Pdf : public testing::TestWithParam<PdfCase> {};

TEST_P(Pdf, textsStandWhereTheTemplateSays)
{
    const PdfCase& c = GetParam();
    Report report(templateNamed(c.name));
    BoundDatasets bound(report.definition(), 0);
    for (const QString& name : report.definition().datasets)
        bound.bind(name, sampleSource(3));
    // prepare() returns its complaints, and an empty list means that each text could be filled.
    ASSERT_EQ(report.prepare(bound.datasets), QStringList());
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    ASSERT_TRUE(writePdf(*report.document(), path, report.name()));

    const std::vector<Word> words = wordsOfPage(path);
    if (c.words.empty())
        EXPECT_TRUE(words.empty());
    else
        ASSERT_FALSE(words.empty()) << "pdftotext read nothing";
    const double margin = 10;
    for (const Expected& e : c.words) {
        // Left-aligned text starts one inset inside its object and right-aligned text ends one
        // inset before the right edge. In frZurnal "Журнал" at 15, 0 is sought at 10 + 15 + 0.53 =
        // 25.53 mm, and the right-aligned "1" at 189 must end at 10 + 189 - 0.53 = 198.47 mm.
        const double x = margin + e.x + (e.rightAligned ? -inX : inX);
        const double y = margin + e.y + inY;
        // The same word may stand in several places on a page, so one match at the right spot is
        // enough.
        const bool found = std::any_of(words.begin(), words.end(), [&](const Word& w) {
            return w.text == QString::fromUtf8(e.word) && std::abs((e.rightAligned ? w.right : w.left) - x) <= tolerance
                && std::abs(w.top - y) <= tolerance;
        });
        EXPECT_TRUE(found) << e.word << " expected at " << x << ", " << y << " mm";
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, Pdf, testing::Values(
    PdfCase{"frInventariz", {{"Инвентаризационная", 41, 1}, {"Количество", 69, 11}, {"Подпись", 112, 51},
                             {"Чайник", 19, 16}, {"1", 190, 272, true}}},
    PdfCase{"frZurnal", {{"Журнал", 15, 0}, {"Поставщик", 58, 12}, {"ООО", 58, 17}, {"1", 189, 271, true}}},
    PdfCase{"frNaklPerem", {{"Перемещение", 59, 0}, {"Дата", 129, 12}, {"Кофеварка", 65, 22}}},
    PdfCase{"frAktVozvr", {}},
    PdfCase{"frOstatki", {{"Наименование", 10, 12}, {"Расхождение", 168, 12}, {"Чайник", 10, 17}, {"1", 190, 17, true}}},
    PdfCase{"frZupnalPr", {{"Журнал", 46, 0}, {"Количество", 73, 19}, {"1", 183, 71, true}}},
    PdfCase{"frTovNakl", {{"Товарная", 33, 0}, {"Товар", 29, 18}, {"Получил______________", 110, 38},
                          {"1", 182, 271, true}}},
    PdfCase{"frShetOplat", {{"Счет", 43, 0}, {"Руководитель______________", 62, 29}, {"Сумма", 76, 13}}},
    PdfCase{"frAktSpisaniya", {{"Организация:", 1, 10}, {"Ответственный", 0, 49}, {"Кофеварка", 10, 67}}},
    PdfCase{"frAktVozvrata", {{"Акт", 40, 0}, {"Поставщик:", 4, 24}, {"Отпустил____________", 40, 36},
                              {"1", 182, 272, true}}},
    PdfCase{"frSchetObmena", {{"Обменять", 7, 9}, {"Наименование", 7, 22}, {"Покупатель:", 7, 40},
                              {"1", 190, 27, true}}},
    PdfCase{"frSchetVozvrata", {{"Счет", 69, 0}, {"Купленный", 97, 18}, {"ФИО", 8, 32}, {"Козлов", 43, 32}}},
    PdfCase{"frOtkaz", {{"Отказ", 80, 0}, {"Согласно", 4, 12}, {"Директор", 114, 22}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The receipts journal of 51 receipts laid out under a 40 mm top margin: in the PDF every receipt is there, both pages
// carry their numbers at the foot of the printable area, the total row follows the last, and no word stands outside
// that area.
TEST(PdfAfterNewMargins, everyRowAndPageNumberIsPrintedInsideTheNewPrintableArea)
{
    Report report(frZurnal());
    BoundDatasets bound(report.definition(), 0);
    bound.bind("frxDBDataset1", sampleSource(51));
    ASSERT_EQ(report.prepare(bound.datasets), QStringList());
    // Only the top margin changes, from 10 to 40 mm. The printable width and with it the scale
    // stay, while the height drops by 30 mm.
    const PageDocument laid = relayout(*report.document(), QMarginsF(10, 40, 10, 10));
    QTemporaryDir dir;
    const QString path = dir.filePath("journal.pdf");
    ASSERT_TRUE(writePdf(laid, path, report.name()));

    QStringList amounts;
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const std::vector<Word> words = wordsOfPage(path, page);
        ASSERT_FALSE(words.empty());
        for (const Word& w : words) {
            // The printable area of A4 under these margins: 10 to 200 mm across and 40 to 287 mm
            // down.
            EXPECT_TRUE(w.left >= 10 - tolerance && w.right <= 200 + tolerance && w.top >= 40 - tolerance
                        && w.bottom <= 287 + tolerance)
                << w.text.toStdString() << " at " << w.left << ", " << w.top;
            // Picks out the amounts without looking at columns. They start at 1000,5 and rise by
            // 37, so each ends in ,5, and the sum of 51 such amounts does too.
            if (w.text.endsWith(",5"))
                amounts << w.text;
        }
        // The page number keeps its distance from the foot: 271 mm below the old top margin
        // becomes 271 - 30 = 241 below the new one.
        const bool numbered = std::any_of(words.begin(), words.end(), [&](const Word& w) {
            return w.text == QString::number(page) && std::abs(w.right - (10 + 189 - inX)) <= tolerance
                && std::abs(w.top - (40 + 241 + inY)) <= tolerance;
        });
        EXPECT_TRUE(numbered) << "page number " << page;
    }
    QStringList expected;
    for (int row = 0; row < 51; ++row)
        expected << sampleText(row, "Summa_postavki");
    expected << "98200,5"; // 51 × 1000,5 + 37 × (0 + 1 + … + 50)
    // Comparing whole lists also catches a row lost or printed twice at the page break, and a
    // total that is not last.
    EXPECT_EQ(amounts, expected);
}

}
