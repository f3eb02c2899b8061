/*
 * Enters lines into receipts through the form's own controls and checks four things together: the
 * error report, the current line, the lines stored in the file and what the lines grid shows. The
 * parameterised part saves one line on the first receipt with good and bad input. The other tests
 * cover what ties lines to receipts: lines follow the current receipt, a new line needs a receipt
 * that is already stored, and the lines' total is compared with the sum typed for the receipt.
 */
#include "ReceiptsFixture.h"

#include "Conversions.h"
#include "DBEdit.h"
#include "DBLookupComboBox.h"
#include "FigureLabel.h"

#include <QPushButton>

namespace {

// Receipt ID, goods ID, quantity and price, the price in ten-thousandths: 125000 is 12,5. The
// lines of receipt 1 come to 3 × 12,5 + 2 × 3 = 43,5.
const char* const linesAtStart = "1,1,3,125000|1,2,2,30000|2,4,1,250000";

// The lines' "Сохранить" after "Добавить товар" (or without it) on the first receipt.
struct LineCase {
    const char* name;
    bool add;          // "Добавить товар" first
    const char* goods; // typed into the goods combo box to choose by the first letters; null: none chosen
    const char* quantity;
    const char* price;
    const char* message; // the error report, "" for none
    const char* line;    // the current line afterwards (ReceiptsTest::line)
    const char* added;   // the lines the file holds beyond the fixture's
    const char* shown;   // the current line in the lines grid afterwards
};
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

// "Ва" picks "Валик", goods ID 4. The save writes the quantity before the price: with "-" as
// quantity both stay blank in the pending line, while with an empty price the 5 is already in it.
const LineCase lineCases[] = {
    {"EmptyQuantityIsStoredEmptyWithAZeroSum", true, "Ва", "", "4", "", "4||4 Browse", "|1,4,NULL,40000",
     "Валик||4|0,00\u00a0₽"},
    {"PriceWithADecimalPoint", true, "Ва", "2", "3.25", "", "4|2|3,25 Browse", "|1,4,2,32500",
     "Валик|2|3,25|6,50\u00a0₽"},
    {"NoGoodsChosen", true, nullptr, "2", "3", "", "|2|3 Browse", "|1,NULL,2,30000", "|2|3|6,00\u00a0₽"},
    // No full stop is added after a closing apostrophe.
    {"QuantityNotAWholeNumber", true, "Ва", "-", "4",
     "'-' is not a valid integer value for field 'Kolichestvo_postavki'", "4|| Insert", "", "Валик|||0,00\u00a0₽"},
    {"EmptyPrice", true, "Ва", "5", "", "'' is not a valid floating point value.", "4|5| Insert", "",
     "Валик|5||0,00\u00a0₽"},
    {"NoLineBeingEntered", false, nullptr, nullptr, nullptr, "AdoSostPr: Dataset not in edit or insert mode.",
     "1|3|12,5 Browse", "", "Кисть малая|3|12,5|37,50\u00a0₽"},
};

class LineSave : public ReceiptsTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineSave, WritesGoodsQuantityAndPriceIntoTheCurrentReceiptsNewLineOrStopsAtTheFirstFailure)
{
    const LineCase& c = GetParam();
    // The case that adds no line leaves the three inputs null too, so its save meets a dataset
    // that is merely browsing.
    if (c.add)
        click(fPrihod.get(), "Button2");
    if (c.goods)
        chooseByTyping(fPrihod->DBLookupComboBox2, QString::fromUtf8(c.goods));
    if (c.quantity)
        typeInto(fPrihod->DBEdit4, QString::fromUtf8(c.quantity));
    if (c.price)
        typeInto(fPrihod->DBEdit5, QString::fromUtf8(c.price));
    click(fPrihod.get(), "Button1");
    EXPECT_EQ(c.message, ui.texts());
    EXPECT_EQ(c.line, line());
    // `added` brings its own leading "|", so an empty one means that the file still holds just the
    // starting lines.
    EXPECT_EQ(std::string(linesAtStart) + c.added, storedLines());
    EXPECT_EQ(c.shown, currentLine(fPrihod->DBGrid2));
    // Saving a line, whether it works or fails, must not open the receipt's entry controls.
    EXPECT_EQ(idleHeader, headerShown());
}

