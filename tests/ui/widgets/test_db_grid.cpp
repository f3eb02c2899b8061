/*
 * Drives a DBGrid with synthetic clicks and keys, alone and beside a DBNavigator, and checks the
 * outcome on two levels: the dataset's rows, state and current row, and the values that reached
 * the store. Typed text moves in stages: Enter in the cell editor hands it to the dataset's row,
 * posting or leaving the row writes it to the store, and Escape or Cancel drops it. click() and
 * press() end in settle(), because the grid takes up dataset changes later and not at once. Where
 * several cases share one fixture, a round restores the stored value or the next round overwrites
 * it.
 */
#include "WidgetFixture.h"

#include "DBGrid.h"
#include "DBNavigator.h"
#include "DatasetModel.h"
#include "RowMarkerHeader.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// The members are public because the case tables hold lambdas that take the fixture as
// DBGridTest&. The test bodies belong to classes derived from it, and C++ does not allow protected
// access through a reference to the base.
class DBGridTest : public WidgetTest {
public:
    DBGridTest()
    {
        grid.setDataSource(dm->dsOtdel);
        grid.resize(400, 300);
        grid.show();
        grid.setFocus();
        settle();
    }

    Dataset& otdel() { return *dm->AdoOtdel; }

    // Makes a cell current by clicking it, as the user does.
    void click(int row, int column)
    {
        // Flushed first, since the rectangle is measured on the grid as it stands and would miss a
        // row change that is still pending.
        grid.flush();
        const QRect cell = grid.visualRect(grid.model()->index(row, column));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        settle();
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(&grid, key, modifiers);
        settle();
    }

    // Types into the cell editor, opening it with the first character.
    void type(const QString& text)
    {
        typeText(&grid, text.left(1));
        // The first character goes to the grid itself. If the column or a read-only grid refuses
        // it, no editor opens and the remaining characters are dropped, which the tests of refused
        // input rely on.
        if (QLineEdit* e = editor())
            typeText(e, text.mid(1));
    }

