/*
 * Starts the whole program over a shop file made for the test and follows two paths through it: a
 * menu item brings up its screen, and closing with an unsaved sale asks first. Each row of the
 * menu table runs as a test of its own, with a new shop and a new Program. ScriptedUi is created
 * before the windows and so outlives them.
 */
#include "DatabaseFile.h"
#include "ProgramSettings.h"
#include "ScriptedUi.h"
#include "ShopFixture.h"
#include "UserInput.h"

#include "DBEdit.h"
#include "Program.h"
#include "Prod.h"

#include <gtest/gtest.h>

namespace {

// A menu item of a window of the program and the screen it shows.
struct MenuCase {
    // A key of the windows map in the test, while screen is the object name of the dialog expected
    // to open.
    const char* window;
    const char* menu;
    const char* item;
    const char* screen;
};
// GoogleTest finds this by its argument type and names the case with it in messages, instead of
// dumping the struct's bytes.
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
    ShopFixture shop;
    Program program(defaultRolesOver(shop.path));
    QStringList shown;
    // Names are joined with commas for the comparison, so a second screen opening after the right
    // one fails the test too.
    ui.onModal = [&](QDialog* screen) { shown << screen->objectName(); };

    const std::map<std::string, QWidget*> windows{{"fRZala", program.fRZala.get()},
                                                  {"fKsklad", program.fKsklad.get()},
                                                  {"fLikvid", program.fLikvid.get()},
                                                  {"fLikvidac", program.fLikvidac.get()},
                                                  {"fProd", program.fProd.get()}};
    // at() throws for a window that is not in the map, so a table row with another window needs an
    // entry above.
    QWidget* window = windows.at(c.window);
    showActive(window);
    clickMenu(window, QString::fromUtf8(c.menu), QString::fromUtf8(c.item));
    EXPECT_EQ(c.screen, shown.join(',').toStdString());
    EXPECT_EQ("", ui.texts());
}

// Test names may hold letters, digits and underscores, so they are built from the object names, as
// in "fRZala_fLikvid", and not from the Russian menu texts. Two rows with the same window and
// screen would clash.
INSTANTIATE_TEST_SUITE_P(Items, SalesStartUp, ::testing::ValuesIn(items), [](const auto& info) {
    return std::string(info.param.window) + "_" + info.param.screen;
});

// Closing the program in the middle of a sale asks first: Отмена keeps the program and the sale as typed, Да stores it
// through the steps of "Сохранить".
TEST(ProgramClose, AsksBeforeASaleTypedAndNotSavedIsLost)
{
    ScriptedUi ui;
    ShopFixture shop;
    // The goods go in first because the transfer refers to them by key 1, and both are in the file
    // before Program opens it.
    shop.add("Tovar", {"Naimenovanie_tovara"}, {T("Ведро")});
    shop.add("Peremesh_tovar", {"ID_Tovar", "Kolichestvo_perem_tov"}, {I(1), I(15)});
    Program program(defaultRolesOver(shop.path));
    showActive(program.fAvtoriz.get());
    showActive(program.fProd.get());
    TfProd& fProd = *program.fProd;
    click(&fProd, "BitBtn1");
    typeInto(fProd.DBEdit1, QStringLiteral("3"));
    typeInto(fProd.DBEdit2, QStringLiteral("450"));
    typeInto(fProd.DBEdit3, QStringLiteral("1"));

    ui.answers = {Ui::Answer::Cancel};
    click(program.fAvtoriz.get(), "Button3");
    EXPECT_EQ("Сохранить изменения?", ui.texts());
    EXPECT_TRUE(program.fAvtoriz->isVisible());
    EXPECT_EQ("3", fProd.DBEdit1->shownText().toStdString());

    // The first question used up its answer, so the second click gets a new one.
    ui.answers = {Ui::Answer::Yes};
    click(program.fAvtoriz.get(), "Button3");
    EXPECT_FALSE(program.fAvtoriz->isVisible());
    // The sum is stored in ten-thousandths: 450 becomes 4500000.
    EXPECT_EQ("3,4500000,1,1,1", fileRows(shop.path, QStringLiteral("Prodaza"),
                                         {"Kolichestvo realiz", "Summa_prodazi", "Nom_Nakl_perem", "ID_Tovar",
                                          "Nomer_pl_dok"}));
}

}
