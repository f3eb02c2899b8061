// The goods screens' main paths as a user walks them: "Редактировать" in the goods list, typing into the editor's
// edits, the editor's menu and grid, the goods list's grid, search and navigator; then a look at what the database
// file holds.
#include "StockFixture.h"

#include "BitBtn.h"
#include "DBEdit.h"
#include "DBLookupComboBox.h"
#include "DBNavigator.h"
#include "Main.h"
#include "RedDobTov.h"

#include <QToolButton>
#include <functional>

namespace {

using Button = DBNavigator::Button;

class GoodsPathTest : public StockTest {
public:
    GoodsPathTest()
    {
        fmMain.bindData();
        fmMain.setScreens({.fRedDobTov = &fRedDobTov});
        showActive(&fmMain);
    }

    // The stored name and quantity of every goods row.
    std::string storedQuantities() const { return stored("Tovar", {"Naimenovanie_tovara", "Kolichestvo"}); }

    // Opens the editor with "Редактировать", lets `work` act in it, and closes it by the title bar if still open.
    void inTheEditor(const std::function<void()>& work)
    {
        ui.onModal = [&](QDialog*) {
            showActive(&fRedDobTov);
            work();
        };
        click(&fmMain, "BitBtn1");
        ui.onModal = nullptr;
        showActive(&fmMain);
    }

    // "Закрыть" with a row typed, answering Да to "Сохранить изменения?".
    void closeEditorSaving()
    {
        ui.answers = {Ui::Answer::Yes};
        clickMenu(&fRedDobTov, QStringLiteral("Закрыть"));
        EXPECT_EQ("Сохранить изменения?", ui.texts());
        ui.messages.clear();
    }

