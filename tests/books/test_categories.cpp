/*
 * Works the category window's buttons and compares the rows then stored with an expected text. A
 * test that opens a record dialog first sets ui.onModal; the callback fills and closes the dialog
 * before the window's click returns, so the checks after that click see the finished result.
 * Yes/No questions take their replies from ui.answers instead.
 */
#include "BooksFixture.h"

#include "DBLookupComboBox.h"
#include "DobKatTov.h"
#include "KatTov.h"
#include "RedKatTov.h"

#include <QLineEdit>
#include <QMenuBar>

namespace {

const QStringList category{QStringLiteral("Наименование категории товара"), QStringLiteral("ID_Vid_tovara")};

class CategoriesTest : public BooksTest {
protected:
    // Rows are joined by '|' and columns by ','. The call is qualified because this method hides
    // the base class's of the same name.
    std::string stored() const { return WidgetTest::stored("Kategoria_tovara", category); }

    // Constructed after the base class has opened the datasets, and destroyed before it.
    TfKatTov fKatTov;
};

TEST_F(CategoriesTest, LooksAsDesigned)
{
    EXPECT_EQ(fKatTov.windowTitle().toStdString(), "Категории товаров");
    EXPECT_EQ(fKatTov.size(), QSize(353, 306));
    EXPECT_EQ(columnsOf(child<DBGrid>(&fKatTov, "DBGrid1")), "«Наименование категории товара»:default:left:bold centred");
    ASSERT_EQ(child<QMenuBar>(&fKatTov, "MainMenu1")->actions().size(), 1);
    EXPECT_EQ(child<QAction>(&fKatTov, "N1")->text().toStdString(), "Выйти");
    showActive(&fKatTov);
    EXPECT_EQ(tabOrder(QApplication::focusWidget()), "Button1,Button2,Button4,DBGrid1");
}

TEST_F(CategoriesTest, AddsACategoryWithItsKind)
{
    ui.onModal = [&](QDialog* dialog) {
        expectDialogAsDesigned(dialog, fDobKatTov, "Добавление записи", QSize(347, 178));
        EXPECT_EQ(tabOrder(QApplication::focusWidget()), "Button1,Button2,Edit1,DBLookupComboBox1");
        typeText(child<QLineEdit>(dialog, "Edit1"), QStringLiteral("Грунты"));
        // A position counted from 0: the second kind, whose key 2 is what gets stored.
        child<DBLookupComboBox>(dialog, "DBLookupComboBox1")->choose(1);
        click(dialog, "Button1");
    };
    click(&fKatTov, "Button1");
    EXPECT_EQ(fDobKatTov, nullptr);
    EXPECT_EQ(stored(), "Кисти,2|Клей,1|Грунты,2");
    EXPECT_EQ(ui.texts(), "");
}

TEST_F(CategoriesTest, EnterAtOnceAddsANamelessCategoryWithoutAKind)
{
    ui.onModal = [&](QDialog* dialog) {
        showActive(dialog);
        // The focus starts on Button1, so Enter accepts the untouched dialog; both columns are
        // then stored as NULL.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    click(&fKatTov, "Button1");
    EXPECT_EQ(stored(), "Кисти,2|Клей,1|NULL,NULL");
}

TEST_F(CategoriesTest, CancellingEitherDialogWritesNothing)
{
    // In the window Button1 adds and Button2 changes; in either dialog Button2 cancels. The Browse
    // state shows that no insert or edit is left pending.
    for (const char* button : {"Button1", "Button2"}) {
        ui.onModal = [&](QDialog* dialog) {
            typeText(child<QLineEdit>(dialog, "Edit1"), QStringLiteral("Грунты"));
            click(dialog, "Button2");
        };
        click(&fKatTov, button);
        EXPECT_EQ(stored(), "Кисти,2|Клей,1") << button;
        EXPECT_EQ(fmDM->AdoKatTov->state(), Dataset::State::Browse) << button;
    }
}

TEST_F(CategoriesTest, ChangesTheCurrentCategory)
{
    fmDM->AdoKatTov->moveTo(1);
    ui.onModal = [&](QDialog* dialog) {
        expectDialogAsDesigned(dialog, fRedKatTov, "Изменение записи", QSize(326, 185));
        auto* name = child<QLineEdit>(dialog, "Edit1");
        EXPECT_EQ(name->text().toStdString(), "Клей");
        EXPECT_EQ(child<DBLookupComboBox>(dialog, "DBLookupComboBox1")->keyValue(), I(1));
        EXPECT_EQ(tabOrder(QApplication::focusWidget()), "Edit1,DBLookupComboBox1,Button1,Button2");
        name->setText(QStringLiteral("Клей 88"));
        child<DBLookupComboBox>(dialog, "DBLookupComboBox1")->choose(1);
        click(dialog, "Button1");
    };
    click(&fKatTov, "Button2");
    EXPECT_EQ(stored(), "Кисти,2|Клей 88,2");
}

TEST_F(CategoriesTest, ChangeAndDeleteDoNothingOnAnEmptyList)
{
    // The shop starts with two categories; removing both leaves the buttons no current row.
    for (int row = 0; row < 2; ++row)
        fmDM->AdoKatTov->remove();
    click(&fKatTov, "Button2");
    click(&fKatTov, "Button4");
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(ui.texts(), "");
}

TEST_F(CategoriesTest, DeletesOnlyWhenTheQuestionIsAnsweredYes)
{
    // Replies are used in order: No keeps both rows, then Yes removes «Кисти», the current first
    // row.
    ui.answers = {Ui::Answer::No, Ui::Answer::Yes};
    click(&fKatTov, "Button4");
    EXPECT_EQ(stored(), "Кисти,2|Клей,1");
    click(&fKatTov, "Button4");
    EXPECT_EQ(stored(), "Клей,1");
    EXPECT_EQ(ui.lines().join('\n').toStdString(),
              "Удаление|Удалить текущую запись?|none|YesNo\nУдаление|Удалить текущую запись?|none|YesNo");
}

TEST_F(CategoriesTest, ATitleClickDoesNotOrderTheCategories)
{
    showActive(&fKatTov);
    clickTitle(child<DBGrid>(&fKatTov, "DBGrid1"), 1);
    EXPECT_EQ(fmDM->AdoKatTov->indexFieldNames().toStdString(), "");
}

TEST_F(CategoriesTest, ВыйтиHidesTheWindow)
{
    // Shown first, or the check for a hidden window would pass whatever the menu item did.
    showActive(&fKatTov);
    child<QAction>(&fKatTov, "N1")->trigger();
    EXPECT_FALSE(fKatTov.isVisible());
}

}
