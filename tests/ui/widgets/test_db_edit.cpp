/*
 * Checks an edit bound to one column of a dataset: which characters it takes, how typing puts the
 * dataset into edit or insert state, and how the text gets stored when the row is posted or left.
 * The tests bind the fixture's edit, type, then act on the dataset, a grid or a navigator, and
 * compare the shown text with the stored values. settle() between the steps lets pending updates
 * reach the widgets, so it belongs before anything that depends on what they show.
 */
#include "WidgetFixture.h"

#include "Action.h"
#include "CopyStep.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DBNavigator.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QToolButton>

namespace {

class DBEditTest : public WidgetTest {
protected:
    DBEditTest() { edit.show(); }

    // Selecting everything makes the first typed character replace the column's present text
    // instead of adding to it. The same edit can be bound again and again, which the tables of
    // cases rely on.
    void bind(DataSource* source, const QString& field)
    {
        edit.bind(source, field);
        edit.setFocus();
        edit.selectAll();
    }

    DBEdit edit;
};

TEST_F(DBEditTest, TakesOnlyWhatItsColumnAccepts)
{
    struct Case {
        DataSource* source;
        const char* field;
        const char* typed;
        const char* shown;
    };
    // Characters are judged one at a time, not the value as a whole: an integer column drops "a",
    // the comma and "x" but keeps both signs, giving "+12-", which is no number. The sum column
    // takes both the point and the comma. The text and date columns take all that is typed here.
    const Case cases[] = {
        {dm->dsPrihod, "ID_Nakladnaya", "+1a2,-x", "+12-"},
        {dm->dsPrihod, "Summa_postavki", "-1.5,7р", "-1.5,7"},
        {dm->dsPrihod, "Perechen_naimen_tovara", "Лак 1,5 л.", "Лак 1,5 л."},
        {dm->dsPrihod, "Data_postupl_tovara", "1.2x", "1.2x"},
    };
    for (const Case& c : cases) {
        bind(c.source, c.field);
        typeText(&edit, c.typed);
        EXPECT_EQ(c.shown, edit.shownText().toStdString()) << c.field;
        // Discards the typing, as "+12-" could not be posted, and lets the next case start from
        // the stored row.
        dm->AdoPrihod->cancel();
        settle();
    }
}

TEST_F(DBEditTest, ShowsTheColumnAndFollowsTheCurrentRow)
{
    bind(dm->dsPrihod, "Summa_postavki");
    EXPECT_EQ("12,5", edit.shownText().toStdString());
    // No settle() is needed here: the edit follows a move or an insert at once.
    dm->AdoPrihod->next();
    EXPECT_EQ("3", edit.shownText().toStdString());
    dm->AdoPrihod->insert();
    EXPECT_EQ("", edit.shownText().toStdString());

    bind(dm->dsPrihod, "Postavshik");
    EXPECT_TRUE(edit.isReadOnly());
}

TEST_F(DBEditTest, TypingEditsTheRowAndPostTakesTheText)
{
    bind(dm->dsPrihod, "Perechen_naimen_tovara");
    typeText(&edit, "Валики");
    EXPECT_EQ(Dataset::State::Edit, dm->AdoPrihod->state());
    // Setting another column makes the dataset announce a change while the edit holds text not yet
    // handed over. Rereading the column at that point would wipe out "Валики".
    dm->AdoPrihod->fieldByName("ID_Nakladnaya").setAsInteger(18);
    settle();
    EXPECT_EQ("Валики", edit.shownText().toStdString()) << "a change of another column keeps the typing";
    dm->AdoPrihod->post();
    EXPECT_EQ("Валики|Клей", stored("Prihod", "Perechen_naimen_tovara"));
    EXPECT_EQ("18|9", stored("Prihod", "ID_Nakladnaya"));
}

// A save's copy step hands the typing over through the edit, once: what a later step of the save writes into the same
// column is what Post stores, and typing again is handed over again.
TEST_F(DBEditTest, TheCopyStepHandsTheTypingOverOnce)
{
    bind(dm->dsPrihod, "Perechen_naimen_tovara");
    // Running the step puts "Валики" into the field. If the edit handed its text over again at
    // post(), it would overwrite the longer text set in between.
    const CopyStep step{CopyEntry(&edit, Conversion::Text)};
    typeText(&edit, "Валики");
    step.runOn(*dm->AdoPrihod);
    dm->AdoPrihod->fieldByName("Perechen_naimen_tovara").setAsString(QStringLiteral("Валики и кисти"));
    dm->AdoPrihod->post();
    EXPECT_EQ("Валики и кисти|Клей", stored("Prihod", "Perechen_naimen_tovara"));

    // Lets the edit take up the posted row before its text is selected and replaced; this second
    // typing must count as new.
    settle();
    edit.selectAll();
    typeText(&edit, "Кисти");
    dm->AdoPrihod->post();
    EXPECT_EQ("Кисти|Клей", stored("Prihod", "Perechen_naimen_tovara"));
}

TEST_F(DBEditTest, TypingIntoAnEmptyDatasetInsertsARow)
{
    // The dataset has no row to edit, so the first key has to start a new one, and the typed text
    // must survive that change of row.
    bind(dm->dsPretenz, "Soderzanie_pretenz");
    typeText(&edit, "Брак");
    EXPECT_EQ(Dataset::State::Insert, dm->AdoPretenz->state());
    EXPECT_EQ("Брак", edit.shownText().toStdString());
}

TEST_F(DBEditTest, EscapeRestoresTheColumnsValue)
{
    bind(dm->dsPrihod, "Perechen_naimen_tovara");
    typeText(&edit, "Валики");
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ("Кисти", edit.shownText().toStdString());
    // Posting after Escape shows that the edit no longer holds the dropped typing back for the
    // store.
    dm->AdoPrihod->post();
    EXPECT_EQ("Кисти|Клей", stored("Prihod", "Perechen_naimen_tovara"));
}

TEST_F(DBEditTest, AFailedAutoEditIsReportedAndTheTextComesBack)
{
    bind(dm->dsSostPr, "Kolichestvo_postavki");
    // An inserted receipt is not stored yet, so its lines have nothing to belong to and a line
    // cannot be started. The first key therefore fails: the error becomes a message, the character
    // disappears and the lines dataset stays in Browse.
    dm->AdoPrihod->insert();
    settle();
    typeText(&edit, "5");
    EXPECT_EQ("AdoSostPr: Cannot add a row while AdoPrihod has no stored current row.", ui.texts());
    EXPECT_EQ("", edit.shownText().toStdString());
    EXPECT_EQ(Dataset::State::Browse, dm->AdoSostPr->state());
}

TEST_F(DBEditTest, NothingCanBeTypedIntoAClosedDataset)
{
    bind(dm->dsPrihod, "Perechen_naimen_tovara");
    // Unlike a failed start of editing, a closed dataset ignores the key without any message.
    dm->AdoPrihod->close();
    settle();
    typeText(&edit, "Х");
    EXPECT_EQ("", edit.shownText().toStdString());
    EXPECT_TRUE(ui.messages.empty());
}

}

