/*
 * Checks the accruals window TfBonus: how an accrual is begun, saved, cancelled, refused or left
 * pending, and what is then stored. An accrual belongs to the sale current in DBGrid1, and its row
 * is put together from that sale, the client chosen, the typed count and the two pickers. The
 * tests follow two states of the panel, idle and entering, along with the state of AdoBonus.
 * AdoProd is shared with the sales window TfProd, so a pending sale or a new order made in one
 * window shows in the other.
 */
#include "SalesFixture.h"

#include "BitBtn.h"
#include "Bonus.h"
#include "DBLookupComboBox.h"
#include "DateTimePicker.h"
#include "Prod.h"

#include <QMenuBar>

namespace {

// visible() reports names in the order of this list, so idle and entering below must follow it. As
// a named object at namespace scope it keeps its underlying array alive for the whole run.
const std::initializer_list<const char*> entryControls{"BitBtn1", "Label3",          "DBLookupComboBox1",
                                                       "Label4",  "DBEdit1",         "Label5",
                                                       "DateTimePicker1", "Label6",  "DateTimePicker2",
                                                       "BitBtn2", "BitBtn3"};
// The two panel states complement each other: the first of the eleven controls alone, or the other
// ten without it.
const char* const idle = "BitBtn1";
const char* const entering = "Label3,DBLookupComboBox1,Label4,DBEdit1,Label5,DateTimePicker1,Label6,DateTimePicker2,"
                             "BitBtn2,BitBtn3";
// 16.05.2017 and 17:15:28 on the zero day, where the tests start the pickers.
const char* const designDateAndTime = "42871,1,1,1,0.719074074074074";

// Builds on the SalesTest shop, where transfer 1 is current on opening and has sales 1 and 2, with
// one accrual stored for sale 1.
class BonusWindowTest : public SalesTest {
protected:
    BonusWindowTest()
    {
        // Fixed pickers give the same stored values on any day: 42871 for the date and, for
        // 17:15:28, 62128 of 86400 seconds, which is 0.719074074074074.
        startPickersAt(&fBonus, QDate(2017, 5, 16), QTime(17, 15, 28));
        showActive(&fBonus);
    }

    std::string panel() const { return visible(&fBonus, entryControls); }
    // Read from storage to show whether an accrual changed the clients' own bonus counts.
    std::string clients() const { return stored("Klientskaya_baza", {"FIO", "Kolichestvo_bonusov"}); }

    // The data module's dataset, not a copy, so its state and pending row can be read while the
    // window is entering an accrual.
    Dataset& accruals() const { return *dm->AdoBonus; }

