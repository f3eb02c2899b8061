/*
 * Builds the whole Program over a shop file and checks that its stock windows exist hidden from
 * the start, are bound to the data module's sources and open from the warehouse menu. Each test
 * declares ScriptedUi, then ShopFixture, then Program, so the Program is destroyed first, while
 * the other two still exist. Whatever must happen inside an opened window is put in ui.onModal,
 * which has to be set before the menu entry is triggered.
 */
#include "DatabaseFile.h"
#include "ProgramSettings.h"
#include "ShopFixture.h"
#include "ScriptedUi.h"
#include "UserInput.h"

#include "BitBtn.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "DBNavigator.h"
#include "Program.h"

#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(StockStartUp, GoodsListComesBeforeTheDataModuleAndBindsToItOnceItExists)
{
    ScriptedUi ui;
    ShopFixture shop;
    Program program(defaultRolesOver(shop.path));

    ASSERT_NE(program.fmMain, nullptr);
    EXPECT_FALSE(program.fmMain->isVisible());
    EXPECT_FALSE(program.fRedDobTov->isVisible());
    // These compare pointers: the grid and the navigator must share one source object, so that the
    // navigator moves the row the grid shows.
    EXPECT_EQ(program.fmDM->dsTovar, program.fmMain->DBGrid1->dataSource());
    EXPECT_EQ(program.fmDM->dsTovar, program.fmMain->DBNavigator1->dataSource());
    EXPECT_EQ(program.fmDM->dsKategor, program.fmMain->DBGrid2->dataSource());
    // The editor uses the same source as the goods list, so both windows work on one current
    // record.
    EXPECT_EQ(program.fmDM->dsTovar, program.fRedDobTov->DBGrid1->dataSource());

    // "Склад" → "Товар", and from there the editor, the categories and the kinds.
    std::vector<QString> opened;
    ui.onModal = [&](QDialog* window) {
        opened.push_back(window->objectName());
        // The three triggers below open windows that come back into this same handler. Those
        // nested calls must stop here, or each would trigger the goods list's buttons again
        // without end.
        if (window != program.fmMain.get())
            return;
        program.fmMain->BitBtn1->click();
        program.fmMain->findChild<QAction*>(QStringLiteral("N1"))->trigger();
        program.fmMain->findChild<QAction*>(QStringLiteral("N2"))->trigger();
    };
    // This N2 belongs to the warehouse window; the one in the handler is looked up in the goods
    // list and opens another window.
    program.fKsklad->findChild<QAction*>(QStringLiteral("N2"))->trigger();
    // The goods list comes first because its name is recorded before its handler opens the others.
    EXPECT_EQ((std::vector<QString>{"fmMain", "fRedDobTov", "fKatTov", "fVidTov"}), opened);
    EXPECT_TRUE(ui.messages.empty()) << ui.texts();
}

TEST(StockStartUp, TheWarehouseMenuItemShowsTheReceiptsWindowCreatedAtStartUp)
{
    ScriptedUi ui;
    ShopFixture shop;
    Program program(defaultRolesOver(shop.path));
    ASSERT_NE(program.fPrihod, nullptr);
    EXPECT_FALSE(program.fPrihod->isVisible());
    EXPECT_EQ(program.fmDM->dsPrihod, program.fPrihod->DBGrid1->dataSource());
    EXPECT_EQ(program.fmDM->dsSostPr, program.fPrihod->DBGrid2->dataSource());

    std::vector<QString> opened;
    // Only the name is recorded, so a single entry proves that the click opened one window and
    // nothing further.
    ui.onModal = [&](QDialog* window) { opened.push_back(window->objectName()); };
    showActive(program.fKsklad.get());
    clickMenu(program.fKsklad.get(), QStringLiteral("Приход товара"));
    EXPECT_EQ((std::vector<QString>{"fPrihod"}), opened);
    EXPECT_TRUE(ui.messages.empty()) << ui.texts();
}

// "Перемещение товара " in the warehouse workspace shows the transfers window made at start-up, where the user
// records a transfer.
TEST(StockStartUp, TransfersMenuItemOpensTheTransfersWindow)
{
    ScriptedUi ui;
    ShopFixture shop;
    // The department and the item go in before the Program is built; both get key 1, which the
    // stored transfer is expected to hold.
    shop.add("Otdel", {"Naimenovanie_otdela"}, {T("Обои")});
    shop.add("Tovar", {"Naimenovanie_tovara"}, {T("Валик")});
    Program program(defaultRolesOver(shop.path));
    EXPECT_FALSE(program.fPeremesh->isVisible());

    QStringList opened;
    ui.onModal = [&](QDialog* window) {
        opened << window->objectName();
        showActive(window);
        click(window, "BitBtn1");
        chooseByTyping(program.fPeremesh->DBLookupComboBox1, QStringLiteral("О"));
        chooseByTyping(program.fPeremesh->DBLookupComboBox2, QStringLiteral("В"));
        typeInto(program.fPeremesh->DBEdit2, QStringLiteral("2"));
        clickMenu(window, QStringLiteral("Сохранить"));
        // Leaving through the menu hides the window, which is checked once the outer click has
        // returned.
        clickMenu(window, QStringLiteral("Выйти"));
    };
    showActive(program.fKsklad.get());
    clickMenu(program.fKsklad.get(), QStringLiteral("Перемещение товара "));
    EXPECT_EQ("fPeremesh", opened.join(',').toStdString());
    EXPECT_FALSE(program.fPeremesh->isVisible());
    EXPECT_EQ("", ui.texts());
    // Dated today: the picker was left where the program started it.
    EXPECT_EQ("1," + storedToday() + ",1,1,2",
              fileRows(shop.path, "Peremesh_tovar",
                       {"ID_Nakl", "Data_perem", "Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"}));
}
