/*
 * Checks that printed texts fit their boxes, at three levels: whole reports laid out into drawn
 * items, one text object laid out alone, and the words found in a written PDF. Field values may be
 * drawn smaller, down to half their own size, or wrapped, while fixed texts keep their size. The
 * report tests bind fake sources, prepare a document and then look only at the drawn result. The
 * PDF test runs the external pdftotext tool and compares word positions in millimetres on paper.
 */
#include "SampleData.h"
#include "Report.h"
#include "TextFit.h"
#include "PagePainter.h"
#include "Templates.h"

#include <QDate>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reports;

namespace {

constexpr double slack = 1e-3; // mm

// FitCase keeps pointers to these strings, so they have to live for the whole run.
const QString longGoods = QStringLiteral("Кастрюля эмалированная «Хозяюшка» с крышкой 4 л, цвет белый.");
const QString longSupplier = QStringLiteral("ООО «Северо-Западная торговая компания бытовой техники»");
const QString shortGoods = QStringLiteral("Миксер");

// Returns a copy, since the list searched is a temporary. An unknown name gives a default, empty
// template instead of an error.
ReportTemplate templateNamed(const QString& name)
{
    for (ReportTemplate& definition : allTemplates(Signatories{}))
        if (definition.name == name)
            return definition;
    return {};
}

// Each edge may overstep by slack, which absorbs rounding: with an outer right edge at 51 mm,
// 51.0009 passes and 51.002 does not.
bool inside(const QRectF& inner, const QRectF& outer)
{
    return inner.left() >= outer.left() - slack && inner.right() <= outer.right() + slack
        && inner.top() >= outer.top() - slack && inner.bottom() <= outer.bottom() + slack;
}

// Equals the simplified source text only when no word is lost and lines break at spaces; a break
// inside a word would show up as an extra space.
QString joined(const DrawnItem& drawn)
{
    QStringList lines;
    for (const DrawnLine& line : drawn.lines)
        lines << line.text;
    return lines.join(' ');
}

// A document whose rows print, in one column, a long text, a short one and the long one again.
struct FitCase {
    const char* document;
    const char* column;
    const char* object; // the column's data cell
    const QString* text;
    // The size in points that the template gives the cell. The short value must be drawn at
    // exactly this size, so the two have to change together.
    int ownSize;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.document; }

class Fit : public testing::TestWithParam<FitCase> {
protected:
    void SetUp() override
    {
        const FitCase& c = GetParam();
        report_ = std::make_unique<Report>(templateNamed(c.document));
        // Starts with zero rows everywhere; the loop below then replaces each dataset the template
        // names with a three-row source.
        BoundDatasets bound(report_->definition(), 0);
        const QString column = c.column;
        const QString texts[] = {*c.text, shortGoods, *c.text};
        // The lambda captures by value, so each source has its own copy of the texts and the
        // column name. The sources end with SetUp, and the tests read only the prepared document.
        for (const QString& name : report_->definition().datasets)
            bound.bind(name, std::make_unique<FakeSource>(shopColumns(), 3, [=](int row, const QString& col) {
                           return col == column ? texts[row] : sampleText(row, col);
                       }));
        ASSERT_EQ(report_->prepare(bound.datasets), QStringList());
    }

    std::vector<DrawnItem> drawnNamed(const QString& name) const
    {
        std::vector<DrawnItem> found;
        // Looks at the first page only, which is enough for three rows. The drawn items are a
        // temporary, so the matches are moved out rather than copied.
        for (DrawnItem& drawn : drawnItems(*report_->document(), 0))
            if (drawn.item.name == name)
                found.push_back(std::move(drawn));
        return found;
    }

