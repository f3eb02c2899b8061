/*
 * Checks the figures the sales window works out for the cashier: what remains of the chosen
 * transfer, today's total, the question asked before overselling and the proposed sum. The fixture
 * stores a price, opens the data, builds the window and sets its pickers, in that order. The tests
 * then sell through the window's own controls or straight into the store, and compare the labels,
 * the messages and the stored rows.
 */
#include "SalesFixture.h"

#include "Conversions.h"
#include "FigureLabel.h"
#include "Prod.h"
#include "SalesFiguresLine.h"

namespace {

// "Продажи" over the widget tests' shop, with a selling price of 150 for "Кисть малая" and none for the others.
// Transfer 1 (10 brushes) has 3 sold, transfer 2 (5 of glue) 3 sold, transfer 3 (4 rollers) none.
class SaleFiguresTest : public SalesTest {
protected:
    SaleFiguresTest()
    {
        // Sums are stored in ten-thousandths, so 1'500'000 is the price 150.
        store->update("Tovar", "ID_Tovar", 1, {"Cena_realiz"}, {M(1'500'000)});
        open();
        fProd = std::make_unique<TfProd>();
        // With the pickers set to a fixed day, a sale is stored under day 42871 whatever the date
        // of the run.
        startPickersAt(fProd.get(), QDate(2017, 5, 16));
        showActive(fProd.get());
    }

    std::string remainder() const
    {
        settle();
        return fProd->Figures->remainder()->text().toStdString();
    }
    std::string today() const
    {
        settle();
        return fProd->Figures->today()->text().toStdString();
    }

    // Rows count from 0 and transfers from 1: row 1 is transfer 2, the glue. A sale still being
    // entered goes through the save steps before the move.
    void chooseTransfer(int row) { clickCell(fProd->DBGrid2, row, "Tovar"); }
    // Presses "Продажа" and types a quantity and the payment document's number 7, and the sum unless it is null.
    void typeSale(const char* quantity, const char* sum = nullptr)
    {
        click(fProd.get(), "BitBtn1");
        typeInto(fProd->DBEdit1, QString::fromUtf8(quantity));
        // Null leaves the edit alone, so a sum the window proposed stands.
        if (sum)
            typeInto(fProd->DBEdit2, QString::fromUtf8(sum));
        typeInto(fProd->DBEdit3, QStringLiteral("7"));
    }
    // A sale of the transfer with this key, as another program stores it and this one then learns of it.
    void sellElsewhere(qint64 transfer, qint64 item, qint64 quantity, QDate day, qint64 units)
    {
        const qint64 key = store->insert("Prodaza", {"Kolichestvo realiz", "Data_prodazi", "Summa_prodazi",
                                                     "Nom_Nakl_perem", "ID_Tovar"},
                                         {I(quantity), Value::dateTime(DateTime::fromDate(day)), M(units),
                                          I(transfer), I(item)});
        // The insert goes into the store past the window's datasets; handing the new key to the
        // table is what lets the labels take the row in.
        dm->ADOConnection1->table("Prodaza").refreshRow(key);
    }

