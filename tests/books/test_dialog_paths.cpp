// The record windows' main paths as a user walks them: a click on a row of the grid, the window's add, change and
// delete buttons, typing into the dialog's edits and choosing in its combo box with the keyboard, "Ок"; then a look at
// what the database file holds.
#include "BooksFixture.h"

#include "KatTov.h"
#include "KlBaza.h"
#include "Postavshik.h"
#include "RecordDialog.h"
#include "RowAsRead.h"

#include <QComboBox>
#include <functional>
#include <memory>

namespace {

using Typing = std::function<void(QDialog*)>;

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> create;
    const char* table;
    QStringList columns;
    const char* gridField;                       // the grid column clicked to choose a row
    const char *addButton, *changeButton, *deleteButton;
    Typing typeNew;                              // what the user enters in the add dialog
    Typing typeChange;                           // what the user types over in the change dialog
    std::string atStart, added, secondChanged, secondDeleted;
};
void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

template <class Screen> std::function<std::unique_ptr<QWidget>()> screen()
{
    return [] { return std::make_unique<Screen>(); };
}

// Types into the dialog's edits of these names, each over what it holds.
Typing typing(std::initializer_list<std::pair<const char*, const char*>> texts)
{
    const std::vector<std::pair<const char*, const char*>> all(texts);
    return [all](QDialog* dialog) {
        for (const auto& [edit, text] : all)
            typeInto(child<QWidget>(dialog, edit), QString::fromUtf8(text));
    };
}

const DialogCase dialogs[] = {
    {"fKatTov", screen<TfKatTov>(), "Kategoria_tovara", {"Наименование категории товара", "ID_Vid_tovara"},
     "Наименование категории товара", "Button1", "Button2", "Button4",
     [](QDialog* d) {
         typing({{"Edit1", "Грунты"}})(d);
         chooseByTyping(child<QComboBox>(d, "DBLookupComboBox1"), QStringLiteral("И")); // "Инструмент"
     },
     [](QDialog* d) {
         typing({{"Edit1", "Клей ПВА"}})(d);
         chooseByKeys(child<QComboBox>(d, "DBLookupComboBox1"), Qt::Key_Down); // "Хозтовары" to "Инструмент"
     },
     "Кисти,2|Клей,1", "Кисти,2|Клей,1|Грунты,2", "Кисти,2|Клей ПВА,2", "Кисти,2"},
    {"fPostavshik", screen<TfPostavshik>(), "Postavshik", {"Naimenovanie_organizac", "Telephone_organizac", "FIO_postav"},
     "Naimenovanie_organizac", "BitBtn1", "BitBtn2", "BitBtn4",
     typing({{"Edit1", "ЗАО Вектор"}, {"Edit2", "22-33-44"}, {"Edit4", "Орлов"}}),
     typing({{"Edit2", "55-10-10"}}),
     "ООО Ромашка,NULL,NULL|ИП Лютиков,NULL,NULL", "ООО Ромашка,NULL,NULL|ИП Лютиков,NULL,NULL|ЗАО Вектор,22-33-44,Орлов",
     "ООО Ромашка,NULL,NULL|ИП Лютиков,55-10-10,NULL", "ООО Ромашка,NULL,NULL"},
    {"fKlBaza", screen<TfKlBaza>(), "Klientskaya_baza", {"FIO", "Adress", "Nom_disk_karti", "Kolichestvo_bonusov", "Procent"},
     "FIO", "BitBtn1", "BitBtn2", "BitBtn4",
     typing({{"Edit1", "Сидорова Мария"}, {"Edit3", "Садовая"}, {"Edit5", "1003"}, {"Edit2", "0"}, {"Edit6", "7"}}),
     typing({{"Edit1", "Петров Олег Ильич"}, {"Edit5", "1004"}, {"Edit2", "0"}, {"Edit6", "2"}}),
     "Иванова Анна,Ленина 5,1001,40,5|Петров Олег,NULL,NULL,NULL,NULL|Борисов Иван,Мира 1,1002,0,3",
     "Иванова Анна,Ленина 5,1001,40,5|Петров Олег,NULL,NULL,NULL,NULL|Борисов Иван,Мира 1,1002,0,3|"
     "Сидорова Мария,Садовая,1003,0,7",
     "Иванова Анна,Ленина 5,1001,40,5|Петров Олег Ильич,NULL,1004,0,2|Борисов Иван,Мира 1,1002,0,3",
     "Иванова Анна,Ленина 5,1001,40,5|Борисов Иван,Мира 1,1002,0,3"},
};

// The books' shop without its receipts, so that nothing refers to the suppliers and any row may be deleted.
class DialogsTest : public BooksTest {
protected:
    DialogsTest()
    {
        store->execute(QStringLiteral("DELETE FROM \"Prihod\""));
        open();
    }
};

class DialogPathTest : public DialogsTest, public ::testing::WithParamInterface<DialogCase> {
protected:
    DialogPathTest() : window(GetParam().create()) { showActive(window.get()); }

    std::string storedRows() const { return stored(GetParam().table, GetParam().columns); }

    // Clicks the second row of the window's grid.
    void chooseSecondRow() { clickCell(child<DBGrid>(window.get(), "DBGrid1"), 1, GetParam().gridField); }

