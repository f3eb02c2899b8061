/*
 * Drives the sales window as a user would and checks its layout, entry panel, grids, messages,
 * printed documents and stored rows. "Продажа" starts a pending row in the sales dataset and swaps
 * the button for the entry controls. Saving, moving to another transfer or leaving with "Да"
 * stores that row if its values convert; "Отменить" or leaving with "Нет" drops it. Most checks
 * therefore compare the panel, the dataset's state and the stored rows together, since a failed
 * save must leave the three as they were.
 */
#include "SalesFixture.h"

#include "BitBtn.h"
#include "DateTimePicker.h"
#include "Prod.h"

#include <QMenuBar>

namespace {

// The controls that panel() looks at. Their order is the order of the names it returns, so the two
// expected strings below have to keep to it.
const std::initializer_list<const char*> entryControls{"BitBtn1", "Label4", "DBEdit1", "Label5", "DateTimePicker1",
                                                       "Label6",  "DBEdit2", "Label7", "DBEdit3", "Label8",
                                                       "DBEdit4", "BitBtn2", "BitBtn3"};
// The two states share no control: the button that starts a sale is hidden while one is being
// entered, and the other twelve controls are hidden otherwise.
const char* const idle = "BitBtn1";
const char* const entering = "Label4,DBEdit1,Label5,DateTimePicker1,Label6,DBEdit2,Label7,DBEdit3,Label8,DBEdit4,"
                             "BitBtn2,BitBtn3";

class SalesWindowTest : public SalesTest {
protected:
    SalesWindowTest()
    {
        // The picker's day goes into each saved sale, so the expected rows can name 42871, which
        // is 16.05.2017.
        startPickersAt(&fProd, QDate(2017, 5, 16));
        showActive(&fProd);
    }

    std::string panel() const { return visible(&fProd, entryControls); }

    // Presses "Продажа" and types the four entry values, each into its edit; nothing is saved.
    void typeSale(const char* quantity, const char* sum, const char* number, const char* name)
    {
        click(&fProd, "BitBtn1");
        typeInto(fProd.DBEdit1, QString::fromUtf8(quantity));
        typeInto(fProd.DBEdit2, QString::fromUtf8(sum));
        typeInto(fProd.DBEdit3, QString::fromUtf8(number));
        typeInto(fProd.DBEdit4, QString::fromUtf8(name));
    }

    Dataset& sales() const { return *dm->AdoProd; }

