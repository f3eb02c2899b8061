/*
 * Exercises DBLookupComboBox in its ways of use: with a key of its own, bound to a key column,
 * bound to a lookup column, and narrowing its list while the user types. The first fixture picks
 * rows with the Down key and reads back the text shown, the key, and the dataset and store behind
 * them. The second places the combo box in a window beside a line edit and runs a table of typed
 * text and keys. Its central rule is that typing alone writes nothing: the bound dataset goes into
 * Edit when a listed row is chosen, and otherwise the old kind comes back.
 */
#include "WidgetFixture.h"

#include "DBLookupComboBox.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

class DBLookupComboBoxTest : public WidgetTest {
protected:
    DBLookupComboBoxTest() { combo.show(); }

    // The user picks the next list row with the keyboard.
    void pickNext()
    {
        // Settled before the key as well, so that Down starts from the row the combo box ought to
        // show after the changes made just before.
        settle();
        QTest::keyClick(&combo, Qt::Key_Down);
        settle();
    }

    std::string shown()
    {
        // Flushing here lets a test change a dataset or key and read the text straight away,
        // without settling in between.
        combo.flush();
        return combo.currentText().toStdString();
    }

    // A null key gets a text of its own, so that it cannot be mistaken for key 0.
    static std::string key(const Value& v) { return v.isNull() ? "NULL" : std::to_string(v.asInteger()); }

    DBLookupComboBox combo;
};

TEST_F(DBLookupComboBoxTest, UnboundKeepsItsOwnKey)
{
    combo.setList(dm->dsVidTov, "ID_Vid_tovara", "Наименование вида товара");
    EXPECT_EQ("NULL", key(combo.keyValue()));
    EXPECT_EQ("", shown());
    EXPECT_EQ(2, combo.count());

    // Nothing is chosen yet, so Down takes the first list row, which has key 1.
    pickNext();
    EXPECT_EQ("1", key(combo.keyValue()));
    EXPECT_EQ("Хозтовары", shown());
    combo.setKeyValue(Value::integer(2));
    EXPECT_EQ("Инструмент", shown());
    combo.setKeyValue(Value());
    EXPECT_EQ("", shown());
    // A key that no list row has shows as blank, just as a null key does, and no neighbouring row
    // is shown for it.
    combo.setKeyValue(Value::integer(99));
    EXPECT_EQ("", shown());
    // Choosing in an unbound combo box must leave the dataset that feeds its list unedited.
    EXPECT_EQ(Dataset::State::Browse, dm->AdoVidTov->state());
}

TEST_F(DBLookupComboBoxTest, ItsListFollowsTheListDataset)
{
    combo.setList(dm->dsVidTov, "ID_Vid_tovara", "Наименование вида товара");
    combo.setKeyValue(Value::integer(2));
    dm->AdoVidTov->first();
    dm->AdoVidTov->insert();
    dm->AdoVidTov->fieldByName("Наименование вида товара").setAsString("Сантехника");
    dm->AdoVidTov->post();
    // Sorting by name gives Инструмент, Сантехника, Хозтовары. Key 2 thereby moves from list row 1
    // to row 0, so a combo box that remembered the row instead of the key would now show another
    // kind.
    dm->AdoVidTov->setIndexFieldNames("Наименование вида товара");
    settle();
    ASSERT_EQ(3, combo.count());
    EXPECT_EQ("Инструмент", combo.itemText(0).toStdString());
    EXPECT_EQ("Сантехника", combo.itemText(1).toStdString());
    EXPECT_EQ("Инструмент", shown()) << "the chosen key stays chosen";
}

TEST_F(DBLookupComboBoxTest, BoundToAKeyColumnShowsAndWritesIt)
{
    combo.setList(dm->dsVidTov, "ID_Vid_tovara", "Наименование вида товара");
    combo.bindKeyColumn(dm->dsKatTov, "ID_Vid_tovara");
    EXPECT_EQ("Инструмент", shown());
    // The second category is of kind 1, so moving the dataset changes the text. Down then goes
    // from Хозтовары to Инструмент, the next list row, and the post leaves both categories with
    // kind 2.
    dm->AdoKatTov->next();
    EXPECT_EQ("Хозтовары", shown());

    pickNext();
    EXPECT_EQ(Dataset::State::Edit, dm->AdoKatTov->state());
    EXPECT_EQ("2", key(combo.keyValue()));
    EXPECT_EQ("Инструмент", shown());
    dm->AdoKatTov->post();
    EXPECT_EQ("2|2", stored("Kategoria_tovara", "ID_Vid_tovara"));
}

