/*
 * Works the goods editor through its controls and menu over the four goods of StockTest. The tests
 * follow a row from typing to storing: current() tells the dataset's key and state, and
 * storedGoods() reads what has reached the file. Answers to questions are set in ui.answers before
 * the command that asks. The messages add up over a test, so a later check counts the earlier ones
 * too unless they are cleared.
 */
#include "StockFixture.h"

#include "DBEdit.h"
#include "DBLookupComboBox.h"
#include "RedDobTov.h"

#include <QApplication>
#include <QMenuBar>

namespace {

class GoodsEditorTest : public StockTest {
protected:
    // The base class constructor has added the goods and opened the datasets by now, and the
    // window, a member of this class, is built after that.
    GoodsEditorTest()
    {
        fRedDobTov.show();
        QApplication::setActiveWindow(&fRedDobTov);
        settle();
    }

    // The stored goods: name, quantity, price, kind key, category key.
    std::string storedGoods() const
    {
        return stored("Tovar", {"Naimenovanie_tovara", "Kolichestvo", "Cena_realiz", "ID_Vid_tovara", "ID_Kategori"});
    }

    static QStringList items(const QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }

    TfRedDobTov fRedDobTov;
};

// The rows as storedGoods() gives them, parted by "|". The price is in ten-thousandths, so 15
// reads 150000; then come the kind key and the category key, with NULL for the missing category of
// "Валик".
const char* const storedAtStart = "Кисть малая,5,150000,2,1|"
                                  "Клей обойный,2,30000,1,2|"
                                  "Кисть малая,1,160000,2,1|"
                                  "Валик,3,250000,1,NULL";

TEST_F(GoodsEditorTest, ShowsTheCurrentGoodsRowInItsControlsAndEveryKindAndCategoryInItsLists)
{
    EXPECT_EQ("Редактирование товаров", fRedDobTov.windowTitle().toStdString());
    EXPECT_EQ(QPoint(227, 255), fRedDobTov.pos());
    EXPECT_EQ(fRedDobTov.DBEdit1, fRedDobTov.focusWidget());
    EXPECT_EQ("DBEdit1,DBEdit2,DBEdit3,DBLookupComboBox1,DBLookupComboBox2,DBGrid1",
              tabOrder(fRedDobTov.DBEdit1, 6));
    EXPECT_EQ("N1 Новый*,N2 Сохранить*,N3 Удалить*,N4 Отменить*,N6 Закрыть*", commandsOf(fRedDobTov.MainMenu1));

    EXPECT_EQ("Кисть малая", fRedDobTov.DBEdit1->shownText().toStdString());
    EXPECT_EQ("5", fRedDobTov.DBEdit2->shownText().toStdString());
    EXPECT_EQ("15", fRedDobTov.DBEdit3->shownText().toStdString());
    fRedDobTov.DBLookupComboBox1->flush();
    fRedDobTov.DBLookupComboBox2->flush();
    EXPECT_EQ("Инструмент", fRedDobTov.DBLookupComboBox1->currentText().toStdString());
    EXPECT_EQ("Кисти", fRedDobTov.DBLookupComboBox2->currentText().toStdString());
    EXPECT_EQ("Хозтовары,Инструмент", items(fRedDobTov.DBLookupComboBox1).join(',').toStdString());
    EXPECT_EQ("Кисти,Клей", items(fRedDobTov.DBLookupComboBox2).join(',').toStdString());

    fRedDobTov.DBGrid1->flush();
    QStringList titles;
    // The model may have columns that the grid hides, so those are skipped to leave the titles a
    // user sees.
    for (int c = 0; c < fRedDobTov.DBGrid1->model()->columnCount(); ++c)
        if (!fRedDobTov.DBGrid1->isColumnHidden(c))
            titles << fRedDobTov.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ("Наименование товара |Количество|Цена реализации|Вид товара|Категория товара",
              titles.join('|').toStdString());
    // The last item has no category, which leaves its last cell empty.
    goods().last();
    EXPECT_EQ("Валик|3|25|Хозтовары|", currentLine(fRedDobTov.DBGrid1));
}

TEST_F(GoodsEditorTest, SaveWithoutAPendingRowReportsTheStateAndChangesNothing)
{
    clickMenu(&fRedDobTov, QStringLiteral("Сохранить"));
    EXPECT_EQ("AdoTovat: Dataset not in edit or insert mode.", ui.texts());
    // line() joins title, text, icon and buttons with "|", so this asks for an error message with
    // Ok as its button.
    EXPECT_TRUE(ui.messages[0].line().contains("|error|Ok"));
    EXPECT_EQ("1 Browse", current());
    EXPECT_EQ(storedAtStart, storedGoods());
}

TEST_F(GoodsEditorTest, SaveWithAnEmptyQuantityKeepsTheNameInTheNewRowUntilCorrected)
{
    clickMenu(&fRedDobTov, QStringLiteral("Новый"));
    // The key of a new row is null until the row is stored, which current() writes as "new".
    EXPECT_EQ("new Insert", current());
    typeInto(fRedDobTov.DBEdit1, QStringLiteral("Шпатель"));
    clickMenu(&fRedDobTov, QStringLiteral("Сохранить"));
    EXPECT_EQ("'''' is not a valid integer value.", ui.texts());
    EXPECT_EQ("new Insert", current());
    // The failed save had already taken the name into the row, and the row is still pending, so
    // the user can go on without typing the name again.
    EXPECT_EQ("Шпатель", goods().fieldByName(QStringLiteral("Naimenovanie_tovara")).asString().toStdString());

    typeInto(fRedDobTov.DBEdit2, QStringLiteral("4"));
    typeInto(fRedDobTov.DBEdit3, QStringLiteral("12,5"));
    clickMenu(&fRedDobTov, QStringLiteral("Сохранить"));
    // Still the one message of the first attempt: the corrected save added none.
    EXPECT_EQ(1u, ui.messages.size()) << ui.texts();
    EXPECT_EQ("5 Browse", current());
    // 12,5 is stored as 125000. Kind and category were never chosen and are stored as NULL.
    EXPECT_EQ(std::string(storedAtStart) + "|Шпатель,4,125000,NULL,NULL", storedGoods());
}

TEST_F(GoodsEditorTest, NoKindChosenStoresNullAndShowsABlankKind)
{
    clickMenu(&fRedDobTov, QStringLiteral("Новый"));
    typeInto(fRedDobTov.DBEdit1, QStringLiteral("Шпатель"));
    typeInto(fRedDobTov.DBEdit2, QStringLiteral("4"));
    typeInto(fRedDobTov.DBEdit3, QStringLiteral("7"));
    // Positions in the list start at 0, so 1 is the second entry; its key 2 is stored, while the
    // untouched kind stays NULL.
    fRedDobTov.DBLookupComboBox2->choose(1); // "Клей"
    clickMenu(&fRedDobTov, QStringLiteral("Сохранить"));
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(std::string(storedAtStart) + "|Шпатель,4,70000,NULL,2", storedGoods());
    // The empty cell between the price and "Клей" is the kind that was not chosen.
    EXPECT_EQ("Шпатель|4|7||Клей", currentLine(fRedDobTov.DBGrid1));
}

TEST_F(GoodsEditorTest, KindAddedInTheKindsListIsOfferedAtOnceAndShownOnceAssigned)
{
    // The row goes in through the kinds dataset and not through this window, so the list has to
    // learn of it from the dataset.
    Dataset& kinds = *dm->AdoVidTov; // as "Виды товаров" adds one
    kinds.insert();
    kinds.fieldByName(QStringLiteral("Наименование вида товара")).setAsString(QStringLiteral("Малярные"));
    kinds.post();
    settle();
    // Stored, a new row takes its place in the order: after the kinds stored before it.
    EXPECT_EQ("Хозтовары,Инструмент,Малярные", items(fRedDobTov.DBLookupComboBox1).join(',').toStdString());

    // Position 2 is the kind just added. Choosing it puts the goods row into Edit, and it reaches
    // the file with "Сохранить".
    fRedDobTov.DBLookupComboBox1->choose(2);
    EXPECT_EQ("1 Edit", current());
    clickMenu(&fRedDobTov, QStringLiteral("Сохранить"));
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ("Кисть малая|5|15|Малярные|Кисти", currentLine(fRedDobTov.DBGrid1));
}

TEST_F(GoodsEditorTest, CancelGivesTheRowBackItsStoredKind)
{
    fRedDobTov.DBLookupComboBox1->choose(0); // "Хозтовары" over "Инструмент"
    EXPECT_EQ("1 Edit", current());
    clickMenu(&fRedDobTov, QStringLiteral("Отменить"));
    // The list is brought up to date before its text is read, so the check sees the kind after the
    // cancel and not the one chosen above.
    fRedDobTov.DBLookupComboBox1->flush();
    EXPECT_EQ("1 Browse", current());
    EXPECT_EQ("Инструмент", fRedDobTov.DBLookupComboBox1->currentText().toStdString());
    EXPECT_EQ(storedAtStart, storedGoods());
}

TEST_F(GoodsEditorTest, DeleteAsksFirstAndDoesNothingOnAnEmptyList)
{
    // The answers are used in order: No leaves all four rows, and Yes on the second try leaves
    // three.
    ui.answers = {Ui::Answer::No, Ui::Answer::Yes};
    clickMenu(&fRedDobTov, QStringLiteral("Удалить"));
    EXPECT_EQ(4, goods().recordCount());
    clickMenu(&fRedDobTov, QStringLiteral("Удалить"));
    EXPECT_EQ(3, goods().recordCount());
    EXPECT_EQ("Удаление|Удалить текущую запись?|none|YesNo", ui.messages[0].line().toStdString());

    // Empties the list through the dataset itself. The earlier questions are then cleared, so any
    // message after that comes from the last command, which has no row to ask about.
    while (goods().recordCount() > 0)
        goods().remove();
    ui.messages.clear();
    clickMenu(&fRedDobTov, QStringLiteral("Удалить"));
    EXPECT_TRUE(ui.messages.empty());
}

// Closing with a row typed and not saved asks first: Отмена stays with the row as typed, Нет drops the change.
TEST_F(GoodsEditorTest, CloseWithATypedRowAsksFirst)
{
    // Typing alone puts the row into Edit, which is what makes closing ask.
    typeInto(fRedDobTov.DBEdit2, QStringLiteral("7"));
    EXPECT_EQ("1 Edit", current());
    ui.answers = {Ui::Answer::Cancel, Ui::Answer::No};
    clickMenu(&fRedDobTov, QStringLiteral("Закрыть"));
    EXPECT_TRUE(fRedDobTov.isVisible());
    EXPECT_EQ("1 Edit", current());
    EXPECT_EQ("7", fRedDobTov.DBEdit2->shownText().toStdString());
    clickMenu(&fRedDobTov, QStringLiteral("Закрыть"));
    EXPECT_FALSE(fRedDobTov.isVisible());
    EXPECT_EQ("1 Browse", current());
    // One question for each attempt to close, and none besides.
    EXPECT_EQ("Сохранить изменения?\nСохранить изменения?", ui.texts());
    EXPECT_EQ(storedAtStart, storedGoods());
}

}
