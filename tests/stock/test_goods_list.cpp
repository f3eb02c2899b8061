/*
 * Shows the goods list window over the shop of StockTest and checks its two grids, search, radio
 * buttons, commands and keyboard handling. The second grid shows the category or the kind of the
 * current goods row, depending on the radio button, so moving in the goods changes both grids. The
 * controls get their data from bindData(), which is separate from the constructor because a window
 * can be created before the data module, as the last test does.
 */
#include "StockFixture.h"

#include "BitBtn.h"
#include "DBNavigator.h"
#include "Main.h"
#include "RunReport.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

class GoodsListTest : public StockTest {
protected:
    GoodsListTest()
    {
        // Until this call the grids and the navigator have no data source, so it comes before the
        // window is shown.
        fmMain.bindData();
        fmMain.show();
        QApplication::setActiveWindow(&fmMain);
        settle();
    }

    TfmMain fmMain;
};

TEST_F(GoodsListTest, ShowsTheGoodsWithTheirCategoryAndFourNavigatorButtons)
{
    EXPECT_EQ("Товар", fmMain.windowTitle().toStdString());
    EXPECT_EQ(fmMain.RadioButton1, fmMain.focusWidget());
    // Each line gives a column's title, its width, the alignment of its cells and the look of its
    // title.
    EXPECT_EQ("«Наименование товара»:186:left:bold centred\n"
              "«Количество»:93:right:bold centred\n"
              "«Цена реализации»:112:right:bold centred",
              columnsOf(fmMain.DBGrid1));
    EXPECT_EQ("Кисть малая|5|15\nКлей обойный|2|3\nКисть малая|1|16\nВалик|3|25", shown(fmMain.DBGrid1));
    EXPECT_TRUE(fmMain.DBGrid1->model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());

    EXPECT_EQ(dm->dsKategor, fmMain.DBGrid2->dataSource());
    EXPECT_TRUE(fmMain.DBGrid2->isReadOnly());
    // A single row although the shop has two categories: the grid is limited to the category of
    // the current goods row.
    EXPECT_EQ("Кисти", shown(fmMain.DBGrid2));
    EXPECT_EQ("Наименование категории товара", fmMain.DBGrid2->model()->headerData(0, Qt::Horizontal).toString().toStdString());

    QStringList buttons;
    // isVisibleTo asks whether the button itself is hidden, whatever the state of the windows
    // above it.
    for (int b = 0; b < DBNavigator::buttonCount; ++b)
        if (fmMain.DBNavigator1->button(DBNavigator::Button(b))->isVisibleTo(fmMain.DBNavigator1))
            buttons << QString::number(b);
    EXPECT_EQ("0,1,2,3", buttons.join(',').toStdString()) << "First, Prior, Next, Last";
    EXPECT_EQ(QSize(224, 25), fmMain.DBNavigator1->size());
}