    QLineEdit* editor() const
    {
        // Hidden line edits are passed over, so a null result means that no cell is open for
        // typing, even if a closed editor is still a child of the viewport.
        for (QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    void pressInEditor(Qt::Key key)
    {
        // A failed assertion here returns from this helper alone; the calling test is marked
        // failed but runs on.
        ASSERT_NE(nullptr, editor());
        QTest::keyClick(editor(), key);
        settle();
    }

    // Row names, the dataset's state and current row, e.g. "Обои,Краски,Плитка Browse@0".
    std::string seen()
    {
        // Indexed by the numeric value of Dataset::State, so the order must match that
        // enumeration. The names come from the dataset and not from the grid, so a row inserted
        // but not yet stored shows up as an empty name between commas.
        static const char* const states[] = {"Inactive", "Browse", "Insert", "Edit"};
        QStringList names;
        for (int r = 0; r < otdel().recordCount(); ++r)
            names << otdel().displayTextAt(r, 1);
        return QStringLiteral("%1 %2@%3")
            .arg(names.join(','), states[int(otdel().state())])
            .arg(otdel().currentRow())
            .toStdString();
    }

    DBGrid grid;
};

TEST_F(DBGridTest, EditsInPlace)
{
    struct Case {
        const char* name;
        std::function<void(DBGridTest&)> act;
        const char* seen;
        const char* stored;
    };
    // The two expected strings separate the dataset from the store. After typing and Enter the
    // dataset already shows "Лак" in state Edit while the store still holds "Краски"; the Up key
    // of the second case then posts the row, and both agree.
    const Case cases[] = {
        {"typing edits the cell and Enter writes it",
         [](DBGridTest& t) {
             t.click(1, 1);
             t.type("Лак");
             t.pressInEditor(Qt::Key_Return);
         },
         "Обои,Лак,Плитка Edit@1", "Обои|Краски|Плитка"},
        {"moving to another row posts the row",
         [](DBGridTest& t) {
             t.click(1, 1);
             t.type("Лак");
             t.pressInEditor(Qt::Key_Return);
             t.press(Qt::Key_Up);
         },
         "Обои,Лак,Плитка Browse@0", "Обои|Лак|Плитка"},
        {"Esc once undoes the cell",
         [](DBGridTest& t) {
             t.click(1, 1);
             t.type("Лак");
             t.pressInEditor(Qt::Key_Escape);
         },
         "Обои,Краски,Плитка Edit@1", "Обои|Краски|Плитка"},
        {"Esc twice cancels the row",
         [](DBGridTest& t) {
             // Enter closes the cell and leaves the row in Edit, so the Escape that follows
             // reaches the grid and cancels the whole row, taking "Лак" back out of the dataset.
             t.click(1, 1);
             t.type("Лак");
             t.pressInEditor(Qt::Key_Return);
             t.press(Qt::Key_Escape);
         },
         "Обои,Краски,Плитка Browse@1", "Обои|Краски|Плитка"},
        {"F2 edits the cell",
         [](DBGridTest& t) {
             t.click(0, 1);
             t.press(Qt::Key_F2);
             // End puts the cursor behind the existing text, so the letter is appended: "Обои"
             // becomes "Обоиы" and is not replaced.
             QTest::keyClick(t.editor(), Qt::Key_End);
             typeText(t.editor(), "ы");
             t.pressInEditor(Qt::Key_Enter);
         },
         "Обоиы,Краски,Плитка Edit@0", "Обои|Краски|Плитка"},
        {"Insert adds a row before the current one",
         [](DBGridTest& t) {
             t.click(1, 1);
             t.press(Qt::Key_Insert);
         },
         "Обои,,Краски,Плитка Insert@1", "Обои|Краски|Плитка"},
        {"an empty new row is dropped when left",
         [](DBGridTest& t) {
             t.click(1, 1);
             t.press(Qt::Key_Insert);
             // Row 3 is "Плитка" while the empty row still sits at index 1. Leaving drops that row
             // and the ones below move up, so the row clicked ends as current row 2.
             t.click(3, 1);
         },
         "Обои,Краски,Плитка Browse@2", "Обои|Краски|Плитка"},
        {"a typed new row is stored when left",
         [](DBGridTest& t) {
             t.click(1, 1);
             t.press(Qt::Key_Insert);
             t.type("Сад");
             t.pressInEditor(Qt::Key_Return);
             t.click(0, 1);
         },
         "Обои,Краски,Плитка,Сад Browse@0", "Обои|Краски|Плитка|Сад"},
        {"a stored new row takes its place and the row clicked becomes current",
         [](DBGridTest& t) {
             // The new row is typed at index 1, and "Плитка", at index 3 for the moment, is
             // clicked. Storing moves "Сад" to the end, so "Плитка" slides back to index 2. The
             // current row has to follow the clicked record, not the clicked index, which would
             // now be "Сад".
             t.click(1, 1);
             t.press(Qt::Key_Insert);
             t.type("Сад");
             t.pressInEditor(Qt::Key_Return);
             t.click(3, 1);
         },
         "Обои,Краски,Плитка,Сад Browse@2", "Обои|Краски|Плитка|Сад"},
        {"Down on the last row appends a row",
         [](DBGridTest& t) {
             t.click(2, 1);
             t.press(Qt::Key_Down);
         },
         "Обои,Краски,Плитка, Insert@3", "Обои|Краски|Плитка"},
    };
    // The cases run on one fixture in order, and failed EXPECTs do not end the loop, so the
    // clean-up below has to work from whichever state a case leaves.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(*this);
        EXPECT_EQ(c.seen, seen());
        EXPECT_EQ(c.stored, stored("Otdel", "Naimenovanie_otdela"));
        EXPECT_TRUE(ui.messages.empty()) << ui.texts();
        // An edit or insert still open is cancelled first, so that the refresh does not meet
        // unposted values. The SQL then undoes what was posted: row 2 gets its name back and added
        // rows, numbered above the three original ones, go. The second refresh brings the dataset
        // in line with the store.
        otdel().cancel();
        dm->AdoOtdel->refresh();
        settle();
        store->execute("UPDATE \"Otdel\" SET \"Naimenovanie_otdela\" = 'Краски' WHERE \"Nom_Otdel\" = 2;"
                       "DELETE FROM \"Otdel\" WHERE \"Nom_Otdel\" > 3");
        dm->AdoOtdel->refresh();
        settle();
    }
}

// The grid and a navigator on one data source, as the reference lists have them.
class GridWithNavigatorTest : public DBGridTest {
public:
    GridWithNavigatorTest()
    {
        navigator.setDataSource(dm->dsOtdel);
        navigator.resize(240, 25);
        navigator.show();
        settle();
    }

