/*
 * Checks which DBNavigator buttons are enabled in which dataset state, and that clicking them runs
 * the matching operation on the dataset and the store. The fixture binds a navigator to AdoOtdel;
 * the tests then change the dataset directly, or click buttons, and compare the enabled buttons,
 * current row, state and stored names. Settling between steps matters, because the buttons follow
 * the dataset with a delay.
 */
#include "WidgetFixture.h"

#include "DBNavigator.h"

#include <QTest>
#include <QToolButton>

namespace {

using B = DBNavigator::Button;

class DBNavigatorTest : public WidgetTest {
protected:
    DBNavigatorTest()
    {
        navigator.setDataSource(dm->dsOtdel);
        navigator.show();
        settle();
    }

    // The enabled buttons, in order, by their first letters: F P N L I D E Po C R.
    std::string enabled()
    {
        // Indexed by the button's number, so the order and count must match DBNavigator::Button
        // and buttonCount.
        static const char* const names[] = {"F", "P", "N", "L", "I", "D", "E", "Po", "C", "R"};
        navigator.flush();
        QStringList on;
        for (int b = 0; b < DBNavigator::buttonCount; ++b)
            if (navigator.button(B(b))->isEnabled())
                on << names[b];
        return on.join(' ').toStdString();
    }

    void click(B button)
    {
        // Settled first so that the button is enabled or disabled for the present state: Qt
        // ignores a click on a disabled button, and the test would then fail for the wrong reason.
        settle();
        QTest::mouseClick(navigator.button(button), Qt::LeftButton);
        settle();
    }

    DBNavigator navigator;
};

TEST_F(DBNavigatorTest, EnablesWhatApplies)
{
    Dataset& d = *dm->AdoOtdel;
    struct Case {
        const char* name;
        std::function<void()> reach;
        const char* enabled;
    };
    // The cases build on one another and must stay in this order: editing starts on the last row,
    // and the closed dataset is opened again before being emptied. Editing replaces E by Po and C,
    // while the movement buttons keep following the row: F and P on the last, N and L on the
    // first. An empty dataset keeps I, E and R.
    const Case cases[] = {
        {"first row", [&] { d.first(); }, "N L I D E R"},
        {"middle row", [&] { d.moveTo(1); }, "F P N L I D E R"},
        {"last row", [&] { d.last(); }, "F P I D E R"},
        {"editing", [&] { d.edit(); }, "F P I D Po C R"},
        {"inserting at the top", [&] { d.first(); d.insert(); }, "N L I D Po C R"},
        {"closed", [&] { d.close(); }, ""},
        {"empty", [&] {
             d.setActive(true);
             while (d.recordCount() > 0)
                 d.remove();
         }, "I E R"},
    };
    for (const Case& c : cases) {
        c.reach();
        settle();
        EXPECT_EQ(c.enabled, enabled()) << c.name;
    }
}

TEST_F(DBNavigatorTest, ARowThatRanPastTheEndAndWasReorderedToTheTopCanMoveOn)
{
    Dataset& d = *dm->AdoOtdel;
    add("Otdel", {"Naimenovanie_otdela"}, {T("Бумага")});
    d.refresh();
    d.last();
    // Stepping past the last row leaves the dataset at its end with row 3 still current. Sorted by
    // name, "Бумага" becomes row 0, so the end condition must be forgotten, or Next and Last would
    // stay disabled on the top row.
    d.next();
    settle();
    EXPECT_EQ("F P I D E R", enabled());
    d.setIndexFieldNames("Naimenovanie_otdela");
    settle();
    EXPECT_EQ(0, d.currentRow());
    EXPECT_EQ("N L I D E R", enabled());
}

TEST_F(DBNavigatorTest, ButtonsRunTheirOperations)
{
    Dataset& d = *dm->AdoOtdel;
    click(B::Last);
    EXPECT_EQ(2, d.currentRow());
    click(B::Prior);
    EXPECT_EQ(1, d.currentRow());
    click(B::Edit);
    EXPECT_EQ(Dataset::State::Edit, d.state());
    d.fieldByName("Naimenovanie_otdela").setAsString("Лаки");
    click(B::Post);
    EXPECT_EQ("Обои|Лаки|Плитка", stored("Otdel", "Naimenovanie_otdela"));
    click(B::Insert);
    EXPECT_EQ(Dataset::State::Insert, d.state());
    click(B::Cancel);
    EXPECT_EQ(3, d.recordCount());
    click(B::First);
    EXPECT_EQ(0, d.currentRow());
    click(B::Next);
    EXPECT_EQ(1, d.currentRow());

    // The first Delete is declined and the second confirmed, so both ask but one removes a row.
    ui.answers = {Ui::Answer::Cancel, Ui::Answer::Ok};
    click(B::Delete);
    EXPECT_EQ("Обои|Лаки|Плитка", stored("Otdel", "Naimenovanie_otdela"));
    click(B::Delete);
    EXPECT_EQ("Обои|Плитка", stored("Otdel", "Naimenovanie_otdela"));
    EXPECT_EQ(QStringList(2, applicationTitle() + "|Delete record?|question|OkCancel"), ui.lines());

    // Added behind the dataset's back: it holds two rows after the delete and counts three once
    // Refresh has read the store again.
    add("Otdel", {"Naimenovanie_otdela"}, {T("Сад")});
    click(B::Refresh);
    EXPECT_EQ(3, d.recordCount());
}

TEST_F(DBNavigatorTest, ShowsTheButtonsAScreenAsksFor)
{
    navigator.setVisibleButtons({B::First, B::Prior, B::Next, B::Last});
    QStringList shown;
    // isHidden() tells whether the button itself was hidden, whereas isVisible() would also depend
    // on its parents being shown.
    for (int b = 0; b < DBNavigator::buttonCount; ++b)
        if (!navigator.button(B(b))->isHidden())
            shown << navigator.button(B(b))->toolTip();
    EXPECT_EQ("First record,Prior record,Next record,Last record", shown.join(',').toStdString());
}

TEST_F(DBNavigatorTest, AFailingOperationIsReported)
{
    navigator.setDataSource(dm->dsPrihod);
    dm->AdoPrihod->edit();
    // One character over the limit of 100. The dataset takes the text and refuses it at the post,
    // so the error comes from the button click, and the row stays in Edit for the user to correct.
    dm->AdoPrihod->fieldByName("Perechen_naimen_tovara").setAsString(QString(101, 'x'));
    click(B::Post);
    EXPECT_EQ(applicationTitle() + "|AdoPrihod: Field 'Perechen_naimen_tovara' holds at most 100 characters; the "
                                   "text has 101.|error|Ok",
              ui.lines().join('\n'));
    EXPECT_EQ(Dataset::State::Edit, dm->AdoPrihod->state());
}

}
