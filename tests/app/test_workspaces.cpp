/*
 * Checks the two workspace windows, the screens their menus open and the about window, without a
 * database or real screens. Workspaces builds both windows and hands them empty dialogs as
 * screens; a test finds a menu item by object name, triggers it and compares the dialog recorded
 * in ScriptedUi with the expected one by pointer. The menu, item and label checks are
 * parameterized, so their tables hold the expected layout, wiring and texts. Tests that need the
 * windows without screens create them directly.
 */
#include "Kslad.h"
#include "OProgr.h"
#include "RZala.h"
#include "ScreenReading.h"
#include "ScriptedUi.h"
#include "StretchedPicture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {
// Both workspaces with every menu screen stood in by an empty dialog named after the screen.
struct Workspaces {
    // Screens reachable from both menus, such as fOstatki and fAnalitika, are one shared dialog,
    // because screen() returns the same object for a repeated name.
    Workspaces()
    {
        fKsklad.setScreens({.fmMain = screen("fmMain"),
                            .fOstatki = screen("fOstatki"),
                            .fAnalitika = screen("fAnalitika"),
                            .fPrihod = screen("fPrihod"),
                            .fPeremesh = screen("fPeremesh"),
                            .fPostavshik = screen("fPostavshik"),
                            .fOtdel = screen("fOtdel"),
                            .fVidTov = screen("fVidTov"),
                            .fKatTov = screen("fKatTov"),
                            .fLikvidac = screen("fLikvidac"),
                            .fOProgr = screen("fOProgr")});
        fRZala.setScreens({.fProd = screen("fProd"),
                           .fKlBaza = screen("fKlBaza"),
                           .fOstatki = screen("fOstatki"),
                           .fAnalitika = screen("fAnalitika"),
                           .fLikvid = screen("fLikvid"),
                           .fPretenz = screen("fPretenz"),
                           .fOProgr = screen("fOProgr")});
    }

    // Creates the dialog on the first request and returns the same one afterwards, so a test can
    // ask again by name and compare pointers. The map keeps ownership; callers get a plain pointer
    // valid as long as this struct lives.
    QDialog* screen(const char* name)
    {
        // Indexing inserts an empty pointer for a new name, and the reference lets the code below
        // fill that slot in place.
        std::unique_ptr<QDialog>& dialog = screens[name];
        if (!dialog) {
            dialog = std::make_unique<QDialog>();
            dialog->setObjectName(QLatin1String(name));
        }
        return dialog.get();
    }

    // Any name other than "fKsklad" gives fRZala, so a mistyped name in a table is not reported
    // here. The cast gives both branches a common pointer type.
    QMainWindow* workspace(const std::string& name) { return name == "fKsklad" ? &fKsklad : static_cast<QMainWindow*>(&fRZala); }

    ScriptedUi ui;
    // Declared before the windows, so it is destroyed after them and the dialogs outlive the
    // windows that were given them.
    std::map<std::string, std::unique_ptr<QDialog>> screens;
    TfKsklad fKsklad;
    TfRZala fRZala;
};

// One workspace's expectations: its object name, the size of its picture when first shown, and its
// whole menu as menuLine writes it, with submenus in braces.
struct WorkspaceCase {
    const char* name;
    QSize client;
    const char* menu;
};
// GoogleTest finds this by the argument's type and prints the name in failure messages instead of
// the struct's raw bytes.
void PrintTo(const WorkspaceCase& c, std::ostream* out) { *out << c.name; }
}

class WorkspaceWindow : public testing::TestWithParam<WorkspaceCase> {};