namespace {

// What is typed into a bound edit counts as a change of its row: leaving the row stores it, whatever leaves it.
TEST_F(DBEditTest, TypingIsStoredByWhateverLeavesTheRow)
{
    DBGrid grid;
    grid.setDataSource(dm->dsOtdel);
    DBNavigator navigator;
    navigator.setDataSource(dm->dsOtdel);
    grid.show();
    navigator.show();
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"a click on another row of a grid",
         [&] {
             // The grid must be up to date before the position of the cell to click is worked out
             // from its model.
             grid.flush();
             QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                               grid.visualRect(grid.model()->index(2, 1)).center());
         }},
        {"the navigator's Insert", [&] { QTest::mouseClick(navigator.button(DBNavigator::Button::Insert), Qt::LeftButton); }},
        {"a scan from the first row", [&] { dm->AdoOtdel->first(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dm->AdoOtdel->moveTo(1);
        settle();
        bind(dm->dsOtdel, "Naimenovanie_otdela");
        typeText(&edit, "Лак");
        settle();
        c.leave();
        settle();
        EXPECT_EQ("Обои|Лак|Плитка", stored("Otdel", "Naimenovanie_otdela"));
        EXPECT_TRUE(ui.messages.empty()) << ui.texts();
        // The navigator's case leaves a fresh insert open, so it is cancelled first. The name is
        // then put back directly in the store, which the dataset notices through refresh().
        dm->AdoOtdel->cancel();
        store->execute("UPDATE \"Otdel\" SET \"Naimenovanie_otdela\" = 'Краски' WHERE \"Nom_Otdel\" = 2");
        dm->AdoOtdel->refresh();
    }
}

// A new row whose only change is what its bound edit still holds is a changed row, whatever leaves it: a click on
// another row of its own grid, or on another row of its master's grid, stores it and lands on the row clicked.
TEST_F(DBEditTest, ANewRowTypedOnlyInABoundEditIsStoredByAClickOnAnotherRow)
{
    struct Case {
        const char* name;
        DataSource* typedInto;
        const char* column;
        const char* typed;
        DataSource* clickedGrid;
        int clicked; // the row clicked while the new row is second of four, or the second receipt
        const char* table;
        QStringList columns;
        const char* storedAfter;
        const char* landedColumn;
        const char* landed;
    };
    // Insert puts the new row above the second department, giving Обои, new, Краски, Плитка, so
    // index 3 is Плитка. The store lists the new department last. In the third case the line is
    // stored as "7,1", quantity 7 for receipt 1, although the click has already moved on to
    // receipt 9.
    const Case cases[] = {
        {"a department above", dm->dsOtdel, "Naimenovanie_otdela", "Лак", dm->dsOtdel, 0, "Otdel",
         {"Naimenovanie_otdela"}, "Обои|Краски|Плитка|Лак", "Naimenovanie_otdela", "Обои"},
        {"a department below", dm->dsOtdel, "Naimenovanie_otdela", "Лак", dm->dsOtdel, 3, "Otdel",
         {"Naimenovanie_otdela"}, "Обои|Краски|Плитка|Лак", "Naimenovanie_otdela", "Плитка"},
        {"another receipt, from a line of the first", dm->dsSostPr, "Kolichestvo_postavki", "7", dm->dsPrihod, 1,
         "Sostav_prihoda", {"Kolichestvo_postavki", "ID_Prihoda"}, "7,1", "ID_Nakladnaya", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the three departments.
        store->execute("DELETE FROM \"Otdel\" WHERE \"Naimenovanie_otdela\" = 'Лак'");
        dm->AdoOtdel->refresh();
        // The order matters. When both sources share a dataset, the second move wins and Insert
        // lands in the middle. When they differ, the master must stand on the first receipt before
        // its lines are positioned.
        c.clickedGrid->dataset()->first();
        c.typedInto->dataset()->moveTo(1);
        DBGrid grid;
        grid.setDataSource(c.clickedGrid);
        DBNavigator navigator;
        navigator.setDataSource(c.typedInto);
        grid.show();
        navigator.show();
        settle();
        // Inserts before the edit is bound, so the typing goes into the new row and is its sole
        // change.
        QTest::mouseClick(navigator.button(DBNavigator::Button::Insert), Qt::LeftButton);
        bind(c.typedInto, c.column);
        typeText(&edit, c.typed);
        settle();
        clickCell(&grid, c.clicked, c.landedColumn);
        settle();
        EXPECT_TRUE(ui.messages.empty()) << ui.texts();
        EXPECT_EQ(c.storedAfter, stored(c.table, c.columns));
        // Browse shows that the row was really posted and not left open behind the click.
        EXPECT_EQ(Dataset::State::Browse, c.typedInto->dataset()->state());
        EXPECT_EQ(c.landed, c.clickedGrid->dataset()->fieldByName(c.landedColumn).asString().toStdString());
    }
}

TEST_F(DBEditTest, TypingTheColumnRefusesStopsTheMoveWithOneReport)
{
    bind(dm->dsPrihod, "ID_Nakladnaya");
    // Both characters pass the column's filter, but together they are no integer, so the error
    // comes when the row is left. next() has to store the row first; that fails, runAction()
    // returns false, and the position, the typed text and the store stay as they were.
    typeText(&edit, "1-");
    EXPECT_FALSE(runAction([&] { dm->AdoPrihod->next(); }));
    EXPECT_EQ("'1-' is not a valid integer value for field 'ID_Nakladnaya'", ui.texts());
    EXPECT_EQ(0, dm->AdoPrihod->currentRow());
    EXPECT_EQ("1-", edit.shownText().toStdString());
    EXPECT_EQ("17|9", stored("Prihod", "ID_Nakladnaya"));
}

// A text column's width counts characters: one beyond the 16-bit range (an emoji) is one, and is never split.
TEST_F(DBEditTest, TakesTheColumnsWidthInWholeCharacters)
{
    // One character to the user, two UTF-16 units in a QString. Counting units would stop at 15 of
    // them or cut one in half.
    const QString emoji = QStringLiteral("😀");
    const QString letters = QStringLiteral("л").repeated(28);
    DBNavigator navigator;
    navigator.setDataSource(dm->dsVidTov);
    navigator.show();
    struct Case {
        const char* name;
        QString clipboard;
        std::function<void()> input;
        QString shown;
    };
    // The column holds 30 characters. Typing 28 letters, "л" and an emoji fills it, so "ы" is
    // refused. After "Сад" there is room for 27 of the 30 pasted emoji. With 28 letters kept, 2 of
    // 3 fit.
    const Case cases[] = {
        {"29 letters and an emoji are typed whole, a 31st character is refused", {},
         [&] { typeText(&edit, letters + "л" + emoji + "ы"); }, letters + "л" + emoji},
        {"30 emoji are typed, a 31st is refused", {}, [&] { typeText(&edit, emoji.repeated(31)); }, emoji.repeated(30)},
        {"a paste keeps the first whole characters that fit", emoji.repeated(30),
         [&] {
             typeText(&edit, "Сад");
             QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
         },
         "Сад" + emoji.repeated(27)},
        {"a paste over a selection keeps what fits in its place", emoji.repeated(3),
         [&] {
             typeText(&edit, letters + "ыы");
             // Two steps select the two "ы" at the end. The full edit has room for the paste
             // because the selection is replaced: 30 - 2 leaves 28 letters and two free places.
             QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
             QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
             QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
         },
         letters + emoji.repeated(2)},
        {"the context menu's paste keeps the first whole characters that fit", emoji.repeated(3),
         [&] {
             typeText(&edit, letters);
             clickContextMenu(&edit, "Paste");
         },
         letters + emoji.repeated(2)},
        {"undo takes back the cut paste alone", emoji.repeated(30),
         [&] {
             // The shortened paste must be an undo step of its own, so that one Ctrl+Z gives back
             // "Сад" and not an empty edit.
             typeText(&edit, "Сад");
             QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
             QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
         },
         "Сад"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for the typing cases too, where it is empty, so nothing is left over from an earlier
        // case.
        QApplication::clipboard()->setText(c.clipboard);
        bind(dm->dsVidTov, "Наименование вида товара");
        c.input();
        EXPECT_EQ(c.shown.toStdString(), edit.shownText().toStdString());
        // Posting proves that the store takes the shown text in full, and it closes the edit
        // before the next case binds and replaces that text.
        clickNavigator(&navigator, DBNavigator::Button::Post);
        EXPECT_EQ((c.shown + "|Инструмент").toStdString(), stored("Vid_tovara", "Наименование вида товара"));
        EXPECT_TRUE(ui.messages.empty()) << ui.texts();
    }
}

}
