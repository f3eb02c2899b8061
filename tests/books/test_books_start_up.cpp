/*
 * Builds a whole program over a shop and triggers one reference-book menu item per case, expecting
 * exactly one screen to open and no message. ScriptedUi hands the opened dialog to onModal, so the
 * hook is set before the item is triggered.
 */
#include "ProgramSettings.h"
#include "ScriptedUi.h"
#include "ShopFixture.h"

#include "Program.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

struct MenuCase {
    const char* item;
    const char* screen;
};
void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.item; }

// The workspaces' menu items of the reference books, each naming the workspace and the item.
const MenuCase items[] = {
    {"fKsklad.N5", "fPostavshik"},
    {"fKsklad.N8", "fOtdel"},
    {"fKsklad.N6", "fVidTov"},
    {"fKsklad.N7", "fKatTov"},
    {"fRZala.N2", "fKlBaza"},
};

class BooksStartUp : public ::testing::TestWithParam<MenuCase> {};

TEST_P(BooksStartUp, TheMenuItemShowsTheScreenCreatedAtStartUp)
{
    ScriptedUi ui;
    ShopFixture shop;
    Program program(defaultRolesOver(shop.path));
    QStringList shown;
    ui.onModal = [&](QDialog* screen) { shown << screen->objectName(); };

    const QString item = QString::fromLatin1(GetParam().item);
    // The cast gives both branches one pointer type, QMainWindow.
    QMainWindow* workspace = item.startsWith(QLatin1String("fKsklad")) ? static_cast<QMainWindow*>(program.fKsklad.get())
                                                                       : program.fRZala.get();
    // section('.', 1) keeps what follows the dot: "fKsklad.N5" gives "N5".
    workspace->findChild<QAction*>(item.section('.', 1))->trigger();
    EXPECT_EQ(shown.join(',').toStdString(), GetParam().screen);
    EXPECT_EQ(ui.texts(), "");
}

// Named by screen, since a test name may not hold the dot in an item.
INSTANTIATE_TEST_SUITE_P(Items, BooksStartUp, ::testing::ValuesIn(items),
                         [](const auto& info) { return std::string(info.param.screen); });

}