    TfRedDobTov fRedDobTov;
    TfmMain fmMain;
};

const char* const quantitiesAtStart = "Кисть малая,5|Клей обойный,2|Кисть малая,1|Валик,3";
const char* const firstTyped = "Кисть малая,41|Клей обойный,2|Кисть малая,1|Валик,3";

struct LeaveCase {
    const char* name;
    std::function<void(GoodsPathTest&)> inEditor;  // after typing 41, still in the editor
    std::function<void(GoodsPathTest&)> inTheList; // then in the goods list
};
void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

const auto nothing = [](GoodsPathTest&) {};
const auto closeEditor = [](GoodsPathTest& t) { t.closeEditorSaving(); };

const LeaveCase leavings[] = {
    {"Save", [](GoodsPathTest& t) { clickMenu(&t.fRedDobTov, QStringLiteral("Сохранить")); }, nothing},
    {"ClickOnAnotherRowOfTheEditorsGrid",
     [](GoodsPathTest& t) { clickCell(t.fRedDobTov.DBGrid1, 2, QStringLiteral("Naimenovanie_tovara")); }, nothing},
    {"NewThenCancel",
     [](GoodsPathTest& t) {
         clickMenu(&t.fRedDobTov, QStringLiteral("Новый"));
         clickMenu(&t.fRedDobTov, QStringLiteral("Отменить"));
     },
     nothing},
    {"CloseThenClickOnAnotherRowOfTheList", closeEditor,
     [](GoodsPathTest& t) { clickCell(t.fmMain.DBGrid1, 2, QStringLiteral("Naimenovanie_tovara")); }},
    {"CloseThenNextOnTheNavigator", closeEditor, [](GoodsPathTest& t) { clickNavigator(t.fmMain.DBNavigator1, Button::Next); }},
    {"CloseThenSearch", closeEditor,
     [](GoodsPathTest& t) {
         typeInto(t.fmMain.Edit1, QStringLiteral("Валик"));
         click(&t.fmMain, "BitBtn2");
     }},
};

class TypingAQuantity : public GoodsPathTest, public ::testing::WithParamInterface<LeaveCase> {};

// 41 typed over the first goods row's quantity of 5 in the editor's edit is stored however the user leaves the row.
TEST_P(TypingAQuantity, IsStoredWhenTheRowIsLeft)
{
    inTheEditor([&] {
        typeInto(fRedDobTov.DBEdit2, QStringLiteral("41"));
        GetParam().inEditor(*this);
    });
    GetParam().inTheList(*this);
    EXPECT_EQ(storedQuantities(), firstTyped);
    EXPECT_EQ(ui.texts(), "");
}

INSTANTIATE_TEST_SUITE_P(Leaving, TypingAQuantity, ::testing::ValuesIn(leavings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoodsPathTest, NewGoodsTypedIntoTheEditorAndSavedAreStored)
{
    inTheEditor([&] {
        clickMenu(&fRedDobTov, QStringLiteral("Новый"));
        typeInto(fRedDobTov.DBEdit1, QStringLiteral("Шпатель"));
        typeInto(fRedDobTov.DBEdit2, QStringLiteral("4"));
        typeInto(fRedDobTov.DBEdit3, QStringLiteral("12,5"));
        chooseByTyping(fRedDobTov.DBLookupComboBox1, QStringLiteral("И")); // "Инструмент"
        clickMenu(&fRedDobTov, QStringLiteral("Сохранить"));
    });
    EXPECT_EQ(stored("Tovar", {"Naimenovanie_tovara", "Kolichestvo", "Cena_realiz", "ID_Vid_tovara"}),
              "Кисть малая,5,150000,2|Клей обойный,2,30000,1|Кисть малая,1,160000,2|Валик,3,250000,1|"
              "Шпатель,4,125000,2");
    EXPECT_EQ(ui.texts(), "");
}

TEST_F(GoodsPathTest, DeleteInTheEditorRemovesTheClickedRowOnYes)
{
    inTheEditor([&] {
        clickCell(fRedDobTov.DBGrid1, 1, QStringLiteral("Naimenovanie_tovara"));
        ui.answers = {Ui::Answer::Yes};
        clickMenu(&fRedDobTov, QStringLiteral("Удалить"));
    });
    EXPECT_EQ(storedQuantities(), "Кисть малая,5|Кисть малая,1|Валик,3");
}

// Typing over a quantity in the goods list's own grid and then searching stores it before the search moves.
TEST_F(GoodsPathTest, TypingInTheListsGridThenSearchingStoresTheTypedQuantity)
{
    clickCell(fmMain.DBGrid1, 0, QStringLiteral("Kolichestvo"));
    typeIntoCell(fmMain.DBGrid1, QStringLiteral("Kolichestvo"), QStringLiteral("41"));
    typeInto(fmMain.Edit1, QStringLiteral("Валик"));
    click(&fmMain, "BitBtn2");
    EXPECT_EQ(storedQuantities(), firstTyped);
    EXPECT_EQ(currentLine(fmMain.DBGrid1), "Валик|3|25");
    EXPECT_EQ(ui.texts(), "");
}

// A search that ends on the last row, then a title click that re-orders to the first row: Next and Last work again.
TEST_F(GoodsPathTest, ReorderingAfterAFailedSearchEnablesNextAndLast)
{
    typeInto(fmMain.Edit1, QStringLiteral("Шпатель"));
    click(&fmMain, "BitBtn2");
    EXPECT_EQ(ui.texts(), "Товар не найден");
    clickTitle(fmMain.DBGrid1, columnOf(fmMain.DBGrid1, QStringLiteral("Naimenovanie_tovara")));
    EXPECT_EQ(currentLine(fmMain.DBGrid1), "Валик|3|25");
    fmMain.DBNavigator1->flush();
    EXPECT_TRUE(fmMain.DBNavigator1->button(Button::Next)->isEnabled());
    EXPECT_TRUE(fmMain.DBNavigator1->button(Button::Last)->isEnabled());
    clickNavigator(fmMain.DBNavigator1, Button::Next);
    EXPECT_EQ(currentLine(fmMain.DBGrid1), "Кисть малая|5|15");
    EXPECT_EQ(storedQuantities(), quantitiesAtStart);
}

}
