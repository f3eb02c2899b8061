#include "ShopFixture.h"
#include "ScriptedUi.h"
#include "UserInput.h"

#include "BitBtn.h"
#include "DBGrid.h"
#include "DBNavigator.h"
#include "Program.h"

#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(StockStartUp, GoodsListComesBeforeTheDataModuleAndBindsToItOnceItExists)
{
    ScriptedUi ui;
    ShopFixture shop;
    Settings settings = Settings::fromEnvironment();
    settings.databasePath = shop.path;
    Program program(settings);

    ASSERT_NE(program.fmMain, nullptr);
    EXPECT_FALSE(program.fmMain->isVisible());
    EXPECT_FALSE(program.fRedDobTov->isVisible());
    EXPECT_EQ(program.fmDM->dsTovar, program.fmMain->DBGrid1->dataSource());
    EXPECT_EQ(program.fmDM->dsTovar, program.fmMain->DBNavigator1->dataSource());
    EXPECT_EQ(program.fmDM->dsKategor, program.fmMain->DBGrid2->dataSource());
    EXPECT_EQ(program.fmDM->dsTovar, program.fRedDobTov->DBGrid1->dataSource());

    // "Склад" → "Товар", and from there the editor, the categories and the kinds.
    std::vector<QString> opened;
    ui.onModal = [&](QDialog* window) {
        opened.push_back(window->objectName());
        if (window != program.fmMain.get())
            return;
        program.fmMain->BitBtn1->click();
        program.fmMain->findChild<QAction*>(QStringLiteral("N1"))->trigger();
        program.fmMain->findChild<QAction*>(QStringLiteral("N2"))->trigger();
    };
    program.fKsklad->findChild<QAction*>(QStringLiteral("N2"))->trigger();
    EXPECT_EQ((std::vector<QString>{"fmMain", "fRedDobTov", "fKatTov", "fVidTov"}), opened);
    EXPECT_TRUE(ui.messages.empty()) << ui.texts();
}

TEST(StockStartUp, TheWarehouseMenuItemShowsTheReceiptsWindowCreatedAtStartUp)
{
    ScriptedUi ui;
    ShopFixture shop;
    Settings settings = Settings::fromEnvironment();
    settings.databasePath = shop.path;
    Program program(settings);
    ASSERT_NE(program.fPrihod, nullptr);
    EXPECT_FALSE(program.fPrihod->isVisible());
    EXPECT_EQ(program.fmDM->dsPrihod, program.fPrihod->DBGrid1->dataSource());
    EXPECT_EQ(program.fmDM->dsSostPr, program.fPrihod->DBGrid2->dataSource());

    std::vector<QString> opened;
    ui.onModal = [&](QDialog* window) { opened.push_back(window->objectName()); };
    showActive(program.fKsklad.get());
    clickMenu(program.fKsklad.get(), QStringLiteral("Приход товара"));
    EXPECT_EQ((std::vector<QString>{"fPrihod"}), opened);
    EXPECT_TRUE(ui.messages.empty()) << ui.texts();
}