    // The dialog the button opens is worked by `typing`, then its "Ок" is clicked.
    void throughDialog(const char* button, const Typing& typing)
    {
        ui.onModal = [&](QDialog* dialog) {
            showActive(dialog);
            typing(dialog);
            click(dialog, "Button1");
        };
        click(window.get(), button);
        ui.onModal = nullptr;
    }

    std::unique_ptr<QWidget> window;
};

TEST_P(DialogPathTest, AddStoresWhatWasTyped)
{
    ASSERT_EQ(storedRows(), GetParam().atStart);
    throughDialog(GetParam().addButton, GetParam().typeNew);
    EXPECT_EQ(storedRows(), GetParam().added);
    EXPECT_EQ(ui.texts(), "");
}

TEST_P(DialogPathTest, ChangeStoresWhatWasTypedIntoTheClickedRow)
{
    chooseSecondRow();
    throughDialog(GetParam().changeButton, GetParam().typeChange);
    EXPECT_EQ(storedRows(), GetParam().secondChanged);
    // Only the client without a birthday warns that its date cannot be shown.
    EXPECT_EQ(ui.texts(), GetParam().table == std::string("Klientskaya_baza")
                              ? "You must be in ShowCheckbox mode to set to this date."
                              : "");
}

TEST_P(DialogPathTest, DeleteRemovesTheClickedRowOnlyOnYes)
{
    chooseSecondRow();
    ui.answers = {Ui::Answer::No, Ui::Answer::Yes};
    click(window.get(), GetParam().deleteButton);
    EXPECT_EQ(storedRows(), GetParam().atStart);
    click(window.get(), GetParam().deleteButton);
    EXPECT_EQ(storedRows(), GetParam().secondDeleted);
    EXPECT_EQ(ui.texts(), "Удалить текущую запись?\nУдалить текущую запись?");
}

INSTANTIATE_TEST_SUITE_P(Windows, DialogPathTest, ::testing::ValuesIn(dialogs),
                         [](const auto& info) { return std::string(info.param.name); });

// What happens to the second row while its change dialog is open, done by another program on the same file (a
// connection of its own, which tells this program nothing) or by another dataset over the same table in this one.
enum class Elsewhere { ProgramChanges, ProgramDeletes, DatasetChanges, DatasetDeletes };

const char* const elsewhereNames[] = {"ProgramChanges", "ProgramDeletes", "DatasetChanges", "DatasetDeletes"};

class ChangedElsewhereTest : public DialogsTest, public ::testing::WithParamInterface<std::tuple<DialogCase, Elsewhere>> {
protected:
    ChangedElsewhereTest() : window(dialog().create()) { showActive(window.get()); }

    const DialogCase& dialog() const { return std::get<0>(GetParam()); }
    std::string storedRows() const { return stored(dialog().table, dialog().columns); }

    // The second row (key 2) changed or deleted elsewhere.
    void actElsewhere()
    {
        const QString table = dialog().table;
        const QString name = dialog().columns[0];
        switch (std::get<1>(GetParam())) {
        case Elsewhere::ProgramChanges:
            store->update(table, store->keyColumn(table), 2, {name}, {T("Изменено")});
            return;
        case Elsewhere::ProgramDeletes: store->remove(table, store->keyColumn(table), 2); return;
        case Elsewhere::DatasetChanges:
        case Elsewhere::DatasetDeletes: break;
        }
        Dataset other(QStringLiteral("other"), *fmDM->ADOConnection1, table);
        other.setActive(true);
        other.moveTo(1);
        ASSERT_EQ(other.keyAt(1), 2);
        if (std::get<1>(GetParam()) == Elsewhere::DatasetDeletes) {
            other.remove();
            return;
        }
        other.edit();
        other.fieldByName(name).setAsString(QStringLiteral("Изменено"));
        other.post();
    }

    std::unique_ptr<QWidget> window;
};

TEST_P(ChangedElsewhereTest, OkIsRefusedTheDialogStaysOpenAndNoRowIsWritten)
{
    clickCell(child<DBGrid>(window.get(), "DBGrid1"), 1, dialog().gridField);
    std::string afterElsewhere;
    ui.onModal = [&](QDialog* shown) {
        showActive(shown);
        dialog().typeChange(shown);
        actElsewhere();
        afterElsewhere = storedRows();
        ui.messages.clear();
        click(shown, "Button1");
        EXPECT_TRUE(shown->isVisible());
        const QString dataset = static_cast<RecordDialog*>(shown)->dataset().name();
        EXPECT_EQ(ui.texts(), (dataset + ": " + rowChangedElsewhere() + '.').toStdString());
        click(shown, "Button2");
    };
    click(window.get(), dialog().changeButton);
    EXPECT_NE(afterElsewhere, dialog().atStart);
    // Neither the row read nor the one that took its place in the grid got what was typed.
    EXPECT_EQ(storedRows(), afterElsewhere);
}

INSTANTIATE_TEST_SUITE_P(Windows, ChangedElsewhereTest,
                         ::testing::Combine(::testing::ValuesIn(dialogs),
                                            ::testing::Values(Elsewhere::ProgramChanges, Elsewhere::ProgramDeletes,
                                                              Elsewhere::DatasetChanges, Elsewhere::DatasetDeletes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    elsewhereNames[int(std::get<1>(info.param))];
                         });

}