    // Held by pointer so that the price and open() come first: a member held by value would be
    // built before the constructor's body runs.
    std::unique_ptr<TfProd> fProd;
};

// The remainder is the quantity moved less the quantity sold: 10 - 3 = 7 for the brushes, 5 - 3 =
// 2 for the glue.
TEST_F(SaleFiguresTest, TheRemainderFollowsTheTransferEverySaleAndAnotherTerminal)
{
    EXPECT_EQ("Остаток по перемещению: 7 шт.", remainder());
    chooseTransfer(1);
    EXPECT_EQ("Остаток по перемещению: 2 шт.", remainder());

    typeSale("1", "30");
    EXPECT_EQ("Остаток по перемещению: 2 шт.", remainder()) << "nothing is sold before it is stored";
    click(fProd.get(), "BitBtn2");
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(salesAtStart + "|1,42871,300000,2,2,7,NULL", storedSales());
    EXPECT_EQ("Остаток по перемещению: 1 шт.", remainder());

    // This sells from the transfer current in the window, so the label has to change without a
    // click there.
    sellElsewhere(2, 2, 1, QDate(2017, 5, 16), 300000);
    EXPECT_EQ("Остаток по перемещению: 0 шт.", remainder());
    chooseTransfer(2);
    EXPECT_EQ("Остаток по перемещению: 4 шт.", remainder());
}

TEST_F(SaleFiguresTest, TodaysTotalCountsEverySaleOfTheShopDatedToday)
{
    const auto line = [](int quantity, qint64 units) {
        return QStringLiteral("Продано за сегодня: %1 шт. на %2").arg(quantity).arg(currencyText(Money{units})).toStdString();
    };
    EXPECT_EQ(line(0, 0), today());
    sellElsewhere(3, 3, 2, QDate::currentDate(), 1'234'500);
    sellElsewhere(2, 2, 1, QDate::currentDate().addDays(-1), 10'000);
    EXPECT_EQ(line(2, 1'234'500), today());

    // A sale takes its day from the picker; left at 16.05.2017 it would not count towards today.
    startPickersAt(fProd.get(), QDate::currentDate());
    typeSale("1", "0,5");
    click(fProd.get(), "BitBtn2");
    // Yesterday's sale stays out: 2 + 1 = 3 pieces, and 1'234'500 + 5'000 = 1'239'500.
    EXPECT_EQ(line(3, 1'239'500), today());
}

// Storing a sale of more than what remains of its transfer asks first, whichever way the sale is stored.
struct OverCase {
    const char* name;
    bool byMove;            // stored by choosing another transfer instead of "Сохранить"
    Ui::Answer answer;
};

class SellingMoreThanRemains : public SaleFiguresTest, public ::testing::WithParamInterface<OverCase> {};

TEST_P(SellingMoreThanRemains, AsksFirstAndKeepsTheSaleAsTypedOnNo)
{
    const OverCase& c = GetParam();
    chooseTransfer(1); // 2 left
    typeSale("3", "27");
    // Queued before the click, because the question comes up while the click is being handled.
    ui.answers = {c.answer};
    if (c.byMove)
        chooseTransfer(2);
    else
        click(fProd.get(), "BitBtn2");
    EXPECT_EQ("Продажа|Продать больше, чем осталось?|none|YesNo", ui.lines().join('\n').toStdString());
    // "No" leaves the sale pending with its values, and when it came from a move, the move is
    // refused too.
    if (c.answer == Ui::Answer::No) {
        EXPECT_EQ(salesAtStart, storedSales());
        EXPECT_EQ("Insert", state(*dm->AdoProd));
        EXPECT_EQ("3", fProd->DBEdit1->shownText().toStdString());
        EXPECT_EQ("Остаток по перемещению: 2 шт.", remainder()) << "still on the same transfer";
        return;
    }
    EXPECT_EQ(salesAtStart + "|3,42871,270000,2,2,7,NULL", storedSales());
    // Saving stays on transfer 2, where 2 - 3 = -1; the move ends on transfer 3, with its 4
    // unsold.
    EXPECT_EQ(c.byMove ? "Остаток по перемещению: 4 шт." : "Остаток по перемещению: -1 шт.", remainder());
}

INSTANTIATE_TEST_SUITE_P(Cases, SellingMoreThanRemains,
                         testing::Values(OverCase{"SaveYes", false, Ui::Answer::Yes},
                                         OverCase{"SaveNo", false, Ui::Answer::No},
                                         OverCase{"MoveYes", true, Ui::Answer::Yes},
                                         OverCase{"MoveNo", true, Ui::Answer::No}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaleFiguresTest, SellingWhatRemainsAsksNothing)
{
    // The boundary case: selling 2 of the 2 left brings the remainder to 0, which is not yet too
    // much.
    chooseTransfer(1);
    typeSale("2", "30");
    click(fProd.get(), "BitBtn2");
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(salesAtStart + "|2,42871,300000,2,2,7,NULL", storedSales());
}

TEST_F(SaleFiguresTest, TheSumIsProposedFromThePriceUntilTheUserTypesOne)
{
    click(fProd.get(), "BitBtn1"); // brushes, at 150
    typeInto(fProd->DBEdit1, QStringLiteral("3"));
    EXPECT_EQ("450", fProd->DBEdit2->shownText().toStdString());
    typeInto(fProd->DBEdit1, QStringLiteral("4"));
    EXPECT_EQ("600", fProd->DBEdit2->shownText().toStdString()) << "a proposal follows the quantity";
    // Through the date's parts to the sum, the proposal selected.
    for (int key = 0; key < 5 && QApplication::focusWidget() != fProd->DBEdit2; ++key)
        pressKey(Qt::Key_Tab);
    settle();
    // The selection matters: typing 550 has to replace the 600, not add digits to it. The typed
    // sum then outlasts the change to 5 pieces, for which the price would give 750.
    EXPECT_EQ("600", fProd->DBEdit2->selectedText().toStdString());
    typeKeys(QStringLiteral("550"));
    typeInto(fProd->DBEdit1, QStringLiteral("5"));
    EXPECT_EQ("550", fProd->DBEdit2->shownText().toStdString()) << "a typed sum stays";
    typeInto(fProd->DBEdit3, QStringLiteral("7"));
    click(fProd.get(), "BitBtn2");
    EXPECT_EQ(salesAtStart + "|5,42871,5500000,1,1,7,NULL", storedSales());

    chooseTransfer(1); // glue has no price
    click(fProd.get(), "BitBtn1");
    typeInto(fProd->DBEdit1, QStringLiteral("1"));
    EXPECT_EQ("", fProd->DBEdit2->shownText().toStdString());
}

}