INSTANTIATE_TEST_SUITE_P(Inputs, LineSave, ::testing::ValuesIn(lineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiptsTest, TheLinesFollowTheCurrentReceiptAndANewLineGoesToTheReceiptCurrentThen)
{
    // Rows count from 0, so this is receipt 2, whose single line is "Валик".
    clickCell(fPrihod->DBGrid1, 1, QStringLiteral("Perechen_naimen_tovara"));
    EXPECT_EQ("Валик|1|25|25,00\u00a0₽", shown(fPrihod->DBGrid2));
    EXPECT_EQ("Валик", fPrihod->DBLookupComboBox2->currentText().toStdString());
    EXPECT_EQ("1", fPrihod->DBEdit4->shownText().toStdString());
    // The click left the keyboard in the receipts grid, so the arrows move between receipts and
    // the lines grid has to follow.
    pressKey(Qt::Key_Up);
    EXPECT_EQ("Кисть малая|3|12,5|37,50\u00a0₽\nКлей обойный|2|3|6,00\u00a0₽", shown(fPrihod->DBGrid2));
    pressKey(Qt::Key_Down);
    EXPECT_EQ("Валик|1|25|25,00\u00a0₽", shown(fPrihod->DBGrid2));

    addLine(QStringLiteral("Кл"), QStringLiteral("10"), QStringLiteral("2,75"));
    EXPECT_EQ("", ui.texts());
    // The line carries ID 2, the receipt current when it was added: goods 2, quantity 10, price
    // 2,75 as 27500.
    EXPECT_EQ(std::string(linesAtStart) + "|2,2,10,27500", storedLines());
    EXPECT_EQ("Валик|1|25|25,00\u00a0₽\nКлей обойный|10|2,75|27,50\u00a0₽", shown(fPrihod->DBGrid2))
        << "the stored line in its place, after the line stored before it";

    // Back on the first receipt, the new line must not appear among its two.
    clickCell(fPrihod->DBGrid1, 0, QStringLiteral("Perechen_naimen_tovara"));
    EXPECT_EQ("Кисть малая|3|12,5|37,50\u00a0₽\nКлей обойный|2|3|6,00\u00a0₽", shown(fPrihod->DBGrid2));
}

TEST_F(ReceiptsTest, ALineForAReceiptNotStoredYetIsRefusedAndTheHeaderKeepsWhatWasTyped)
{
    // From here until "Сохранить" the receipt is pending, so there is no stored row a line could
    // belong to.
    click(fPrihod.get(), "BitBtn1");
    chooseByTyping(fPrihod->DBLookupComboBox1, QStringLiteral("ИП"));
    typeInto(fPrihod->DBEdit1, QStringLiteral("31"));
    typeInto(fPrihod->DBEdit2, QStringLiteral("Клей"));
    typeInto(fPrihod->DBEdit3, QStringLiteral("9,5"));
    click(fPrihod.get(), "Button2");
    EXPECT_EQ("AdoSostPr: Cannot add a row while AdoPrihod has no stored current row.", ui.texts());
    EXPECT_TRUE(ui.messages[0].line().contains("|error|Ok"));
    // Typing a line's quantity would start a line too: refused the same way, and the edit shows its column again.
    ui.messages.clear();
    typeInto(fPrihod->DBEdit4, QStringLiteral("5"));
    EXPECT_EQ("AdoSostPr: Cannot add a row while AdoPrihod has no stored current row.", ui.texts());
    EXPECT_EQ("", fPrihod->DBEdit4->shownText().toStdString());
    EXPECT_EQ(linesAtStart, storedLines());

    // Neither refusal may disturb the pending receipt, the chosen supplier included.
    EXPECT_EQ(enteringHeader, headerShown());
    EXPECT_EQ("31", fPrihod->DBEdit1->shownText().toStdString());
    EXPECT_EQ("Клей", fPrihod->DBEdit2->shownText().toStdString());
    EXPECT_EQ("9,5", fPrihod->DBEdit3->shownText().toStdString());
    EXPECT_EQ("ИП Лютиков", fPrihod->DBLookupComboBox1->currentText().toStdString());

    ui.messages.clear();
    menu("Сохранить");
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(std::string(receiptsAtStart) + "|31,42865,Клей,95000,2", storedReceipts());

    // The stored receipt has ID 3 and now takes a line, which the file shows as 3,2,5,30000.
    addLine(QStringLiteral("Кл"), QStringLiteral("5"), QStringLiteral("3"));
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(std::string(linesAtStart) + "|3,2,5,30000", storedLines());
}

// "Сумма по строкам" beside the typed sum of the receipt browsed: marked while the two differ, following the lines
// added here and the sums changed elsewhere.
TEST_F(ReceiptsTest, TheLinesTotalShowsBesideTheTypedSumAndFollowsTheLines)
{
    const auto money = [](qint64 units) { return currencyText(Money{units}); };
    // Reads the label only after settle(), and hides the shown(grid) that the other tests call.
    const auto shown = [this] {
        settle();
        return fPrihod->LabelLinesTotal->text();
    };
    // A style sheet of whatever content counts as the mark.
    const auto marked = [this] { return !fPrihod->LabelLinesTotal->styleSheet().isEmpty(); };
    // The lines come to 43,5 against a typed sum of 12,5.
    EXPECT_EQ(QStringLiteral("Сумма по строкам: %1 — не равна сумме поставки %2").arg(money(435000), money(125000)),
              shown());
    EXPECT_TRUE(marked());

    // One more line of 1 × 1 raises the total from 435000 to 445000 units.
    click(fPrihod.get(), "Button2");
    chooseByTyping(fPrihod->DBLookupComboBox2, QStringLiteral("Ва"));
    typeInto(fPrihod->DBEdit4, QStringLiteral("1"));
    typeInto(fPrihod->DBEdit5, QStringLiteral("1"));
    click(fPrihod.get(), "Button1");
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(std::string(linesAtStart) + "|1,4,1,10000", storedLines());
    EXPECT_EQ(QStringLiteral("Сумма по строкам: %1 — не равна сумме поставки %2").arg(money(445000), money(125000)),
              shown());

    // Changed in the store itself, past the form, after which refreshRow(1) brings the change to
    // the table. The new sum equals the lines' total, so the shorter text appears without the
    // mark.
    store->update("Prihod", "ID_Prihoda", 1, {"Summa_postavki"}, {M(445000)});
    dm->ADOConnection1->table("Prihod").refreshRow(1);
    EXPECT_EQ(QStringLiteral("Сумма по строкам: %1").arg(money(445000)), shown());
    EXPECT_FALSE(marked());
}

}
