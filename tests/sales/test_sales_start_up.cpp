#include "TempDir.h"
#include "ScriptedUi.h"
#include "UserInput.h"

#include "Program.h"
#include "SchemaSql.h"

#include <gtest/gtest.h>

namespace {

// A menu item of a window of the program and the screen it shows.
struct MenuCase {
    const char* window;
    const char* menu;
    const char* item;
    const char* screen;
};
void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.window << ' ' << c.item; }

const MenuCase items[] = {
    {"fRZala", "Продажи", "", "fProd"},
    {"fProd", "Начисление бонусов", "", "fBonus"},
    {"fRZala", "Ликвидация брака", "Оформление акта списания", "fLikvid"},
    {"fRZala", "Ликвидация брака", "Претензии", "fPretenz"},
    {"fKsklad", "Ликвидация брака", "Оформление акта возврата", "fLikvidac"},
    {"fLikvid", "Претензии", "", "fPretenz"},
    {"fLikvid", "Формы ликвидации", "", "fFormLikvid"},
    {"fLikvidac", "Формы ликвидации", "", "fFormLikvid"},
};

class SalesStartUp : public ::testing::TestWithParam<MenuCase> {};

TEST_P(SalesStartUp, TheMenuItemShowsTheScreenCreatedAtStartUp)
{
    const MenuCase& c = GetParam();
    ScriptedUi ui;
    TempDir dir;
    Settings settings = Settings::fromEnvironment();
    settings.databasePath = dir.file(QStringLiteral("magazin.db"));
    createDatabase(settings.databasePath);
    Program program(settings);
    QStringList shown;
    ui.onModal = [&](QDialog* screen) { shown << screen->objectName(); };

    const std::map<std::string, QWidget*> windows{{"fRZala", program.fRZala.get()},
                                                  {"fKsklad", program.fKsklad.get()},
                                                  {"fLikvid", program.fLikvid.get()},
                                                  {"fLikvidac", program.fLikvidac.get()},
                                                  {"fProd", program.fProd.get()}};
    QWidget* window = windows.at(c.window);
    showActive(window);
    clickMenu(window, QString::fromUtf8(c.menu), QString::fromUtf8(c.item));
    EXPECT_EQ(c.screen, shown.join(',').toStdString());
    EXPECT_EQ("", ui.texts());
}

INSTANTIATE_TEST_SUITE_P(Items, SalesStartUp, ::testing::ValuesIn(items), [](const auto& info) {
    return std::string(info.param.window) + "_" + info.param.screen;
});

}