    TfProd fProd;
};

TEST_F(SalesWindowTest, LooksAsDesigned)
{
    EXPECT_EQ("Продажи", fProd.windowTitle().toStdString());
    EXPECT_EQ(QSize(782, 587), fProd.size());
    EXPECT_EQ("N2 «Начисление бонусов»* | N3 «Журнал учета продаж»* | N1 «Выйти»*", menuLine(fProd.MainMenu1));
    EXPECT_EQ(185, fProd.Panel1->height());
    EXPECT_EQ(353, fProd.Panel2->height());
    EXPECT_EQ(QSize(129, 33), fProd.BitBtn1->size());
    EXPECT_EQ(QSize(209, 25), fProd.BitBtn4->size());
    EXPECT_EQ(QSize(209, 25), fProd.BitBtn5->size());
    EXPECT_EQ(129, fProd.DBGrid2->height());
    EXPECT_EQ(168, fProd.DBGrid1->height());
    EXPECT_EQ(19, fProd.Label1->font().pixelSize());
    EXPECT_EQ(19, fProd.Label3->font().pixelSize());

    EXPECT_EQ("«Наименование товара»:default:left:bold centred\n"
              "«Количество»:default:right:bold centred",
              columnsOf(fProd.DBGrid2));
    EXPECT_EQ("«Наименование проданного товара»:default:left:bold centred\n"
              "«Количество»:default:right:bold centred\n"
              "«Сумма»:default:right:bold centred\n"
              "«Дата продажи»:default:left:bold centred",
              columnsOf(fProd.DBGrid1));
    // The transfers grid shows the quantity moved, not what is left: the brushes stay at 10
    // although 3 are sold.
    EXPECT_EQ("Кисть малая|10\nКлей обойный|5\nВалик|4", shown(fProd.DBGrid2));
    EXPECT_EQ("Кисть малая|2|30|15.05.2017\nКисть малая|1|15|14.05.2017", shown(fProd.DBGrid1));
    EXPECT_EQ(idle, panel());
    EXPECT_EQ("16.05.2017", fProd.DateTimePicker1->text().toStdString());

    // The entry controls have to be visible to take their place in the tab order; "BitBtn1" is
    // hidden by then and so is missing from it.
    click(&fProd, "BitBtn1");
    fProd.DBGrid2->setFocus();
    EXPECT_EQ("DBGrid2,DBGrid1,DBEdit1,DateTimePicker1,DBEdit2,DBEdit3,DBEdit4,BitBtn2,BitBtn3,BitBtn4,BitBtn5",
              tabOrder(fProd.DBGrid2));
}

// A click in either column moves the current transfer. Row 1 is transfer 2 with its one sale; row
// 2 is transfer 3, which has none, so the sales grid empties.
TEST_F(SalesWindowTest, TheSalesGridFollowsTheTransferClicked)
{
    clickCell(fProd.DBGrid2, 1, "Tovar");
    EXPECT_EQ("Клей обойный|3|9|15.05.2017", shown(fProd.DBGrid1));
    clickCell(fProd.DBGrid2, 2, "Kolichestvo_perem_tov");
    EXPECT_EQ("", shown(fProd.DBGrid1));
}

TEST_F(SalesWindowTest, ASaleIsLinkedToTheTransferAndKeepsTheSalesOrder)
{
    // Ordering by date first gives the new sale a place to move to: its day, 16.05.2017, comes
    // after both older ones.
    clickTitle(fProd.DBGrid1, columnOf(fProd.DBGrid1, "Data_prodazi"));
    EXPECT_EQ("Кисть малая|1|15|14.05.2017\nКисть малая|2|30|15.05.2017", shown(fProd.DBGrid1));

    click(&fProd, "BitBtn1");
    EXPECT_EQ(entering, panel());
    EXPECT_EQ("Insert", state(sales()));
    EXPECT_EQ("Data_prodazi", sales().indexFieldNames().toStdString()) << "no re-ordering";
    EXPECT_EQ("Кисть малая|||", currentLine(fProd.DBGrid1)) << "the goods item shows at once";

    typeInto(fProd.DBEdit1, QStringLiteral("4"));
    typeInto(fProd.DBEdit2, QStringLiteral("55,5"));
    typeInto(fProd.DBEdit3, QStringLiteral("104"));
    typeInto(fProd.DBEdit4, QStringLiteral("Квитанция"));
    click(&fProd, "BitBtn2");
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(idle, panel());
    // A stored row reads quantity, day, sum in ten-thousandths, the transfer's and the goods
    // item's keys, document number and document name. Here 55,5 becomes 555000, and both keys are
    // 1 although neither was typed: they come from the current transfer.
    EXPECT_EQ(salesAtStart + "|4,42871,555000,1,1,104,Квитанция", storedSales());
    // The new sale went in before the current one and takes its place in the order once stored.
    EXPECT_EQ("Кисть малая|1|15|14.05.2017\nКисть малая|2|30|15.05.2017\nКисть малая|4|55,5|16.05.2017",
              shown(fProd.DBGrid1));
    // The row is still current after moving to the end of the order.
    EXPECT_EQ("Кисть малая|4|55,5|16.05.2017", currentLine(fProd.DBGrid1));
    EXPECT_EQ("Кисть малая|10\nКлей обойный|5\nВалик|4", shown(fProd.DBGrid2)) << "the transfer is unchanged";
}

TEST_F(SalesWindowTest, TheDateStoredIsThePickersAsTheUserSetIt)
{
    click(&fProd, "BitBtn1");
    clickIntoText(fProd.DateTimePicker1);
    // Home goes to the picker's first part, so Up adds one day: 16 becomes 17, and 42872 is stored
    // instead of 42871.
    pressKey(Qt::Key_Home); // the day
    pressKey(Qt::Key_Up);
    EXPECT_EQ("17.05.2017", fProd.DateTimePicker1->text().toStdString());
    typeInto(fProd.DBEdit1, QStringLiteral("1"));
    typeInto(fProd.DBEdit2, QStringLiteral("15"));
    typeInto(fProd.DBEdit3, QStringLiteral("105"));
    click(&fProd, "BitBtn2");
    EXPECT_EQ(salesAtStart + "|1,42872,150000,1,1,105,NULL", storedSales());
    EXPECT_EQ("17.05.2017", fProd.DateTimePicker1->text().toStdString()) << "nothing resets it";
}

// A cashier types the whole sale with Tab between the entries: a date with dots and a sum with a decimal point.
TEST_F(SalesWindowTest, ASaleTypedAsACashierDoesKeepsItsDateAndSum)
{
    click(&fProd, "BitBtn1");
    clickOn(fProd.DBEdit1);
    // One Tab follows each entry, so from the typed date a single Tab must lead out of the picker
    // to the sum. An entry that took an extra Tab would push the later values into the wrong
    // controls.
    for (const char* entry : {"2", "15.12.2026", "12.50", "107"}) {
        typeKeys(QString::fromUtf8(entry));
        pressKey(Qt::Key_Tab);
    }
    typeKeys(QStringLiteral("Чек"));
    click(&fProd, "BitBtn2");
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(salesAtStart + "|2," + storedDay(QDate(2026, 12, 15)) + ",125000,1,1,107,Чек", storedSales());
}

// After "Отменить" the panel is back where it started: the entry controls never go on to show a stored sale, so that
// the next "Сохранить" cannot overwrite one.
TEST_F(SalesWindowTest, CancelDropsTheNewSaleAndGoesBackToTheStart)
{
    click(&fProd, "BitBtn1");
    typeInto(fProd.DBEdit1, QStringLiteral("2"));
    typeInto(fProd.DBEdit2, QStringLiteral("1380"));
    // The document number is still empty here. Cancelling converts nothing, so no message about it
    // may appear.
    click(&fProd, "BitBtn3");
    EXPECT_EQ("Browse", state(sales()));
    EXPECT_EQ("Кисть малая|2|30|15.05.2017\nКисть малая|1|15|14.05.2017", shown(fProd.DBGrid1));
    EXPECT_EQ(idle, panel());
    EXPECT_EQ("", ui.texts());

    click(&fProd, "BitBtn1");
    // The dropped sale and the stored sale current before it both have quantity 2, so an empty
    // edit rules out either of them showing through.
    EXPECT_EQ("", fProd.DBEdit1->shownText().toStdString()) << "a new sale, not the one current before";
    typeSale("2", "1380", "108", "Чек");
    click(&fProd, "BitBtn2");
    EXPECT_EQ(salesAtStart + "|2,42871,13800000,1,1,108,Чек", storedSales()) << "the old sales are untouched";
}

// Clicking another transfer in the middle of a sale runs the steps of "Сохранить": a sale missing a value is not
// stored and nothing typed is lost; a complete one is stored whole, and the panel is back where it started.
TEST_F(SalesWindowTest, ClickingAnotherTransferMidSaleRunsTheSaveSteps)
{
    click(&fProd, "BitBtn1");
    typeInto(fProd.DBEdit1, QStringLiteral("6"));
    typeInto(fProd.DBEdit2, QStringLiteral("99"));
    clickCell(fProd.DBGrid2, 1, "Tovar");
    // The quantity and the sum convert, so the save gets as far as the empty document number and
    // stops there.
    EXPECT_EQ("'''' is not a valid integer value.", ui.texts()) << "the document number is missing";
    EXPECT_EQ(salesAtStart, storedSales());
    EXPECT_EQ("Кисть малая|10", currentLine(fProd.DBGrid2)) << "the move is refused";
    EXPECT_EQ(entering, panel());
    EXPECT_EQ("Insert", state(sales()));
    EXPECT_EQ("6", fProd.DBEdit1->shownText().toStdString());
    EXPECT_EQ("99", fProd.DBEdit2->shownText().toStdString());

    // Messages pile up across steps; clearing them lets the next check see just what the second
    // attempt reports.
    ui.messages.clear();
    typeInto(fProd.DBEdit3, QStringLiteral("108"));
    clickCell(fProd.DBGrid2, 1, "Tovar");
    EXPECT_EQ("", ui.texts());
    // The sale is stored under transfer 1, where it was begun, although the click goes to transfer
    // 2. Its 6 pieces are within the 7 left there, so no question about overselling comes up.
    EXPECT_EQ(salesAtStart + "|6,42871,990000,1,1,108,NULL", storedSales());
    EXPECT_EQ("Клей обойный|5", currentLine(fProd.DBGrid2));
    EXPECT_EQ(idle, panel());
    EXPECT_EQ("Browse", state(sales()));
}

// A click on a grid's title in the middle of a sale re-orders the rows and keeps what was typed.
TEST_F(SalesWindowTest, ATitleClickMidSaleKeepsTheTypedValues)
{
    click(&fProd, "BitBtn1");
    typeInto(fProd.DBEdit1, QStringLiteral("7"));
    typeInto(fProd.DBEdit2, QStringLiteral("70"));
    clickTitle(fProd.DBGrid1, columnOf(fProd.DBGrid1, "Summa_prodazi"));
    // Re-ordering the transfers must not pass for a move to another one. The document number is
    // still empty, so running the save steps here would show up as a message.
    clickTitle(fProd.DBGrid2, columnOf(fProd.DBGrid2, "Kolichestvo_perem_tov"));
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ("7", fProd.DBEdit1->shownText().toStdString());
    EXPECT_EQ("70", fProd.DBEdit2->shownText().toStdString());
    typeInto(fProd.DBEdit3, QStringLiteral("109"));
    click(&fProd, "BitBtn2");
    EXPECT_EQ(salesAtStart + "|7,42871,700000,1,1,109,NULL", storedSales());
}

TEST_F(SalesWindowTest, TitleClicksOrderEitherGridByStoredColumnsOnly)
{
    clickTitle(fProd.DBGrid1, columnOf(fProd.DBGrid1, "Kolichestvo realiz"));
    EXPECT_EQ("", ui.texts()) << "a column name with a blank orders as any other";
    EXPECT_EQ("Kolichestvo realiz", sales().indexFieldNames().toStdString());
    EXPECT_EQ("Кисть малая|1|15|14.05.2017\nКисть малая|2|30|15.05.2017", shown(fProd.DBGrid1));

    // The goods item's name is shown in the sales grid but is not a column of the sales table. The
    // click is answered with a message and the earlier order stays.
    clickTitle(fProd.DBGrid1, columnOf(fProd.DBGrid1, "NaimenT"));
    EXPECT_EQ("AdoProd: Field 'NaimenT' is not stored in the table and cannot order the rows.", ui.texts());
    EXPECT_EQ("Kolichestvo realiz", sales().indexFieldNames().toStdString());

    ui.messages.clear();
    clickTitle(fProd.DBGrid2, columnOf(fProd.DBGrid2, "Kolichestvo_perem_tov"));
    EXPECT_EQ("", ui.texts());
    // By quantity the rows run 4, 5, 10, so the current transfer goes from first to last. The
    // sales grid still lists its sales, which shows that the current row is followed by its record
    // and not by its position.
    EXPECT_EQ("Валик|4\nКлей обойный|5\nКисть малая|10", shown(fProd.DBGrid2));
    EXPECT_EQ("Кисть малая|1|15|14.05.2017\nКисть малая|2|30|15.05.2017", shown(fProd.DBGrid1))
        << "the current transfer stays current";
    clickTitle(fProd.DBGrid2, columnOf(fProd.DBGrid2, "Tovar"));
    EXPECT_EQ("AdoPeremesh: Field 'Tovar' is not stored in the table and cannot order the rows.", ui.texts());
}

TEST_F(SalesWindowTest, KeepsItsEntryStateAndANewSaleWithNothingTypedBetweenOpenings)
{
    // A new sale with nothing typed is neither asked about nor dropped on leaving: the same
    // pending row is there when the window opens again, and can be filled in and saved.
    click(&fProd, "BitBtn1");
    clickMenu(&fProd, QStringLiteral("Выйти"));
    EXPECT_EQ("", ui.texts()) << "nothing typed, nothing asked";
    EXPECT_FALSE(fProd.isVisible());
    showActive(&fProd);
    EXPECT_EQ(entering, panel());
    EXPECT_EQ("Insert", state(sales()));
    typeSale("6", "90", "106", "");
    click(&fProd, "BitBtn2");
    EXPECT_EQ(salesAtStart + "|6,42871,900000,1,1,106,NULL", storedSales());
}

// "Выйти" in the middle of a sale asks "Сохранить изменения?": Отмена stays with everything typed, Да runs the steps
// of "Сохранить" (and stays when they fail), Нет drops the sale.
TEST_F(SalesWindowTest, LeavingMidSaleAsksWhetherToSaveIt)
{
    typeSale("6", "90", "", "");
    // One answer for each of the two clicks below. Cancel stays without trying to save; Yes tries,
    // and stops at the empty document number, which gives the third text after the two questions.
    ui.answers = {Ui::Answer::Cancel, Ui::Answer::Yes};
    clickMenu(&fProd, QStringLiteral("Выйти"));
    clickMenu(&fProd, QStringLiteral("Выйти"));
    // Just the end of the line is compared, which leaves the question's title open.
    EXPECT_TRUE(ui.lines().at(0).endsWith("|Сохранить изменения?|question|YesNoCancel")) << ui.lines().at(0).toStdString();
    EXPECT_EQ("Сохранить изменения?\nСохранить изменения?\n'''' is not a valid integer value.", ui.texts());
    EXPECT_TRUE(fProd.isVisible());
    EXPECT_EQ("6", fProd.DBEdit1->shownText().toStdString());
    EXPECT_EQ(salesAtStart, storedSales());

    typeInto(fProd.DBEdit3, QStringLiteral("106"));
    ui.answers = {Ui::Answer::Yes};
    clickMenu(&fProd, QStringLiteral("Выйти"));
    EXPECT_FALSE(fProd.isVisible());
    EXPECT_EQ(salesAtStart + "|6,42871,900000,1,1,106,NULL", storedSales());

    showActive(&fProd);
    EXPECT_EQ(idle, panel());
    typeSale("3", "45", "107", "");
    ui.answers = {Ui::Answer::No};
    clickMenu(&fProd, QStringLiteral("Выйти"));
    EXPECT_FALSE(fProd.isVisible());
    // "Нет" ends the pending row as well as closing the window; the sale of 3 is not among the
    // stored rows.
    EXPECT_EQ("Browse", state(sales()));
    EXPECT_EQ(salesAtStart + "|6,42871,900000,1,1,106,NULL", storedSales());
}

// The entry values of one save and what it reports and stores; each case starts from "Продажа" on transfer 1.
struct SaveCase {
    // Becomes the last part of the test's name, so it has to be unique and made of characters that
    // are valid in an identifier.
    const char* name;
    const char* quantity;
    const char* sum;
    const char* number;
    const char* document;
    // Empty when the save succeeds. The whole-number message puts doubled quotes round the text
    // and the floating-point one single quotes, so an empty quantity gives '''' and an empty sum
    // ''.
    const char* message;
    const char* stored; // the new row, or nothing when the save stops
};
// GoogleTest finds this by argument lookup, so it has to stay in the struct's namespace. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class SaleSaveTest : public SalesWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaleSaveTest, StoresTheRowOrStopsAtTheFirstValueThatDoesNotConvert)
{
    const SaveCase& c = GetParam();
    typeSale(c.quantity, c.sum, c.number, c.document);
    click(&fProd, "BitBtn2");
    EXPECT_EQ(c.message, ui.texts());
    // An empty expected row marks a case in which the save must stop; the checks after this branch
    // are for those cases.
    if (*c.stored) {
        EXPECT_EQ(idle, panel());
        EXPECT_EQ(salesAtStart + '|' + c.stored, storedSales());
        return;
    }
    // Nothing typed is lost: the controls and the pending sale keep it for a corrected save.
    EXPECT_EQ(entering, panel());
    EXPECT_EQ("Insert", state(sales()));
    EXPECT_EQ(salesAtStart, storedSales());
    // The edits keep the text exactly as typed, even what does not convert, such as "+-2".
    EXPECT_EQ(c.quantity, fProd.DBEdit1->shownText().toStdString());
    EXPECT_EQ(c.sum, fProd.DBEdit2->shownText().toStdString());
    EXPECT_EQ(c.number, fProd.DBEdit3->shownText().toStdString());
    EXPECT_EQ(c.document, fProd.DBEdit4->shownText().toStdString());
}

// Each failing case has a single bad value, so its message points to one conversion. Sums keep
// four decimals: 12,34567 is stored as 123457, rounded up from 123456.7. A comma and a point both
// serve as the decimal separator, but not together. An empty document name is allowed and becomes
// NULL.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SaleSaveTest,
    ::testing::Values(
        SaveCase{"Complete", "2", "30", "107", "Чек", "", "2,42871,300000,1,1,107,Чек"},
        SaveCase{"EmptyDocumentNameStoresNull", "2", "12,34567", "107", "", "", "2,42871,123457,1,1,107,NULL"},
        SaveCase{"SumWithADecimalPoint", "2", "12.50", "107", "Чек", "", "2,42871,125000,1,1,107,Чек"},
        SaveCase{"SumWithTwoSeparators", "2", "1,2.5", "107", "Чек", "'1,2.5' is not a valid floating point value.", ""},
        SaveCase{"EmptyQuantity", "", "30", "107", "Чек", "'''' is not a valid integer value.", ""},
        SaveCase{"EmptySum", "2", "", "107", "Чек", "'' is not a valid floating point value.", ""},
        SaveCase{"EmptyDocumentNumber", "2", "30", "", "Чек", "'''' is not a valid integer value.", ""},
        SaveCase{"QuantityNotWhole", "+-2", "30", "107", "", "''+-2'' is not a valid integer value.", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A shop whose transfers list is empty.
class NoTransfersTest : public SalesTest {
protected:
    NoTransfersTest()
    {
        // Accruals go first, then sales, then transfers, so no row is left pointing at a deleted
        // one. This runs before open(), so the window starts with no current transfer.
        store->execute(QStringLiteral("DELETE FROM \"Bonus\"; DELETE FROM \"Prodaza\"; DELETE FROM \"Peremesh_tovar\""));
        open();
    }
};

TEST_F(NoTransfersTest, ASaleWithoutAStoredTransferIsRefusedAndNothingIsLost)
{
    TfProd fProd;
    showActive(&fProd);
    click(&fProd, "BitBtn1");
    // A sale takes its transfer and goods item from the current transfer, so without one the row
    // is refused as soon as "Продажа" is pressed, and the panel never leaves its idle state.
    EXPECT_EQ("AdoProd: Cannot add a row while AdoPeremesh has no stored current row.", ui.texts());
    EXPECT_TRUE(ui.messages[0].line().contains("|error|Ok"));
    EXPECT_EQ(idle, visible(&fProd, entryControls));
    EXPECT_EQ("Browse", state(*dm->AdoProd));
    EXPECT_EQ(shownToday(), fProd.DateTimePicker1->text().toStdString()) << "a new screen's picker starts at today";
    EXPECT_EQ("", storedSales());
}

TEST_F(SalesWindowTest, TheInvoiceAndTheBillListTheTransfersSalesAndTheJournalEverySale)
{
    printForReal();
    click(&fProd, "BitBtn1");
    typeInto(fProd.DBEdit1, QStringLiteral("4"));
    typeInto(fProd.DBEdit2, QStringLiteral("60"));
    typeInto(fProd.DBEdit3, QStringLiteral("104"));
    click(&fProd, "BitBtn2");

    click(&fProd, "BitBtn4");
    EXPECT_EQ("1,2,3", printed("frTovNakl", "SysMemo2"));
    EXPECT_EQ("Кисть малая,Кисть малая,Кисть малая", printed("frTovNakl", "Memo6"));
    EXPECT_EQ("2,1,4", printed("frTovNakl", "Memo8")) << "the new sale in its place";
    EXPECT_EQ("30,15,60", printed("frTovNakl", "Memo9"));
    // Rows count from 0, so 2 is the third and last sale of transfer 1.
    EXPECT_EQ(2, sales().currentRow()) << "the document leaves the last sale current";

    // The bill is made for the transfer current at the click, so it lists the one sale of glue and
    // none of the brushes.
    clickCell(fProd.DBGrid2, 1, "Tovar");
    click(&fProd, "BitBtn5");
    EXPECT_EQ("Клей обойный", printed("frShetOplat", "Memo7"));
    EXPECT_EQ("3", printed("frShetOplat", "Memo8"));
    EXPECT_EQ("9", printed("frShetOplat", "Memo9"));

    clickMenu(&fProd, QStringLiteral("Журнал учета продаж"));
    // The journal's dataset shares the sales table, so the sale just recorded is listed too.
    EXPECT_EQ("Кисть малая,Кисть малая,Клей обойный,Кисть малая", printed("frZupnalPr", "Memo9"));
    EXPECT_EQ("", ui.texts());
    // One each for the invoice, the bill and the journal. The last check then shows that printing
    // stored nothing beyond the sale entered at the start.
    ASSERT_EQ(3u, ui.shown.size());
    EXPECT_EQ(salesAtStart + "|4,42871,600000,1,1,104,NULL", storedSales());
}

}
