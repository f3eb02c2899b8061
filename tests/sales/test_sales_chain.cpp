#include "SalesFixture.h"

#include "Bonus.h"
#include "DBLookupComboBox.h"
#include "Prod.h"

namespace {

// Transfer → sale → accrual through the two windows, as the sales floor works: the bonus window opened from the
// sales window's menu lists the sales of the transfer chosen there.
class SalesChainTest : public SalesTest {
protected:
    SalesChainTest()
    {
        fProd.setScreens({.fBonus = &fBonus});
        startPickersAt(&fProd, QDate(2017, 5, 16));
        startPickersAt(&fBonus, QDate(2017, 5, 16), QTime(17, 15, 28));
        showActive(&fProd);
    }

    TfProd fProd;
    TfBonus fBonus;
};

TEST_F(SalesChainTest, ASaleOfTheChosenTransferGetsItsAccrualThroughTheBonusWindow)
{
    clickCell(fProd.DBGrid2, 1, "Tovar"); // "Клей обойный", transfer 2
    clickTitle(fProd.DBGrid1, columnOf(fProd.DBGrid1, "Data_prodazi"));
    click(&fProd, "BitBtn1");
    EXPECT_EQ("Клей обойный|||", currentLine(fProd.DBGrid1));
    typeInto(fProd.DBEdit1, QStringLiteral("2"));
    typeInto(fProd.DBEdit2, QStringLiteral("6"));
    typeInto(fProd.DBEdit3, QStringLiteral("108"));
    click(&fProd, "BitBtn2");
    // Only the chosen transfer's sales; the new one went in before the current one and takes its place in date order
    // once stored.
    EXPECT_EQ("Клей обойный|3|9|15.05.2017\nКлей обойный|2|6|16.05.2017", shown(fProd.DBGrid1));

    std::string salesListed, accrualsListed;
    ui.onModal = [&](QDialog* window) {
        ASSERT_EQ(&fBonus, window);
        showActive(&fBonus);
        salesListed = shown(fBonus.DBGrid1);
        clickCell(fBonus.DBGrid1, 1, "NaimenT"); // the new sale
        click(&fBonus, "BitBtn1");
        chooseByTyping(fBonus.DBLookupComboBox1, QStringLiteral("И"));
        typeInto(fBonus.DBEdit1, QStringLiteral("12"));
        click(&fBonus, "BitBtn2");
        accrualsListed = shown(fBonus.DBGrid2);
        clickCell(fBonus.DBGrid1, 0, "NaimenT");
        EXPECT_EQ("", shown(fBonus.DBGrid2)) << "the other sale has no accrual";
        clickMenu(&fBonus, QStringLiteral("Выйти"));
    };
    clickMenu(&fProd, QStringLiteral("Начисление бонусов"));
    ASSERT_EQ(1u, ui.shown.size());
    EXPECT_FALSE(fBonus.isVisible());
    EXPECT_EQ("Клей обойный|3|15.05.2017\nКлей обойный|2|16.05.2017", salesListed);
    EXPECT_EQ("Иванова Анна|12|16.05.2017|30.12.1899 17:15:28", accrualsListed);
    EXPECT_EQ("", ui.texts());

    EXPECT_EQ(salesAtStart + "|2,42871,60000,2,2,108,NULL", storedSales());
    // The accrual is linked to sale 4, of transfer 2 and goods item 2.
    EXPECT_EQ(accrualsAtStart + "|12,42871,1,4,2,2,0.719074074074074", storedAccruals());

    // Another transfer and back: the grids follow the chain again.
    clickCell(fProd.DBGrid2, 0, "Tovar");
    EXPECT_EQ("Кисть малая|1|15|14.05.2017\nКисть малая|2|30|15.05.2017", shown(fProd.DBGrid1));
    clickCell(fProd.DBGrid2, 1, "Tovar");
    EXPECT_EQ("Клей обойный|3|9|15.05.2017\nКлей обойный|2|6|16.05.2017", shown(fProd.DBGrid1))
        << "selected anew, in date order";
    clickCell(fProd.DBGrid1, 1, "NaimenT");
    EXPECT_EQ("Иванова Анна|12|16.05.2017|30.12.1899 17:15:28", shown(fBonus.DBGrid2));
}

}
