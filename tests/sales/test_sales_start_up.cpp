#include "ShopFixture.h"
#include "ScriptedUi.h"
#include "UserInput.h"

#include "Program.h"

#include <gtest/gtest.h>

namespace {

// The sales-floor menu opens the sales window created at start-up, and its menu the bonus window.
TEST(SalesStartUp, TheSalesFloorMenuOpensTheSalesWindowAndItsMenuTheBonusWindow)
{
    ScriptedUi ui;
    ShopFixture shop;
    Settings settings = Settings::fromEnvironment();
    settings.databasePath = shop.path;
    Program program(settings);
    ASSERT_NE(program.fProd, nullptr);
    ASSERT_NE(program.fBonus, nullptr);
    EXPECT_FALSE(program.fProd->isVisible());
    EXPECT_FALSE(program.fBonus->isVisible());

    QStringList opened;
    ui.onModal = [&](QDialog* window) {
        opened << window->objectName();
        if (window == program.fProd.get()) {
            showActive(window);
            clickMenu(window, QStringLiteral("Начисление бонусов"));
        }
    };
    showActive(program.fRZala.get());
    clickMenu(program.fRZala.get(), QStringLiteral("Продажи"));
    EXPECT_EQ("fProd,fBonus", opened.join(',').toStdString());
    EXPECT_EQ("", ui.texts());
}

}