TEST_F(DBLookupComboBoxTest, BoundToALookupColumnWritesItsKeyColumn)
{
    // No list is set here: the combo box takes it from the lookup column. A choice is written to
    // ID_Postavshik, and the lookup column Postavshik shows the matching name even before the row
    // is posted.
    combo.bindLookupColumn(dm->dsPrihod, "Postavshik");
    EXPECT_EQ(2, combo.count());
    EXPECT_EQ("ООО Ромашка", shown());

    pickNext();
    EXPECT_EQ(Dataset::State::Edit, dm->AdoPrihod->state());
    EXPECT_EQ("2", key(dm->AdoPrihod->fieldByName("ID_Postavshik").value()));
    EXPECT_EQ("ИП Лютиков", dm->AdoPrihod->fieldByName("Postavshik").asString().toStdString());
    EXPECT_EQ("ИП Лютиков", shown());

    dm->AdoPrihod->insert();
    EXPECT_EQ("", shown()) << "a new row has no supplier yet";
}

TEST_F(DBLookupComboBoxTest, AFailedChoiceIsReportedAndTheShownRowComesBack)
{
    combo.bindLookupColumn(dm->dsSostPr, "Naimen");
    add("Tovar", {"Naimenovanie_tovara"}, {T("Кисть")});
    dm->AdoTovat->refresh();
    // Inserting into AdoPrihod leaves it on a row that is not stored, and AdoSostPr cannot add
    // rows under such a row. The choice therefore fails on its way into the dataset, the error is
    // reported, and the combo box returns to blank instead of keeping the picked name.
    dm->AdoPrihod->insert();
    pickNext();
    EXPECT_EQ("AdoSostPr: Cannot add a row while AdoPrihod has no stored current row.", ui.texts());
    EXPECT_EQ("", shown());
}

// Typing into a combo box that narrows as typed: the kinds' combo of the categories, over more kinds, with an edit
// beside it to leave to.
//   kinds: 1 Хозтовары, 2 Инструмент, 3 Садовый инвентарь, 4 Ёлочные игрушки, 5 Инструмент садовый
//   the first category, "Кисти", is of kind 2
class NarrowingTest : public WidgetTest {
protected:
    NarrowingTest()
    {
        for (const char* name : {"Садовый инвентарь", "Ёлочные игрушки", "Инструмент садовый"})
            add("Vid_tovara", {"Наименование вида товара"}, {T(name)});
        open();
        // The window owns both widgets as their parent and deletes them with itself, so the two
        // pointers need no clean-up.
        combo = new DBLookupComboBox(&window);
        other = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(combo);
        layout->addWidget(other);
        combo->setList(dm->dsVidTov, "ID_Vid_tovara", "Наименование вида товара");
        combo->bindKeyColumn(dm->dsKatTov, "ID_Vid_tovara");
        combo->setNarrowsAsTyped();
        showActive(&window);
        combo->setFocus(Qt::TabFocusReason); // as Tab gives it, what it shows selected
    }

    // The narrowed rows appear in the completer's popup, not in the combo box's own drop-down
    // view. The whole list opened with Down is read through it too.
    QAbstractItemView* list() const { return combo->findChild<QCompleter*>()->popup(); }

    // The rows the open list offers, the marked one in brackets; "closed" when it is not open.
    std::string listed() const
    {
        if (!list()->isVisible())
            return "closed";
        std::string rows;
        const QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const std::string text = model->index(row, 0).data().toString().toStdString();
            // With no current row the index is -1, which matches no row, so the list comes out
            // without brackets.
            rows += (row ? "|" : "") + (row == list()->currentIndex().row() ? "[" + text + "]" : text);
        }
        return rows;
    }

    QWidget window;
    DBLookupComboBox* combo;
    QLineEdit* other;
};

struct NarrowingCase {
    // Becomes the test's name suffix, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    const char* typed;
    // Pressed after the typing; Tab stands for leaving: a click on the edit beside, as many as it takes (the first
    // may only close the list).
    std::vector<Qt::Key> keys;
    // Read before the last key, because the last key closes the list.
    const char* listedBeforeTheLastKey;
    const char* shown;
    // "Edit" or "Browse"; the test reports any state other than Edit as "Browse".
    const char* state;
    const char* storedKind; // of the first category, once an edit is posted
};