TEST_P(WorkspaceWindow, HasItsMenuAndAPictureFillingTheClientArea)
{
    const WorkspaceCase& c = GetParam();
    Workspaces workspaces;
    QMainWindow* window = workspaces.workspace(c.name);

    EXPECT_EQ(window->objectName(), QLatin1String(c.name));
    EXPECT_TRUE(window->windowTitle().trimmed().isEmpty());
    EXPECT_FALSE(window->isVisible()) << "hidden until the login window shows it";
    EXPECT_EQ(window->menuBar()->objectName(), QStringLiteral("MainMenu1"));
    EXPECT_EQ(menuLine(window->menuBar()), c.menu);

    // Sizes and menu item positions are checked only after this, since Qt settles a window's
    // layout when it is shown.
    window->show();
    auto* picture = window->findChild<StretchedPicture*>(QStringLiteral("Image1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->picture().isNull());
    EXPECT_EQ(window->centralWidget(), picture);
    EXPECT_EQ(picture->size(), c.client);
    for (QAction* item : window->menuBar()->actions())
        EXPECT_TRUE(window->menuBar()->rect().contains(window->menuBar()->actionGeometry(item)))
            << item->objectName().toStdString() << " must be on the bar, not behind its extension button";

    window->resize(800, 640);
    // Lets pending layout work finish before measuring. The menu bar keeps its height, so with a
    // bar of 20 pixels the picture would have to be 800 × 620.
    QApplication::processEvents();
    EXPECT_EQ(picture->size(), QSize(800, 640 - window->menuBar()->height())) << "the picture follows a resize";
}

// Menu texts are compared exactly, including the trailing space in «Перемещение товара »;
// separators appear as «» without a name. The last argument names each test after its window, and
// such names must be unique.
INSTANTIATE_TEST_SUITE_P(Windows, WorkspaceWindow,
    testing::Values(
        WorkspaceCase{"fKsklad", QSize(648, 492),
                      "N1 «Склад» { N2 «Товар» | N13 «Остатки товара» | N14 «Аналитика» |  «» | backup «Резервная копия…» | "
                      "restore «Восстановить из копии…» |  «» | password «Сменить пароль…» } | "
                      "G1 «Приход товара» | N9 «Перемещение товара » | "
                      "N4 «Справочники» { N5 «Поставщики» | N8 «Отделы» | N6 «Виды товаров» | N7 «Категории товаров» } | "
                      "N10 «Ликвидация брака» { N11 «Оформление акта возврата» } | N12 «О программе» | N3 «Выйти»"},
        WorkspaceCase{"fRZala", QSize(452, 405),
                      "N1 «Продажи» | N2 «Клиентская база» | "
                      "N6 «Ликвидация брака» { N7 «Оформление акта списания» | N8 «Претензии» | N9 «Остатки товара» | "
                      "N10 «Аналитика» } | "
                      "N3 «О программе» | N5 «Выйти»"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
struct ItemCase {
    const char* workspace;
    const char* item;
    const char* screen;
};
void PrintTo(const ItemCase& c, std::ostream* out) { *out << c.workspace << " " << c.item; }
}

class MenuItem : public testing::TestWithParam<ItemCase> {};

TEST_P(MenuItem, ShowsItsScreenModally)
{
    const ItemCase& c = GetParam();
    Workspaces workspaces;
    workspaces.workspace(c.workspace)->findChild<QAction*>(QLatin1String(c.item))->trigger();
    // Stops the test when nothing or more than one dialog was shown, so the index below is valid.
    ASSERT_EQ(workspaces.ui.shown.size(), 1u);
    EXPECT_EQ(workspaces.ui.shown[0], workspaces.screen(c.screen));
}

// The same item name means different things in each workspace: N9 opens fPeremesh from fKsklad but
// fOstatki from fRZala. The test name therefore joins both parts, as in fKsklad_N9.
INSTANTIATE_TEST_SUITE_P(Items, MenuItem,
    testing::Values(
        ItemCase{"fKsklad", "N2", "fmMain"}, ItemCase{"fKsklad", "N13", "fOstatki"},
        ItemCase{"fKsklad", "G1", "fPrihod"}, ItemCase{"fRZala", "N9", "fOstatki"},
        ItemCase{"fKsklad", "N14", "fAnalitika"}, ItemCase{"fRZala", "N10", "fAnalitika"},
        ItemCase{"fKsklad", "N9", "fPeremesh"}, ItemCase{"fKsklad", "N5", "fPostavshik"},
        ItemCase{"fKsklad", "N8", "fOtdel"}, ItemCase{"fKsklad", "N6", "fVidTov"},
        ItemCase{"fKsklad", "N7", "fKatTov"}, ItemCase{"fKsklad", "N11", "fLikvidac"},
        ItemCase{"fKsklad", "N12", "fOProgr"}, ItemCase{"fRZala", "N1", "fProd"},
        ItemCase{"fRZala", "N2", "fKlBaza"}, ItemCase{"fRZala", "N7", "fLikvid"},
        ItemCase{"fRZala", "N8", "fPretenz"}, ItemCase{"fRZala", "N3", "fOProgr"}),
    [](const auto& info) { return std::string(info.param.workspace) + "_" + info.param.item; });

// Here setScreens is never called. The triggered items must then show neither a dialog nor a
// message, and both windows must stay open.
TEST(MenuItem, WhoseScreenIsNotGivenYetDoesNothing)
{
    ScriptedUi ui;
    TfKsklad fKsklad;
    TfRZala fRZala;
    fKsklad.show();
    fRZala.show();
    for (const char* item : {"N2", "G1", "N9", "N5", "N8", "N6", "N7", "N11", "N12", "backup", "restore", "password"})
        fKsklad.findChild<QAction*>(QLatin1String(item))->trigger();
    for (const char* item : {"N1", "N2", "N7", "N8", "N3"})
        fRZala.findChild<QAction*>(QLatin1String(item))->trigger();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(fKsklad.isVisible());
    EXPECT_TRUE(fRZala.isVisible());
}

// The exit item is N3 in fKsklad but N5 in fRZala, where N3 is the about item. The windows are
// closed one after the other to show that the first exit leaves the second window alone.
TEST(MenuItem, ExitHidesOnlyItsOwnWorkspace)
{
    Workspaces workspaces;
    workspaces.fKsklad.show();
    workspaces.fRZala.show();
    workspaces.fKsklad.findChild<QAction*>(QStringLiteral("N3"))->trigger();
    EXPECT_FALSE(workspaces.fKsklad.isVisible());
    EXPECT_TRUE(workspaces.fRZala.isVisible());
    workspaces.fRZala.findChild<QAction*>(QStringLiteral("N5"))->trigger();
    EXPECT_FALSE(workspaces.fRZala.isVisible());
    EXPECT_TRUE(workspaces.ui.shown.empty());
}

namespace {
// The position is relative to the label's parent, which the test requires to be Panel1.
struct LabelCase {
    const char* name;
    const char* text;
    QPoint position;
};
void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.name; }
}

class AboutLabel : public testing::TestWithParam<LabelCase> {};

TEST_P(AboutLabel, IsBoldCreamSeventeenPixelsHigh)
{
    const LabelCase& c = GetParam();
    TfOProgr fOProgr;
    const auto* label = fOProgr.findChild<QLabel*>(QLatin1String(c.name));
    ASSERT_NE(label, nullptr);
    // The expected text is Cyrillic and must be decoded as UTF-8; the Latin-1 conversion used for
    // object names would garble it.
    EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(label->pos(), c.position);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->font().pixelSize(), 17);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 251, 240));
    EXPECT_EQ(label->parentWidget()->objectName(), QStringLiteral("Panel1"));
}

