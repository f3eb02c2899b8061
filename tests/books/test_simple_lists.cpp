/*
 * Runs the same checks of looks, opening and sorting over a table of list windows, then tests the
 * Enter and Escape keys on two of them. Each table row carries a factory for its window and a
 * function that finds its dataset. The fixture builds the window from that row, and the tests
 * compare the window and dataset with the strings stored there.
 */
#include "BooksFixture.h"

#include "DBNavigator.h"
#include "FormLikvid.h"
#include "Otdel.h"
#include "VidTov.h"

#include <QToolButton>
#include <functional>
#include <memory>

namespace {

struct ListCase {
    const char* name;
    std::function<std::unique_ptr<LongLivedScreen>()> create;
    // A function, not a pointer to the dataset: the table is built before main runs, while fmDM is
    // read only when a test calls this.
    Dataset* (*dataset)();
    const char* caption;
    QSize clientSize; // the outer size less the window frame
    const char* columns;
    const char* focus;
    // Empty means the click must leave indexFieldNames empty, as for fVidTov.
    const char* sortedBy; // after a click on the name's title
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

template <class Screen> std::function<std::unique_ptr<LongLivedScreen>()> screen()
{
    return [] { return std::make_unique<Screen>(); };
}

const ListCase lists[] = {
    {"fVidTov", screen<TfVidTov>(), [] { return fmDM->AdoVidTov; }, "Виды товаров", {408, 254},
     "«Наименование вида товара»:186:left:bold centred", "BitBtn1", ""},
    {"fOtdel", screen<TfOtdel>(), [] { return fmDM->AdoOtdel; }, "Отделы", {362, 261},
     "«Наименование отдела»:147:left:bold centred", "DBGrid1", "Naimenovanie_otdela"},
    {"fFormLikvid", screen<TfFormLikvid>(), [] { return fmDM->AdoFormLikvid; }, "Формы ликвидации", {505, 187},
     "«Наименование формы ликвидации»:229:left:bold centred", "DBGrid1", "Naimen_formi_likvid"},
};

class SimpleListTest : public BooksTest, public ::testing::WithParamInterface<ListCase> {
protected:
    // BooksTest is constructed before this member and destroyed after it, so the window lives
    // wholly within the fixture's setup.
    SimpleListTest() : window(GetParam().create()) {}

    Dataset& dataset() { return *GetParam().dataset(); }

    std::unique_ptr<LongLivedScreen> window;
};

TEST_P(SimpleListTest, LooksAsDesigned)
{
    const ListCase& c = GetParam();
    EXPECT_EQ(window->objectName().toStdString(), c.name);
    EXPECT_EQ(window->windowTitle().toStdString(), c.caption);
    EXPECT_EQ(window->size(), c.clientSize);
    EXPECT_EQ(columnsOf(child<DBGrid>(window.get(), "DBGrid1")), c.columns);
    // QWidget::focusWidget remembers the child chosen for focus, so the window need not be shown
    // or active here.
    EXPECT_EQ(window->focusWidget()->objectName().toStdString(), c.focus);

    auto* navigator = child<DBNavigator>(window.get(), "DBNavigator1");
    int shown = 0;
    // isVisibleTo tells whether a button would show along with the navigator; isVisible would be
    // false for them all while the window is hidden.
    for (int b = 0; b < DBNavigator::buttonCount; ++b)
        shown += navigator->button(DBNavigator::Button(b))->isVisibleTo(navigator);
    EXPECT_EQ(shown, 10);
    EXPECT_EQ(navigator->size(), QSize(240, 25));
    EXPECT_EQ(child<QPushButton>(window.get(), "BitBtn1")->text().toStdString(), "Выйти");
}

TEST_P(SimpleListTest, OpensItsDatasetWhenShownAndHidesOnВыйти)
{
    // Closed beforehand, so that finding it active inside the hook proves that showing the window
    // opened it.
    dataset().close();
    ui.onModal = [&](QDialog* shown) {
        EXPECT_TRUE(dataset().active());
        click(shown, "BitBtn1");
    };
    EXPECT_EQ(Ui::current().showModal(window.get()), QDialog::Rejected);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ui.texts(), "");
}

TEST_P(SimpleListTest, OrdersByTheClickedTitleOnlyWhereTheListSortsItsRows)
{
    showActive(window.get());
    clickTitle(child<DBGrid>(window.get(), "DBGrid1"), 1);
    EXPECT_EQ(dataset().indexFieldNames().toStdString(), GetParam().sortedBy);
}

INSTANTIATE_TEST_SUITE_P(Lists, SimpleListTest, ::testing::ValuesIn(lists),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BooksTest, EnterRightAfterOpeningTheKindsOfGoodsClosesThem)
{
    TfVidTov fVidTov;
    showActive(&fVidTov);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(fVidTov.isVisible());
}

TEST_F(BooksTest, EnterInTheGridPressesNoButton)
{
    TfOtdel fOtdel;
    showActive(&fOtdel);
    // Stops here if the focus is elsewhere, since the key press would then say nothing about the
    // grid.
    ASSERT_EQ(QApplication::focusWidget()->objectName().toStdString(), "DBGrid1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(fOtdel.isVisible());
}

TEST_F(BooksTest, EscapeDoesNotCloseAList)
{
    TfOtdel fOtdel;
    showActive(&fOtdel);
    // A plain QDialog rejects itself on Escape, so this holds only while the list keeps that
    // default from acting.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(fOtdel.isVisible());
}

}