    // The leading :: picks the free function of the same name, which this member hides.
    void clickNavigator(DBNavigator::Button button) { ::clickNavigator(&navigator, button); }

    DBNavigator navigator;
};

TEST_F(GridWithNavigatorTest, WhatIsTypedIntoACellIsStoredByEveryNavigatorButtonThatLeavesTheRow)
{
    using B = DBNavigator::Button;
    struct Case {
        B button;
        const char* seen;
    };
    // Every button listed must first close the cell and post "Лак", then do its own work. With
    // Insert that means the edited row is stored and an empty row opens before it, giving
    // "Обои,,Лак,Плитка" at row 1, while the store holds three names.
    const Case cases[] = {
        {B::Post, "Обои,Лак,Плитка Browse@1"},    {B::Next, "Обои,Лак,Плитка Browse@2"},
        {B::Prior, "Обои,Лак,Плитка Browse@0"},   {B::First, "Обои,Лак,Плитка Browse@0"},
        {B::Last, "Обои,Лак,Плитка Browse@2"},    {B::Insert, "Обои,,Лак,Плитка Insert@1"},
        {B::Refresh, "Обои,Лак,Плитка Browse@1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.button));
        click(1, 1);
        type("Лак");
        clickNavigator(c.button);
        EXPECT_EQ(nullptr, editor());
        EXPECT_EQ(c.seen, seen());
        EXPECT_EQ("Обои|Лак|Плитка", stored("Otdel", "Naimenovanie_otdela"));
        EXPECT_TRUE(ui.messages.empty()) << ui.texts();
        // Needed for the Insert case, which leaves an unposted row; for the others the edit is
        // already posted.
        otdel().cancel();
        store->execute("UPDATE \"Otdel\" SET \"Naimenovanie_otdela\" = 'Краски' WHERE \"Nom_Otdel\" = 2");
        otdel().refresh();
        settle();
    }
}

TEST_F(GridWithNavigatorTest, ANewRowTypedIntoTheGridIsStoredByPost)
{
    // The first row is current at the start, so the new row opens at index 0 and the next click
    // lands in it. Clicking another row would drop it as empty.
    clickNavigator(DBNavigator::Button::Insert);
    click(0, 1);
    type("Сад");
    clickNavigator(DBNavigator::Button::Post);
    EXPECT_EQ("Обои,Краски,Плитка,Сад Browse@3", seen()) << "stored, the new row takes its place";
    EXPECT_EQ("Обои|Краски|Плитка|Сад", stored("Otdel", "Naimenovanie_otdela"));
    // The cell closed with the row: the next click moves without complaint.
    click(2, 1);
    EXPECT_EQ("Обои,Краски,Плитка,Сад Browse@2", seen());
    EXPECT_TRUE(ui.messages.empty()) << ui.texts();
}

TEST_F(GridWithNavigatorTest, CancelClosesTheCellUnwritten)
{
    click(1, 1);
    type("Лак");
    clickNavigator(DBNavigator::Button::Cancel);
    EXPECT_EQ(nullptr, editor());
    EXPECT_EQ("Обои,Краски,Плитка Browse@1", seen());
    // Leaving the row is what would post an edit, so this click shows that no trace of the
    // cancelled text is written late.
    click(0, 1);
    EXPECT_EQ("Обои|Краски|Плитка", stored("Otdel", "Naimenovanie_otdela"));
    EXPECT_TRUE(ui.messages.empty()) << ui.texts();
}

TEST_F(GridWithNavigatorTest, TextTheColumnRefusesIsReportedOnceAndStopsTheOperation)
{
    grid.setDataSource(dm->dsPrihod);
    navigator.setDataSource(dm->dsPrihod);
    settle();
    struct Case {
        const char* name;
        std::function<void(GridWithNavigatorTest&)> act;
    };
    // Each action tries to leave the cell in its own way. "1-" can be typed, since its characters
    // are acceptable to the column one by one, but it does not convert to an integer, so the
    // action has to stop with the cell open, focused and still on row 0.
    const Case cases[] = {
        {"navigator Post", [](GridWithNavigatorTest& t) { t.clickNavigator(DBNavigator::Button::Post); }},
        {"navigator Next", [](GridWithNavigatorTest& t) { t.clickNavigator(DBNavigator::Button::Next); }},
        {"a click on another row", [](GridWithNavigatorTest& t) { t.click(1, 1); }},
        {"Enter", [](GridWithNavigatorTest& t) { t.pressInEditor(Qt::Key_Return); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(0, 0);
        type("1-");
        c.act(*this);
        EXPECT_EQ("'1-' is not a valid integer value for field 'ID_Nakladnaya'", ui.texts());
        // Asserted and not merely expected, because the next lines dereference the editor.
        ASSERT_NE(nullptr, editor());
        EXPECT_EQ("1-", editor()->text().toStdString());
        EXPECT_EQ(editor(), grid.focusWidget());
        EXPECT_EQ(0, dm->AdoPrihod->currentRow());
        EXPECT_EQ(Dataset::State::Edit, dm->AdoPrihod->state());
        EXPECT_EQ("17|9", stored("Prihod", "ID_Nakladnaya"));
        // Corrected, the same operation goes through.
        QTest::keyClick(editor(), Qt::Key_Backspace);
        // Backspace turns "1-" into "1", which converts, so the same cell now posts and the store
        // reads "1|9". The lines below put 17 back and clear the expected message, or the next
        // round would compare against two reports.
        clickNavigator(DBNavigator::Button::Post);
        EXPECT_EQ(nullptr, editor());
        EXPECT_EQ("1|9", stored("Prihod", "ID_Nakladnaya"));
        store->execute("UPDATE \"Prihod\" SET \"ID_Nakladnaya\" = 17 WHERE \"ID_Nakladnaya\" = 1");
        dm->AdoPrihod->refresh();
        ui.messages.clear();
        settle();
    }
}

// A cell of a text column takes the column's width in characters: one beyond the 16-bit range (an emoji) is one,
// and is never split.
TEST_F(GridWithNavigatorTest, ACellTakesTheColumnsWidthInWholeCharacters)
{
    grid.setDataSource(dm->dsVidTov);
    navigator.setDataSource(dm->dsVidTov);
    showActive(&grid);
    const QString name = QStringLiteral("Наименование вида товара");
    const QString emoji = QStringLiteral("😀");
    const QString letters = QStringLiteral("л").repeated(29);
    struct Case {
        const char* name;
        QString typed;
        QString pasted;
        QString stored;
    };
    // The column takes 30 characters. 29 letters and one emoji fill it, though they are 31 UTF-16
    // units, and 30 emoji are 60 units. In the paste case "Сад" uses three, so 27 of the 30 emoji
    // on the clipboard fit.
    const Case cases[] = {
        {"29 letters and an emoji are typed whole, a 31st character is refused", letters + emoji + "ы", {},
         letters + emoji},
        {"30 emoji are typed, a 31st is refused", emoji.repeated(31), {}, emoji.repeated(30)},
        {"a paste keeps the first whole characters that fit", "Сад", emoji.repeated(30), "Сад" + emoji.repeated(27)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::clipboard()->setText(c.pasted);
        typeIntoCell(&grid, name, c.typed);
        if (!c.pasted.isEmpty())
            pressKey(Qt::Key_V, Qt::ControlModifier);
        clickNavigator(DBNavigator::Button::Post);
        // No clean-up follows a round: the next one types over the same first row, and the
        // expected text holds nothing of the earlier case.
        EXPECT_EQ((c.stored + "|Инструмент").toStdString(), stored("Vid_tovara", name));
        EXPECT_TRUE(ui.messages.empty()) << ui.texts();
    }
}

TEST_F(DBGridTest, ATitleClickHandsOverTheOpenCellFirst)
{
    click(1, 1);
    type("Лак");
    QSignalSpy titles(&grid, &DBGrid::titleClicked);
    QHeaderView* header = grid.horizontalHeader();
    // Ten pixels into the section keeps the click off its edge, where a header would take the
    // press as the start of a resize.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    EXPECT_EQ(1, titles.count());
    EXPECT_EQ(nullptr, editor());
    // The text has reached the dataset, but the row stays in Edit: a title click closes the cell
    // without posting.
    EXPECT_EQ("Обои,Лак,Плитка Edit@1", seen());
}

TEST_F(DBGridTest, CtrlDeleteAsksFirst)
{
    click(1, 1);
    // The answers are used up in order. The first Ctrl+Delete is declined and changes nothing; the
    // second is confirmed, and "Плитка" moves up into row 1, which stays current.
    ui.answers = {Ui::Answer::Cancel, Ui::Answer::Ok};
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ("Обои,Краски,Плитка Browse@1", seen());
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ("Обои,Плитка Browse@1", seen());
    EXPECT_EQ("Обои|Плитка", stored("Otdel", "Naimenovanie_otdela"));
    EXPECT_EQ(QStringList(2, applicationTitle() + "|Delete record?|question|OkCancel"), ui.lines());
}

TEST_F(DBGridTest, ACharacterTheColumnRefusesStartsNothing)
{
    grid.setDataSource(dm->dsPrihod);
    settle();
    click(0, 0);
    // ID_Nakladnaya is an integer column, so "x" opens no editor and must not put the row into
    // Edit either. The "5" that follows shows that the same cell still accepts input.
    type("x");
    EXPECT_EQ(nullptr, editor());
    EXPECT_EQ(Dataset::State::Browse, dm->AdoPrihod->state());
    type("5");
    EXPECT_EQ(Dataset::State::Edit, dm->AdoPrihod->state());
}

TEST_F(DBGridTest, AFailedWriteIsReportedAndTheCellKeepsItsValue)
{
    grid.setDataSource(dm->dsPrihod);
    settle();
    click(0, 0);
    type("1-");
    pressInEditor(Qt::Key_Return);
    EXPECT_EQ("'1-' is not a valid integer value for field 'ID_Nakladnaya'", ui.texts());
    // The model still gives the dataset's value, 17, although the rejected text was handed over
    // with Enter.
    EXPECT_EQ("17", grid.model()->index(0, 0).data().toString().toStdString());
}

TEST_F(DBGridTest, ReadOnlyOnlyMovesTheCurrentRow)
{
    grid.setReadOnly(true);
    // Up moves from row 2 to row 1, so row 1 at the end means that the typing, Insert and
    // Ctrl+Delete in between had no effect. The delete question must not appear either.
    click(2, 1);
    type("Лак");
    press(Qt::Key_Insert);
    press(Qt::Key_Delete, Qt::ControlModifier);
    press(Qt::Key_Up);
    EXPECT_EQ("Обои,Краски,Плитка Browse@1", seen());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DBGridTest, FollowsTheDatasetOncePerTurnWithAMarkerOnTheCurrentRow)
{
    for (int i = 0; i < 500; ++i)
        add("Otdel", {"Naimenovanie_otdela"}, {T("Отдел")});
    otdel().refresh();
    settle();
    QSignalSpy moves(grid.selectionModel(), &QItemSelectionModel::currentChanged);
    // 500 added rows and the original three make 503, so the walk ends on index 502. The grid must
    // ignore the steps on the way and make one move when the event loop runs, hence no move before
    // settle() and one after.
    for (otdel().first(); !otdel().eof(); otdel().next()) {
    }
    otdel().edit();
    EXPECT_EQ(0, moves.count());
    settle();
    EXPECT_EQ(1, moves.count());
    EXPECT_EQ(502, grid.currentIndex().row());
    // The cast is unchecked and relies on DBGrid using a RowMarkerHeader as its vertical header.
    auto* marker = static_cast<RowMarkerHeader*>(grid.verticalHeader());
    EXPECT_EQ(502, marker->markedRow());
    EXPECT_EQ(RowMarkerHeader::Marker::Edit, marker->marker());
}

TEST_F(DBGridTest, DeclaredColumnsAndTitleClicks)
{
    grid.setColumns({GridColumn("Nom_Otdel").hidden(), GridColumn("Naimenovanie_otdela").titled("Отдел").wide(150)});
    settle();
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_EQ(150, grid.columnWidth(1));
    QSignalSpy titles(&grid, &DBGrid::titleClicked);
    QHeaderView* header = grid.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    // Asserted because titles[0] is read next. The signal carries the field name, not the title
    // "Отдел" that the user clicked.
    ASSERT_EQ(1, titles.count());
    EXPECT_EQ("Naimenovanie_otdela", titles[0][0].toString().toStdString());
}

}
