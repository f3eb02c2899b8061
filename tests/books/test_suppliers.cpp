/*
 * Drives the suppliers window and its add and change dialogs through their buttons, then checks
 * the outcome both in the stored rows and in the dataset's own order. A test that opens a dialog
 * first sets ui.onModal, which works the dialog while the click that opened it is still in
 * progress; the checks follow once that click returns. The expected strings start from two
 * suppliers, ООО Ромашка and then ИП Лютиков.
 */
#include "BooksFixture.h"

#include "DobPostav.h"
#include "Postavshik.h"
#include "RedPostav.h"

#include <QLineEdit>

namespace {

// The order here is the order of values within a row of stored(), and it matches Edit1 to Edit5 in
// the dialogs.
const QStringList supplier{"Naimenovanie_organizac", "Telephone_organizac", "Adress_organizac", "FIO_postav",
                           "Bank_rekviziti"};
const char* const edits[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};

class SuppliersTest : public BooksTest {
protected:
    // Qualified because this method hides the base one of the same name. Rows are parted by a bar
    // and fields by a comma, with NULL for an empty field.
    std::string stored() const { return WidgetTest::stored("Postavshik", supplier); }
    // Reads the rows through the dataset, so it follows the current sort, while stored() keeps the
    // table's order even after one.
    std::string order() { return rowsOf(*fmDM->AdoPostavshik, {"Naimenovanie_organizac"}).replace('\n', ',').toStdString(); }

