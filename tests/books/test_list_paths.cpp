// The reference lists' main paths as a user walks them: the mouse on the grid's cells and the navigator's buttons,
// the keyboard into the open cell, and then a look at what the database file holds.
#include "BooksFixture.h"

#include "DBNavigator.h"
#include "FormLikvid.h"
#include "Otdel.h"
#include "VidTov.h"

#include <functional>
#include <memory>

namespace {

using Button = DBNavigator::Button;

struct ListCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> create;
    const char* table;
    const char* column;
    QStringList atStart; // the stored names, in key order
};
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

template <class Screen> std::function<std::unique_ptr<QWidget>()> screen()
{
    return [] { return std::make_unique<Screen>(); };
}

const ListCase lists[] = {
    {"fVidTov", screen<TfVidTov>(), "Vid_tovara", "Наименование вида товара", {"Хозтовары", "Инструмент"}},
    {"fOtdel", screen<TfOtdel>(), "Otdel", "Naimenovanie_otdela", {"Обои", "Краски", "Плитка"}},
    {"fFormLikvid", screen<TfFormLikvid>(), "Forma_likvidac", "Naimen_formi_likvid", {"Списание", "Возврат поставщику"}},
};

struct ButtonCase {
    const char* name;
    Button button;
};
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }

// The navigator's buttons that end or leave the row being typed in.
const ButtonCase leavingButtons[] = {
    {"Post", Button::Post}, {"Next", Button::Next},       {"Prior", Button::Prior},     {"First", Button::First},
    {"Last", Button::Last}, {"Insert", Button::Insert}, {"Refresh", Button::Refresh},
};

class ListPathTest : public BooksTest {
public:
    void openList(const ListCase& list)
    {
        window = list.create();
        showActive(window.get());
        grid = child<DBGrid>(window.get(), "DBGrid1");
        navigator = child<DBNavigator>(window.get(), "DBNavigator1");
        table = list.table;
        column = list.column;
    }

    std::string storedNames() const { return stored(table, column); }

    std::unique_ptr<QWidget> window;
    DBGrid* grid = nullptr;
    DBNavigator* navigator = nullptr;
    QString table;
    QString column;
};

class TypingOverAName : public ListPathTest,
                        public ::testing::WithParamInterface<std::tuple<ListCase, ButtonCase>> {};

// Typing over a name and pressing a navigator button that leaves or ends the row stores the typed name.
TEST_P(TypingOverAName, ThenANavigatorButtonStoresIt)
{
    const auto& [list, button] = GetParam();
    openList(list);
    // Prior and First need a row above, Next and Last one below.
    const int row = button.button == Button::Prior || button.button == Button::First ? 1 : 0;
    clickCell(grid, row, column);
    typeIntoCell(grid, column, QStringLiteral("Лаки"));
    clickNavigator(navigator, button.button);

    QStringList expected = list.atStart;
    expected[row] = QStringLiteral("Лаки");
    EXPECT_EQ(storedNames(), expected.join('|').toStdString());
    EXPECT_EQ(ui.texts(), "");

    // The cell editor is gone with the row: a click on another row reports nothing.
    clickCell(grid, 1 - row, column);
    EXPECT_EQ(ui.texts(), "");
}

INSTANTIATE_TEST_SUITE_P(Lists, TypingOverAName, ::testing::Combine(::testing::ValuesIn(lists),
                                                                    ::testing::ValuesIn(leavingButtons)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

struct AddCase {
    const char* name;
    std::function<void(ListPathTest&)> leave; // how the user leaves the new row
};
void PrintTo(const AddCase& c, std::ostream* out) { *out << c.name; }

const AddCase addings[] = {
    {"Post", [](ListPathTest& t) { clickNavigator(t.navigator, Button::Post); }},
    {"ClickOnAnotherRow", [](ListPathTest& t) { clickCell(t.grid, 1, t.column); }},
};

class AddingAName : public ListPathTest, public ::testing::WithParamInterface<std::tuple<ListCase, AddCase>> {};

// Insert on the navigator, the name typed into the new row's cell, then Post or a click on another row.
TEST_P(AddingAName, StoresTheTypedName)
{
    const auto& [list, adding] = GetParam();
    openList(list);
    clickNavigator(navigator, Button::Insert);
    typeIntoCell(grid, column, QStringLiteral("Новое"));
    adding.leave(*this);

    EXPECT_EQ(storedNames(), (list.atStart + QStringList{QStringLiteral("Новое")}).join('|').toStdString());
    EXPECT_EQ(ui.texts(), "");
}

INSTANTIATE_TEST_SUITE_P(Lists, AddingAName, ::testing::Combine(::testing::ValuesIn(lists), ::testing::ValuesIn(addings)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

class DeletingAName : public ListPathTest, public ::testing::WithParamInterface<ListCase> {};

// Delete on the navigator asks "Delete record?"; Cancel keeps the row, OK deletes it from the file.
TEST_P(DeletingAName, OnlyWhenTheQuestionIsAnsweredOk)
{
    const ListCase& list = GetParam();
    openList(list);
    clickCell(grid, 1, column);
    ui.answers = {Ui::Answer::Cancel, Ui::Answer::Ok};
    clickNavigator(navigator, Button::Delete);
    EXPECT_EQ(storedNames(), list.atStart.join('|').toStdString());
    clickNavigator(navigator, Button::Delete);

    QStringList expected = list.atStart;
    expected.removeAt(1);
    EXPECT_EQ(storedNames(), expected.join('|').toStdString());
    EXPECT_EQ(ui.texts(), "Delete record?\nDelete record?");
}

INSTANTIATE_TEST_SUITE_P(Lists, DeletingAName, ::testing::ValuesIn(lists),
                         [](const auto& info) { return std::string(info.param.name); });

}