INSTANTIATE_TEST_SUITE_P(Labels, AboutLabel,
    testing::Values(LabelCase{"Label1", "Приложение \"Тровель", QPoint(16, 16)},
                    LabelCase{"Label2", "Разработчик: команда Тровель", QPoint(16, 56)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(About, IsACaptionedPanelThatEscapeDoesNotClose)
{
    TfOProgr fOProgr;
    fOProgr.show();
    EXPECT_EQ(fOProgr.objectName(), QStringLiteral("fOProgr"));
    EXPECT_EQ(fOProgr.windowTitle(), QStringLiteral("О программе"));
    // Qt's size() leaves out the frame: 465 − 457 gives 8 pixels of width and 144 − 117 gives 27
    // of height for borders and title bar.
    EXPECT_EQ(fOProgr.size(), QSize(457, 117)) << "465 × 144 is the outer size, frame and title bar included";
    const auto* panel = fOProgr.findChild<QWidget*>(QStringLiteral("Panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), fOProgr.rect());
    EXPECT_TRUE(panel->autoFillBackground());

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // A plain QDialog closes on Escape, so this checks that the window overrides that. sendEvent
    // delivers at once and does not take ownership, so the event can live on the stack and the
    // result can be checked right away.
    QApplication::sendEvent(&fOProgr, &escape);
    EXPECT_TRUE(fOProgr.isVisible());
}