    TfPostavshik fPostavshik;
};

TEST_F(SuppliersTest, LooksAsDesigned)
{
    EXPECT_EQ(fPostavshik.windowTitle().toStdString(), "Поставщики");
    EXPECT_EQ(fPostavshik.size(), QSize(1080, 211));
    EXPECT_EQ(columnsOf(child<DBGrid>(&fPostavshik, "DBGrid1")),
              "«Наименование организации»:217:right:bold centred\n"
              "«Телефон»:137:right:bold centred\n"
              "«Адрес»:default:right:bold centred\n"
              "«ФИО поставщика»:default:right:bold centred\n"
              "«Банковские реквизиты »:default:left:bold centred");
    EXPECT_TRUE(child<QPushButton>(&fPostavshik, "BitBtn6")->text().isEmpty());
    showActive(&fPostavshik);
    // The window has to be active by now: QApplication::focusWidget is null without an active
    // window, and the walk starts from it.
    EXPECT_EQ(tabOrder(QApplication::focusWidget()), "BitBtn1,BitBtn2,BitBtn3,BitBtn4,BitBtn5,BitBtn6,DBGrid1");
}

TEST_F(SuppliersTest, TheGridTakesNoTyping)
{
    showActive(&fPostavshik);
    auto* grid = child<DBGrid>(&fPostavshik, "DBGrid1");
    grid->setFocus();
    typeText(grid, QStringLiteral("Ж"));
    QTest::keyClick(grid, Qt::Key_Insert);
    settle();
    // Still browsing means that neither the letter began an edit nor Insert a new row.
    EXPECT_EQ(fmDM->AdoPostavshik->state(), Dataset::State::Browse);
    EXPECT_EQ(order(), "ООО Ромашка,ИП Лютиков");
}

TEST_F(SuppliersTest, AddsASupplierWithEmptyEditsStoredAsNull)
{
    ui.onModal = [&](QDialog* dialog) {
        expectDialogAsDesigned(dialog, fDobPostav, "Добавление записи", QSize(495, 273));
        EXPECT_EQ(tabOrder(QApplication::focusWidget()), "Button1,Button2,Edit1,Edit2,Edit3,Edit4,Edit5");
        typeText(child<QLineEdit>(dialog, "Edit1"), QStringLiteral("ЗАО Вектор 2"));
        typeText(child<QLineEdit>(dialog, "Edit3"), QStringLiteral("ул. Садовая, 7"));
        click(dialog, "Button1");
    };
    click(&fPostavshik, "BitBtn1");
    EXPECT_EQ(fDobPostav, nullptr);
    // Edit2, Edit4 and Edit5 were left untouched and give NULL, not empty text. The comma within
    // the address belongs to the value.
    EXPECT_EQ(stored(), "ООО Ромашка,NULL,NULL,NULL,NULL|ИП Лютиков,NULL,NULL,NULL,NULL|"
                        "ЗАО Вектор 2,NULL,ул. Садовая, 7,NULL,NULL");
    EXPECT_EQ(ui.texts(), "");
}

TEST_F(SuppliersTest, ChangesTheCurrentSupplierAfterASort)
{
    fmDM->AdoPostavshik->moveTo(0); // ООО Ромашка
    // Sorting moves ООО Ромашка from the first place to the second, as И comes before О. A dialog
    // that went by the old row number would load ИП Лютиков instead.
    click(&fPostavshik, "BitBtn6");
    ui.onModal = [&](QDialog* dialog) {
        expectDialogAsDesigned(dialog, fRedPostav, "Изменение записи", QSize(544, 272));
        EXPECT_EQ(tabOrder(QApplication::focusWidget()), "Edit1,Edit2,Edit3,Edit4,Edit5,Button1,Button2");
        EXPECT_EQ(child<QLineEdit>(dialog, "Edit1")->text().toStdString(), "ООО Ромашка");
        EXPECT_EQ(child<QLineEdit>(dialog, "Edit5")->text().toStdString(), "");
        child<QLineEdit>(dialog, "Edit2")->setText(QStringLiteral("22-33-44"));
        click(dialog, "Button1");
    };
    click(&fPostavshik, "BitBtn2");
    // Only the telephone differs: the edits that showed NULL as empty text write NULL back.
    EXPECT_EQ(stored(), "ООО Ромашка,22-33-44,NULL,NULL,NULL|ИП Лютиков,NULL,NULL,NULL,NULL");
}

TEST_F(SuppliersTest, CancellingEitherDialogWritesNothing)
{
    for (const char* button : {"BitBtn1", "BitBtn2"}) {
        ui.onModal = [&](QDialog* dialog) {
            // Text goes into all five edits, so a write of any one field would show in stored().
            for (const char* edit : edits)
                typeText(child<QLineEdit>(dialog, edit), QStringLiteral("Х"));
            click(dialog, "Button2");
        };
        click(&fPostavshik, button);
        EXPECT_EQ(stored(), "ООО Ромашка,NULL,NULL,NULL,NULL|ИП Лютиков,NULL,NULL,NULL,NULL") << button;
        // Unchanged rows alone would not reveal an append or edit left pending in the dataset.
        EXPECT_EQ(fmDM->AdoPostavshik->state(), Dataset::State::Browse) << button;
    }
}

TEST_F(SuppliersTest, TheSortButtonAndTheTitleGiveTheSameOrder)
{
    showActive(&fPostavshik);
    auto* grid = child<DBGrid>(&fPostavshik, "DBGrid1");
    fmDM->AdoPostavshik->moveTo(0);
    click(&fPostavshik, "BitBtn6");
    EXPECT_EQ(order(), "ИП Лютиков,ООО Ромашка");
    // The sort keeps the record current, not the position: ООО Ромашка was at row 0 and is now at
    // row 1.
    EXPECT_EQ(fmDM->AdoPostavshik->fieldByName("Naimenovanie_organizac").asString().toStdString(), "ООО Ромашка");
    // Titles count from 1, so 2 is «Телефон». Sorting by it first makes the last check prove that
    // the name's title sets the order itself, rather than finding the one left by BitBtn6.
    clickTitle(grid, 2);
    EXPECT_EQ(fmDM->AdoPostavshik->indexFieldNames().toStdString(), "Telephone_organizac");
    clickTitle(grid, 1);
    EXPECT_EQ(fmDM->AdoPostavshik->indexFieldNames().toStdString(), "Naimenovanie_organizac");
}

TEST_F(SuppliersTest, RefreshReadsRowsAddedByAnotherProgram)
{
    add("Postavshik", {"Naimenovanie_organizac"}, {T("АО Север")});
    click(&fPostavshik, "BitBtn3");
    // АО Север comes last although А sorts first, because no sort has been chosen in this test.
    EXPECT_EQ(order(), "ООО Ромашка,ИП Лютиков,АО Север");
}

// Both suppliers have a receipt: Yes is refused too (deleting one that nothing refers to: test_dialog_paths).
TEST_F(SuppliersTest, AsksBeforeDeletingAndKeepsASupplierWithReceipts)
{
    const std::string before = stored();
    // One answer is used per question, in this order: the first click gets No and the second Yes.
    // Hence the question appears twice in the texts, and the refusal only once, after Yes.
    ui.answers = {Ui::Answer::No, Ui::Answer::Yes};
    click(&fPostavshik, "BitBtn4");
    EXPECT_EQ(order(), "ООО Ромашка,ИП Лютиков");
    click(&fPostavshik, "BitBtn4");
    EXPECT_EQ(order(), "ООО Ромашка,ИП Лютиков");
    EXPECT_EQ(ui.texts(), "Удалить текущую запись?\nУдалить текущую запись?\n"
                          "Нельзя удалить: на эту запись ссылаются приходные накладные (1)");
    // Compares whole rows, so a field altered by the refused deletion would show where order()
    // sees only names.
    EXPECT_EQ(stored(), before);
}

}