class Narrowing : public NarrowingTest, public ::testing::WithParamInterface<NarrowingCase> {
protected:
    void press(Qt::Key key)
    {
        if (key != Qt::Key_Tab) {
            pressKey(key);
            return;
        }
        // Two clicks at most: an open popup may swallow the first one to close itself. The check
        // after the loop catches a click that did not get through.
        for (int click = 0; click < 2 && !other->hasFocus(); ++click)
            clickOn(other);
        EXPECT_TRUE(other->hasFocus());
    }
};

TEST_P(Narrowing, ListsTheRowsHoldingWhatIsTypedAndWritesOnlyARowChosen)
{
    // The combo box starts with "Инструмент" selected, so the first character replaces it. With no
    // text typed, the list stays closed until a Down key opens it.
    typeKeys(QString::fromUtf8(GetParam().typed));
    const std::vector<Qt::Key>& keys = GetParam().keys;
    // Sends all keys but the last. The vector must not be empty, since back() is called on it
    // below.
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        press(keys[i]);
    EXPECT_EQ(GetParam().listedBeforeTheLastKey, listed());
    press(keys.back());
    EXPECT_EQ("closed", listed());
    EXPECT_EQ(GetParam().shown, combo->lineEdit()->text().toStdString());
    EXPECT_EQ(GetParam().state, std::string(dm->AdoKatTov->state() == Dataset::State::Edit ? "Edit" : "Browse"));
    if (dm->AdoKatTov->state() == Dataset::State::Edit)
        dm->AdoKatTov->post();
    // One character is enough because the kinds are numbered 1 to 5; a kind of two digits would be
    // cut short here.
    EXPECT_EQ(GetParam().storedKind, stored("Kategoria_tovara", "ID_Vid_tovara").substr(0, 1))
        << "what the file holds for the first category";
}

// Matching ignores case and looks inside the name: "САД" finds rows 3 and 5, with the first one
// marked. Down followed by Enter then stores 5, while Enter at once stores 3. Without typing, the
// first Down opens the whole list and the second moves from kind 2 to kind 3. Leaving with the
// full name "Хозтовары" typed still writes nothing, so kind 2 remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, Narrowing,
    testing::Values(
        NarrowingCase{"ChosenByEnterOnTheFirstRowHoldingIt", "САД", {Qt::Key_Return},
                      "[Садовый инвентарь]|Инструмент садовый", "Садовый инвентарь", "Edit", "3"},
        NarrowingCase{"DownThenEnterTakesTheSecond", "сад", {Qt::Key_Down, Qt::Key_Return},
                      "Садовый инвентарь|[Инструмент садовый]", "Инструмент садовый", "Edit", "5"},
        NarrowingCase{"YoInEitherCase", "ёЛОЧ", {Qt::Key_Return}, "[Ёлочные игрушки]", "Ёлочные игрушки", "Edit", "4"},
        NarrowingCase{"ChosenFromTheWholeListOpenedByDown", "", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
                      "Хозтовары|Инструмент|[Садовый инвентарь]|Ёлочные игрушки|Инструмент садовый",
                      "Садовый инвентарь", "Edit", "3"},
        NarrowingCase{"EscapeDropsTheTyping", "сад", {Qt::Key_Escape}, "[Садовый инвентарь]|Инструмент садовый",
                      "Инструмент", "Browse", "2"},
        NarrowingCase{"LeavingDropsTheTyping", "сад", {Qt::Key_Tab}, "[Садовый инвентарь]|Инструмент садовый",
                      "Инструмент", "Browse", "2"},
        NarrowingCase{"LeavingWithAWholeNameWritesNothing", "Хозтовары", {Qt::Key_Tab}, "[Хозтовары]", "Инструмент",
                      "Browse", "2"},
        NarrowingCase{"NothingHoldsItThenEnter", "шпатель", {Qt::Key_Return}, "closed", "Инструмент", "Browse", "2"},
        NarrowingCase{"NothingHoldsItThenLeaving", "шпатель", {Qt::Key_Tab}, "closed", "Инструмент", "Browse", "2"},
        NarrowingCase{"NothingHoldsItThenEscape", "шпатель", {Qt::Key_Escape}, "closed", "Инструмент", "Browse", "2"}),
    [](const testing::TestParamInfo<NarrowingCase>& info) { return std::string(info.param.name); });

}