TEST_F(GoodsListTest, TitleClickOrdersTheGoodsButNotTheDetail)
{
    clickTitle(fmMain.DBGrid1, 2); // "Количество"
    EXPECT_EQ("Kolichestvo", goods().indexFieldNames().toStdString());
    EXPECT_EQ("1 Browse", current()) << "the same row stays current";

    clickTitle(fmMain.DBGrid2, 0);
    // The click on the detail grid's title leaves its dataset ordered by key.
    EXPECT_EQ("ID_Kategori", dm->AdoKategor->indexFieldNames().toStdString());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(GoodsListTest, GridsShowTheRowTheSearchFound)
{
    fmMain.Edit1->setText(QStringLiteral("Клей обойный"));
    click(&fmMain, "BitBtn2");
    fmMain.DBGrid1->flush();
    // Rows count from 0, so the item found is the second one. The detail grid has to move along
    // with it.
    EXPECT_EQ(1, fmMain.DBGrid1->currentIndex().row());
    EXPECT_EQ("Клей", shown(fmMain.DBGrid2));
}

TEST_F(GoodsListTest, DetailChoiceIsKeptBetweenOpenings)
{
    click(&fmMain, "RadioButton2");
    EXPECT_FALSE(fmMain.RadioButton1->isChecked());
    EXPECT_EQ(dm->dsVid, fmMain.DBGrid2->dataSource());
    EXPECT_EQ("Инструмент", shown(fmMain.DBGrid2));

    // The text is entered but no search is run, so the current row stays the first one, and its
    // kind "Инструмент" is expected again after reopening.
    fmMain.Edit1->setText(QStringLiteral("Валик"));
    click(&fmMain, "BitBtn3");
    EXPECT_FALSE(fmMain.isVisible());
    // The same window object is shown again; the choice and the text are expected to survive being
    // closed, not to be stored anywhere.
    fmMain.show();
    settle();
    EXPECT_TRUE(fmMain.RadioButton2->isChecked());
    EXPECT_EQ(dm->dsVid, fmMain.DBGrid2->dataSource());
    EXPECT_EQ("Инструмент", shown(fmMain.DBGrid2));
    EXPECT_EQ("Валик", fmMain.Edit1->text().toStdString());

    goods().last();
    EXPECT_EQ("Хозтовары", shown(fmMain.DBGrid2)) << "the detail follows the goods row";
    click(&fmMain, "RadioButton1");
    EXPECT_EQ("", shown(fmMain.DBGrid2)) << "the last item has no category";
}

TEST_F(GoodsListTest, CommandsOpenTheirWindowsAndRunTheInventoryStatement)
{
    // Plain dialogs take the place of the three screens. They are compared by address, which
    // proves both the right window for each command and the order.
    QDialog editor, categories, kinds;
    fmMain.setScreens({.fRedDobTov = &editor, .fKatTov = &categories, .fVidTov = &kinds});
    std::vector<QDialog*> opened;
    ui.onModal = [&](QDialog* d) { opened.push_back(d); };
    click(&fmMain, "BitBtn1");
    clickMenu(&fmMain, QStringLiteral("Категории товаров"));
    clickMenu(&fmMain, QStringLiteral("Виды товаров"));
    EXPECT_EQ((std::vector<QDialog*>{&editor, &categories, &kinds}), opened);

    QStringList reports;
    installReportRunner([&](const QString& name) { reports << name; });
    click(&fmMain, "BitBtn4");
    // The runner above refers to the local list, so it is taken out again before that list goes
    // out of scope.
    installReportRunner({});
    EXPECT_EQ("frInventariz", reports.join(',').toStdString());
}

// The lists are checked for what they leave out as well: RadioButton2, which is not selected, and
// DBNavigator1.
TEST_F(GoodsListTest, TabVisitsTheSelectedRadioButtonAndPassesTheNavigatorBy)
{
    // Tab inside a grid moves between its cells, so each panel's order is walked from its first control.
    EXPECT_EQ("RadioButton1,Edit1,BitBtn1,BitBtn2,DBGrid1", tabOrder(fmMain.RadioButton1, 5));
    EXPECT_EQ("BitBtn3,BitBtn4,DBGrid2", tabOrder(fmMain.BitBtn3, 3));
}

TEST_F(GoodsListTest, EnterInTheSearchTextPressesNoButton)
{
    // A Qt dialog may press a default button on Return and closes on Escape. The editor is set as
    // a screen so that a button pressed by mistake would have something to open, which ui.shown
    // would then record.
    QDialog editor;
    fmMain.setScreens({.fRedDobTov = &editor});
    fmMain.Edit1->setFocus();
    QTest::keyClick(fmMain.Edit1, Qt::Key_Return);
    QTest::keyClick(fmMain.Edit1, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(fmMain.isVisible()) << "Escape does not close the window";
}

// Uses TEST and no fixture, since StockTest would create the data module before the window.
TEST(GoodsListStartUp, BindsOnlyOnceTheDataModuleExists)
{
    ASSERT_EQ(nullptr, fmDM);
    TfmMain early;
    EXPECT_EQ(nullptr, early.DBGrid1->dataSource());
    EXPECT_EQ(nullptr, early.DBGrid2->dataSource());
    EXPECT_EQ(nullptr, early.DBNavigator1->dataSource());

    // A local class derived from the fixture builds the shop in the middle of the test. TestBody
    // is pure virtual in GoogleTest's base class, so it needs a body before an object can be made.
    struct Shop : StockTest {
        void TestBody() override {}
    } shop;
    early.bindData();
    EXPECT_EQ(shop.dm->dsTovar, early.DBGrid1->dataSource());
    EXPECT_EQ(shop.dm->dsTovar, early.DBNavigator1->dataSource());
    EXPECT_EQ(shop.dm->dsKategor, early.DBGrid2->dataSource());
}

}
