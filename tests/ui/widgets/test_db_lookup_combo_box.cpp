#include "WidgetFixture.h"

#include "DBLookupComboBox.h"

#include <QTest>

namespace {

class DBLookupComboBoxTest : public WidgetTest {
protected:
    DBLookupComboBoxTest() { combo.show(); }

    // The user picks the next list row with the keyboard.
    void pickNext()
    {
        settle();
        QTest::keyClick(&combo, Qt::Key_Down);
        settle();
    }

    std::string shown()
    {
        combo.flush();
        return combo.currentText().toStdString();
    }

    static std::string key(const Value& v) { return v.isNull() ? "NULL" : std::to_string(v.asInteger()); }

    DBLookupComboBox combo;
};

TEST_F(DBLookupComboBoxTest, UnboundKeepsItsOwnKey)
{
    combo.setList(dm->dsVidTov, "ID_Vid_tovara", "Наименование вида товара");
    EXPECT_EQ("NULL", key(combo.keyValue()));
    EXPECT_EQ("", shown());
    EXPECT_EQ(2, combo.count());

    pickNext();
    EXPECT_EQ("1", key(combo.keyValue()));
    EXPECT_EQ("Хозтовары", shown());
    combo.setKeyValue(Value::integer(2));
    EXPECT_EQ("Инструмент", shown());
    combo.setKeyValue(Value());
    EXPECT_EQ("", shown());
    combo.setKeyValue(Value::integer(99));
    EXPECT_EQ("", shown());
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
    dm->AdoPrihod->insert();
    pickNext();
    EXPECT_EQ("AdoSostPr: Cannot add a row while AdoPrihod has no stored current row.", ui.texts());
    EXPECT_EQ("", shown());
}

}