    std::unique_ptr<Report> report_;
};

// A long value is drawn smaller, or wrapped inside its cell, whole: every line inside the cell, so above the next
// row; the short value between the long ones keeps the cell's size on one line.
TEST_P(Fit, longValuesAreDrawnWholeInsideTheirCells)
{
    const FitCase& c = GetParam();
    const auto cells = drawnNamed(c.object);
    // Must stop the test here, because the checks below index the cells directly.
    ASSERT_EQ(cells.size(), 3u);
    for (size_t row = 0; row < cells.size(); ++row) {
        SCOPED_TRACE(row);
        const DrawnItem& cell = cells[row];
        EXPECT_EQ(joined(cell), cell.item.text.simplified());
        EXPECT_FALSE(cell.cut);
        for (const DrawnLine& line : cell.lines) {
            EXPECT_TRUE(inside(line.box, cell.item.box)) << line.text.toStdString();
            // The last row has no cell below it to run into.
            if (row + 1 < cells.size()) {
                EXPECT_LE(line.box.bottom(), cells[row + 1].item.box.top() + slack);
            }
        }
    }
    EXPECT_LT(cells[0].pointSize, c.ownSize);
    // Half the cell's size is the floor for shrinking: an 11 pt cell may go down to 5.5 pt, not
    // lower.
    EXPECT_GE(cells[0].pointSize, c.ownSize / 2.0);
    EXPECT_EQ(cells[1].pointSize, c.ownSize);
    EXPECT_EQ(cells[1].lines.size(), 1u);
}

// Fixed texts keep their sizes: the column titles above the cells.
TEST_P(Fit, fixedTextsKeepTheirSizes)
{
    for (const DrawnItem& drawn : drawnItems(*report_->document(), 0)) {
        if (!drawn.item.field) {
            EXPECT_EQ(drawn.pointSize, drawn.item.style.pointSize) << drawn.item.name.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, Fit, testing::Values(
    FitCase{"frShetOplat", "NaimenT", "Memo7", &longGoods, 11},
    FitCase{"frInventariz", "Naimenovanie_tovara", "Memo5", &longGoods, 10},
    FitCase{"frNaklPerem", "Tovar", "Memo8", &longGoods, 10},
    FitCase{"frZurnal", "Postavshik", "Memo10", &longSupplier, 10}),
    [](const auto& info) { return std::string(info.param.document); });

// One text object laid out on its own.
struct BoxCase {
    const char* name;
    QString text;
    QRectF box;
    int ownSize;
    bool field;
    double expectedSize; // 0: smaller than its own size
    // Expected number of drawn lines, which for a cut text counts only those that are kept.
    int lines;
    bool cut;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class Box : public testing::TestWithParam<BoxCase> {};

TEST_P(Box, drawnAtTheSizeThatFits)
{
    const BoxCase& c = GetParam();
    TextStyle style;
    style.pointSize = c.ownSize;
    const DrawnItem drawn = layOutText({"Memo1", c.box, c.text, style, c.field});
    // The exact size of a shrunk text depends on font metrics, so the 0 case asks only for
    // something smaller than its own size.
    if (c.expectedSize > 0)
        EXPECT_EQ(drawn.pointSize, c.expectedSize);
    else
        EXPECT_LT(drawn.pointSize, c.ownSize);
    EXPECT_EQ(int(drawn.lines.size()), c.lines);
    EXPECT_EQ(drawn.cut, c.cut);
    // A line may reach below its box only when the item is marked as clipped, as can happen to a
    // first line taller than its box.
    for (const DrawnLine& line : drawn.lines)
        EXPECT_TRUE(line.box.bottom() <= c.box.bottom() + slack || drawn.clipped) << line.text.toStdString();
}

// 40 times 6 characters less the trailing space, 239 in all: too long for a 38 by 5 mm box even at
// 5 pt, half of 10, where two lines fit and the rest is cut.
const QString words40 = QString("слово ").repeated(40).trimmed();

INSTANTIATE_TEST_SUITE_P(Texts, Box, testing::Values(
    BoxCase{"shortFieldKeepsItsSize", "Миксер", {0, 0, 38, 5}, 11, true, 11, 1, false},
    BoxCase{"longFieldInOneLineBoxShrinks", "Пылесос моющий с аквафильтром", {0, 0, 38, 5}, 11, true, 0, 1, false},
    BoxCase{"fieldInTallBoxWrapsAtItsSize", longGoods, {0, 0, 40, 18}, 10, true, 10, 4, false},
    BoxCase{"fieldTooLongForHalfItsSizeIsCut", words40, {0, 0, 38, 5}, 10, true, 5, 2, true},
    BoxCase{"fixedTextKeepsItsSizeAndIsCut", longGoods, {0, 0, 38, 5}, 10, false, 10, 1, true},
    // A 16 pt date in a 6 mm box: the line is a little taller than the box, but its first line always shows.
    BoxCase{"firstLineShowsInALowBox", "15.12.2026", {0, 0, 48, 6}, 16, true, 16, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What the PDF holds: each word of the fitted texts stands inside its box on paper, the bill's date in its title box.
struct Word {
    QString text;
    QRectF box; // mm from the paper's top-left corner
};

// Needs pdftotext on the path. If it cannot run, exceeds a minute or returns an error, the list is
// empty and the caller fails on its first missing word.
std::vector<Word> wordsOfFirstPage(const QString& pdf)
{
    // PDF coordinates are in points of 1/72 inch, so 72 points make 25.4 mm.
    constexpr double pointMm = 25.4 / 72;
    QProcess tool;
    tool.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> words;
    for (const auto& m : word.globalMatch(QString::fromUtf8(tool.readAllStandardOutput()))) {
        const QPointF topLeft(m.captured(1).toDouble() * pointMm, m.captured(2).toDouble() * pointMm);
        const QPointF bottomRight(m.captured(3).toDouble() * pointMm, m.captured(4).toDouble() * pointMm);
        // The tool writes markup, in which a quotation mark arrives as an entity and has to be
        // turned back before words are compared.
        words.push_back({m.captured(5).replace("&quot;", "\""), QRectF(topLeft, bottomRight)});
    }
    return words;
}

TEST(FitInPdf, theBillsDateAndLongNamesStandInsideTheirBoxes)
{
    Report report(frShetOplat());
    BoundDatasets bound(report.definition(), 0);
    // Only this dataset gets rows, the long name first and the short one second; the others stay
    // at zero rows.
    bound.bind("frxDBDataset6", std::make_unique<FakeSource>(shopColumns(), 2, [](int row, const QString& column) {
                   return column == "NaimenT" ? (row == 0 ? longGoods : shortGoods) : sampleText(row, column);
               }));
    ASSERT_EQ(report.prepare(bound.datasets), QStringList());
    QTemporaryDir dir;
    const QString path = dir.filePath("bill.pdf");
    ASSERT_TRUE(writePdf(*report.document(), path, report.name()));
    const std::vector<Word> words = wordsOfFirstPage(path);

    // The report is prepared without a date, and its title is expected to show the current day in
    // the default locale's short format. Words are matched whole, so that format must contain no
    // space.
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    const double margin = 10;
    const double glyphs = 0.5; // the extent pdftotext gives a word reaches a little past its line
    auto expectInside = [&](const QString& text, const QRectF& box) {
        // Boxes are given relative to the printable area, so they move by the margin: the date's
        // box from 93 to 118 mm becomes 103 to 128 mm across, and from 0 to 8 mm becomes 9.5 to
        // 18.5 mm down, glyph allowance included.
        const QRectF onPaper = box.translated(margin, margin).adjusted(-slack, -glyphs, slack, glyphs);
        const auto found = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == text; });
        // A failed ASSERT leaves only the lambda, so the remaining words are still checked.
        ASSERT_NE(found, words.end()) << text.toStdString();
        EXPECT_TRUE(onPaper.contains(found->box)) << text.toStdString() << " ends at " << found->box.right()
                                                  << " mm, its box at " << onPaper.right() << " mm";
    };
    expectInside(today, QRectF(93, 0, 25, 8));
    const QRectF firstNameCell(13, 18, 38, 5);
    // Splitting at spaces keeps punctuation with its word, as in "л,", which is how the words are
    // looked up in the PDF.
    for (const QString& word : longGoods.split(' '))
        expectInside(word, firstNameCell);
}

}