    // Destroyed before the SalesTest part, and so before the data module its grids and edits work
    // on.
    TfBonus fBonus;
};

TEST_F(BonusWindowTest, LooksAsDesigned)
{
    EXPECT_EQ("Бонусы", fBonus.windowTitle().toStdString());
    EXPECT_EQ(QSize(920, 471), fBonus.size());
    EXPECT_EQ("N1 Выйти*", commandsOf(fBonus.MainMenu1));
    EXPECT_EQ(153, fBonus.Panel1->height());
    EXPECT_EQ(152, fBonus.Panel2->height());
    EXPECT_EQ(104, fBonus.DBGrid1->height());
    EXPECT_EQ(QSize(137, 33), fBonus.BitBtn1->size());
    EXPECT_EQ(QSize(121, 33), fBonus.BitBtn2->size());
    EXPECT_EQ(QSize(105, 33), fBonus.BitBtn3->size());
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the + 1.
    EXPECT_EQ(fBonus.height(), fBonus.DBGrid2->geometry().bottom() + 1) << "the accruals fill the rest";
    for (const QLabel* label : {fBonus.Label1, fBonus.Label2}) {
        EXPECT_EQ(17, label->font().pixelSize());
        EXPECT_TRUE(label->font().bold());
    }

    EXPECT_EQ("«Наименование товара»:default:left:bold centred\n"
              "«Количество»:default:right:bold centred\n"
              "«Дата продажи»:default:left:bold centred",
              columnsOf(fBonus.DBGrid1));
    EXPECT_EQ("«Покупатель»:default:left:bold centred\n"
              "«Начисленные бонусы»:default:right:bold centred\n"
              "«Дата начисления»:default:left:bold centred\n"
              "«Время начисления»:default:left:bold centred",
              columnsOf(fBonus.DBGrid2));
    EXPECT_EQ("Кисть малая|2|15.05.2017\nКисть малая|1|14.05.2017", shown(fBonus.DBGrid1));
    // The time is stored as a fraction of a day with no date, so the grid shows it on the scale's
    // zero day: 0.416666666666667 is 10:00:00 on 30.12.1899.
    EXPECT_EQ("Иванова Анна|5|15.05.2017|30.12.1899 10:00:00", shown(fBonus.DBGrid2));
    EXPECT_EQ(idle, panel());
    EXPECT_EQ("16.05.2017", fBonus.DateTimePicker1->text().toStdString());
    // The picker shows the seconds as 00 although it was started at 28; the stored time below
    // still carries the 28.
    EXPECT_EQ("17:15:00", fBonus.DateTimePicker2->text().toStdString());

    // The entry controls take part in the tab order only once they are visible.
    click(&fBonus, "BitBtn1");
    EXPECT_EQ("DBGrid1,DBLookupComboBox1,DBEdit1,DateTimePicker1,DateTimePicker2,DBGrid2,BitBtn2,BitBtn3",
              tabOrder(fBonus.DBGrid1));
}

// Row 1 is sale 2, which the stored row names after the client: "7,42871,NULL,2,1,1" is 7 bonuses
// on 16 May, no client, sale 2, transfer 1, goods 1. A missing client does not stop the save.
TEST_F(BonusWindowTest, AnAccrualBeforeAnyClientWasChosenStoresNoClientAndLeavesTheBonusCountsAlone)
{
    clickCell(fBonus.DBGrid1, 1, "NaimenT");
    EXPECT_EQ("", shown(fBonus.DBGrid2)) << "the second sale has no accruals";
    click(&fBonus, "BitBtn1");
    EXPECT_EQ(entering, panel());
    EXPECT_EQ("", fBonus.DBLookupComboBox1->currentText().toStdString());
    typeInto(fBonus.DBEdit1, QStringLiteral("7"));
    click(&fBonus, "BitBtn2");
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(idle, panel());
    EXPECT_EQ(accrualsAtStart + "|7,42871,NULL,2,1,1,0.719074074074074", storedAccruals());
    EXPECT_EQ("|7|16.05.2017|30.12.1899 17:15:28", shown(fBonus.DBGrid2));
    EXPECT_EQ("Иванова Анна,40|Петров Олег,0", clients());
}

// The second accrual is saved without touching the lookup, so its client 2 can only come from the
// first choice. Петров's own count stays 0 although 3 and 4 were accrued to him.
TEST_F(BonusWindowTest, TheClientChosenStaysForTheNextAccrual)
{
    click(&fBonus, "BitBtn1");
    chooseByTyping(fBonus.DBLookupComboBox1, QStringLiteral("П"));
    EXPECT_EQ("Петров Олег", fBonus.DBLookupComboBox1->currentText().toStdString());
    typeInto(fBonus.DBEdit1, QStringLiteral("3"));
    click(&fBonus, "BitBtn2");
    click(&fBonus, "BitBtn1");
    EXPECT_EQ("Петров Олег", fBonus.DBLookupComboBox1->currentText().toStdString());
    typeInto(fBonus.DBEdit1, QStringLiteral("4"));
    click(&fBonus, "BitBtn2");
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(accrualsAtStart + "|3,42871,2,1,1,1,0.719074074074074|4,42871,2,1,1,1,0.719074074074074",
              storedAccruals());
    EXPECT_EQ("Иванова Анна,40|Петров Олег,0", clients()) << "the client base keeps its counts as typed";
}

TEST_F(BonusWindowTest, TheTimeStoredIsTheHoursAndMinutesSetWithTheDesignSeconds)
{
    click(&fBonus, "BitBtn1");
    // The keys go to the text field with the focus; Home moves to the hours and Down then takes 17
    // to 16, leaving the minutes alone.
    clickIntoText(fBonus.DateTimePicker2);
    pressKey(Qt::Key_Home); // the hours
    pressKey(Qt::Key_Down);
    EXPECT_EQ("16:15:00", fBonus.DateTimePicker2->text().toStdString());
    typeInto(fBonus.DBEdit1, QStringLiteral("2"));
    click(&fBonus, "BitBtn2");
    // 16:15:28 is 58528 seconds of the day.
    EXPECT_EQ(accrualsAtStart + "|2,42871,NULL,1,1,1,0.677407407407407", storedAccruals());
}

// Saving writes the client into the pending row before it converts the count, so the failure
// leaves Kod_Pokupatel at 1 and AdoBonus in Insert. Nothing is stored, and a second save with a
// count completes the same row instead of adding another.
TEST_F(BonusWindowTest, AnEmptyBonusCountStopsTheSaveWithTheClientWritten)
{
    click(&fBonus, "BitBtn1");
    chooseByTyping(fBonus.DBLookupComboBox1, QStringLiteral("И"));
    click(&fBonus, "BitBtn2");
    EXPECT_EQ("'''' is not a valid integer value.", ui.texts());
    EXPECT_EQ(entering, panel());
    EXPECT_EQ("Insert", state(accruals()));
    EXPECT_EQ("1", accruals().fieldByName(QStringLiteral("Kod_Pokupatel")).asString().toStdString());
    EXPECT_EQ(accrualsAtStart, storedAccruals());

    typeInto(fBonus.DBEdit1, QStringLiteral("8"));
    click(&fBonus, "BitBtn2");
    EXPECT_EQ(accrualsAtStart + "|8,42871,1,1,1,1,0.719074074074074", storedAccruals());
}

TEST_F(BonusWindowTest, CancelRightAfterTheNewAccrualDropsItAndGoesBackToTheStart)
{
    click(&fBonus, "BitBtn1");
    // The pending row is counted along with the one stored accrual.
    EXPECT_EQ(2, accruals().recordCount());
    click(&fBonus, "BitBtn3");
    EXPECT_EQ("Browse", state(accruals()));
    EXPECT_EQ("Иванова Анна|5|15.05.2017|30.12.1899 10:00:00", shown(fBonus.DBGrid2));
    EXPECT_EQ(idle, panel());
    EXPECT_EQ(accrualsAtStart, storedAccruals());
}

// Clicking another sale in the middle of an accrual stores it through the steps of "Сохранить": with the client chosen
// and the date and time of the pickers, not as typed so far.
TEST_F(BonusWindowTest, ClickingAnotherSaleMidAccrualRunsTheSaveSteps)
{
    click(&fBonus, "BitBtn1");
    chooseByTyping(fBonus.DBLookupComboBox1, QStringLiteral("П"));
    typeInto(fBonus.DBEdit1, QStringLiteral("7"));
    // The accrual is stored before the grid moves: the row names sale 1, on which it was begun,
    // although the current line afterwards is sale 2.
    clickCell(fBonus.DBGrid1, 1, "NaimenT");
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(accrualsAtStart + "|7,42871,2,1,1,1,0.719074074074074", storedAccruals());
    EXPECT_EQ("Кисть малая|1|14.05.2017", currentLine(fBonus.DBGrid1));
    EXPECT_EQ(idle, panel());
}

// AdoProd has no stored current row in two cases: while a new sale is pending and when the
// transfer has no sales. Both are refused before an accrual is begun, so the panel stays idle.
TEST_F(BonusWindowTest, AnAccrualWithoutAStoredSaleIsRefusedAndTheSaleTypedIsKept)
{
    // The sales window left a sale pending, typed but not saved.
    TfProd fProd;
    // Opening the sales window and clicking its BitBtn1 puts the shared AdoProd into Insert, which
    // the bonus window then meets.
    showActive(&fProd);
    click(&fProd, "BitBtn1");
    typeInto(fProd.DBEdit1, QStringLiteral("9"));
    showActive(&fBonus);
    click(&fBonus, "BitBtn1");
    EXPECT_EQ("AdoBonus: Cannot add a row while AdoProd has no stored current row.", ui.texts());
    EXPECT_EQ(idle, panel());
    EXPECT_EQ("Insert", state(*dm->AdoProd));
    EXPECT_EQ("9", fProd.DBEdit1->shownText().toStdString());

    // A transfer without sales: no sale to accrue to.
    ui.messages.clear();
    showActive(&fProd);
    // The typed sale has to be dropped first; the closing check finds the sales as they were at
    // the start.
    click(&fProd, "BitBtn3");
    // Row 2 is transfer 3, the one without sales, so the bonus window's sales grid is empty.
    clickCell(fProd.DBGrid2, 2, "Tovar");
    showActive(&fBonus);
    EXPECT_EQ("", shown(fBonus.DBGrid1));
    click(&fBonus, "BitBtn1");
    EXPECT_EQ("AdoBonus: Cannot add a row while AdoProd has no stored current row.", ui.texts());
    EXPECT_EQ(idle, panel());
    EXPECT_EQ(salesAtStart, storedSales());
    EXPECT_EQ(accrualsAtStart, storedAccruals());
}

// The client, the count and the pending row must all outlast hiding the window, since the save
// after reopening takes the accrual from them.
TEST_F(BonusWindowTest, KeepsItsChoicesAndPendingAccrualBetweenOpenings)
{
    click(&fBonus, "BitBtn1");
    chooseByTyping(fBonus.DBLookupComboBox1, QStringLiteral("П"));
    typeInto(fBonus.DBEdit1, QStringLiteral("6"));
    clickMenu(&fBonus, QStringLiteral("Выйти"));
    EXPECT_EQ("Сохранить изменения?", ui.texts());
    EXPECT_TRUE(fBonus.isVisible()) << "the scripted answer is neither Да nor Нет";
    // Hides the window directly, because the answer to the question kept it open.
    fBonus.hide();
    showActive(&fBonus);
    EXPECT_EQ(entering, panel());
    EXPECT_EQ("Петров Олег", fBonus.DBLookupComboBox1->currentText().toStdString());
    EXPECT_EQ("6", fBonus.DBEdit1->shownText().toStdString());
    click(&fBonus, "BitBtn2");
    EXPECT_EQ(accrualsAtStart + "|6,42871,2,1,1,1,0.719074074074074", storedAccruals());
}

// Both grids read AdoProd, so fProd shows the new order without ever being opened; its extra
// column is the sum, 150000 stored and 15 shown.
TEST_F(BonusWindowTest, OrderingTheSalesHereOrdersTheSalesWindowsGridToo)
{
    TfProd fProd;
    clickTitle(fBonus.DBGrid1, columnOf(fBonus.DBGrid1, "Data_prodazi"));
    EXPECT_EQ("Кисть малая|1|14.05.2017\nКисть малая|2|15.05.2017", shown(fBonus.DBGrid1));
    EXPECT_EQ("Кисть малая|1|15|14.05.2017\nКисть малая|2|30|15.05.2017", shown(fProd.DBGrid1));
    clickTitle(fBonus.DBGrid1, columnOf(fBonus.DBGrid1, "NaimenT"));
    EXPECT_EQ("AdoProd: Field 'NaimenT' is not stored in the table and cannot order the rows.", ui.texts());
    // The refused column leaves the earlier order by date in force.
    EXPECT_EQ("Data_prodazi", dm->AdoProd->indexFieldNames().toStdString());
}

}
