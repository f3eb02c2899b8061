/*
 * Works the client window and its add and change dialogs, checking two views of the result:
 * stored() reads the table's rows, while order() and the balances read the live dataset behind the
 * grid. A dialog is worked by the callback in ui.onModal, which has to be set before the button
 * that opens the dialog is clicked. Messages gather in ui.texts(), so a test expects either none
 * or the exact text of each. The three clients from the fixture are the common starting point.
 */
#include "BooksFixture.h"

#include "DateTimePicker.h"
#include "DobKl.h"
#include "KlBaza.h"
#include "RedKl.h"

#include <QLineEdit>

namespace {

// Columns of the table itself; the bonus balance, which the grid also shows, is not among them.
const QStringList client{"FIO", "Birthday", "Adress", "Telephone", "Nom_disk_karti", "Kolichestvo_bonusov", "Procent"};
// Birthdays are stored as day numbers counted from 30 December 1899, so 1 March 1980 is 29281 and
// 20 November 1975 is 27718. A column that was never filled reads as NULL.
const std::string storedAtStart = "Иванова Анна,29281,Ленина 5,55-12-01,1001,40,5|"
                                  "Петров Олег,NULL,NULL,NULL,NULL,NULL,NULL|"
                                  "Борисов Иван,27718,Мира 1,55-40-07,1002,0,3";

class ClientsTest : public BooksTest {
protected:
    std::string stored() const { return WidgetTest::stored("Klientskaya_baza", client); }
    // Names in the dataset's current order, which sorting changes; stored() would not serve to
    // check a sort.
    std::string order() { return rowsOf(*fmDM->AdoKlBaza, {"FIO"}).replace('\n', ',').toStdString(); }

    // Types each text into the edit of that name.
    static void fill(QDialog* dialog, std::initializer_list<std::pair<const char*, const char*>> texts)
    {
        for (const auto& [edit, text] : texts)
            typeText(child<QLineEdit>(dialog, edit), QString::fromUtf8(text));
    }

    TfKlBaza fKlBaza;
};

TEST_F(ClientsTest, LooksAsDesigned)
{
    EXPECT_EQ(fKlBaza.windowTitle().toStdString(), "Клиентская база");
    EXPECT_EQ(fKlBaza.size(), QSize(1119, 283));
    EXPECT_EQ(fKlBaza.pos(), QPoint(185, 179));
    EXPECT_EQ(columnsOf(child<DBGrid>(&fKlBaza, "DBGrid1")),
              "«ФИО»:220:left:bold centred\n"
              "«Дата рождения»:default:right:bold centred\n"
              "«Адрес»:227:right:bold centred\n"
              "«Телефон»:123:right:bold centred\n"
              "«Номер дисконтной карты»:default:right:bold centred\n"
              "«Количество бонусов»:default:right:bold centred\n"
              "«Баланс бонусов»:default:right:bold centred\n"
              "«Процент»:82:right:bold centred");
    showActive(&fKlBaza);
    EXPECT_EQ(tabOrder(QApplication::focusWidget()), "DBGrid1,BitBtn1,BitBtn2,BitBtn4,BitBtn5,BitBtn6");
}

TEST_F(ClientsTest, EnterInTheGridOpensNoDialog)
{
    showActive(&fKlBaza);
    // The key goes to whatever has the focus, so the test stops here if that is not the grid.
    ASSERT_EQ(QApplication::focusWidget()->objectName().toStdString(), "DBGrid1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ClientsTest, AddsAClientWithTheDesignBirthday)
{
    ui.onModal = [&](QDialog* dialog) {
        expectDialogAsDesigned(dialog, fDobKl, "Добавление записи", QSize(421, 367));
        EXPECT_EQ(tabOrder(QApplication::focusWidget()), "Edit1,Edit3,Edit4,Edit5,DateTimePicker1,Edit2,Edit6,Button1,Button2");
        // The blank before the 7 in Edit6 is deliberate input: it is accepted and the percent is
        // stored as 7.
        fill(dialog, {{"Edit1", "Сидорова Мария"}, {"Edit3", "Садовая"}, {"Edit4", "55-77-10"}, {"Edit5", "1003"},
                      {"Edit2", "0"}, {"Edit6", " 7"}});
        click(dialog, "Button1");
    };
    click(&fKlBaza, "BitBtn1");
    EXPECT_EQ(fDobKl, nullptr);
    // The date picker was left at today.
    EXPECT_EQ(stored(), storedAtStart + "|Сидорова Мария," + storedToday() + ",Садовая,55-77-10,1003,0,7");
    EXPECT_EQ(ui.texts(), "");
}

TEST_F(ClientsTest, ANumberLeftEmptyOrNotWholeAddsNothing)
{
    struct Case {
        const char* card;
        const char* percent;
        const char* message;
    };
    // One case fails on the card number, the other on the percent after a valid card and count.
    // The message puts doubled quotes around the text, so an empty edit gives four quotes in a
    // row.
    for (const Case& c : {Case{"", "5", "'''' is not a valid integer value."},
                          Case{"1003", "5%", "''5%'' is not a valid integer value."}}) {
        // Both cases share one ui, so the first message would otherwise show up in the second
        // comparison.
        ui.messages.clear();
        ui.onModal = [&](QDialog* dialog) {
            fill(dialog, {{"Edit1", "Сидорова Мария"}, {"Edit5", c.card}, {"Edit2", "0"}, {"Edit6", c.percent}});
            click(dialog, "Button1");
        };
        click(&fKlBaza, "BitBtn1");
        EXPECT_EQ(ui.texts(), c.message);
        EXPECT_EQ(stored(), storedAtStart);
        // Back in Browse with three records: the refused client leaves no half-entered row in the
        // dataset either.
        EXPECT_EQ(fmDM->AdoKlBaza->state(), Dataset::State::Browse);
        EXPECT_EQ(fmDM->AdoKlBaza->recordCount(), 3);
    }
}

TEST_F(ClientsTest, ChangeWritesBackWhatItShows)
{
    ui.onModal = [&](QDialog* dialog) {
        expectDialogAsDesigned(dialog, fRedKl, "Редактирвоание записи", QSize(450, 375));
        EXPECT_EQ(tabOrder(QApplication::focusWidget()), "Edit1,Edit3,Edit4,Edit5,DateTimePicker1,Edit2,Edit6,Button1,Button2");
        EXPECT_EQ(child<DateTimePicker>(dialog, "DateTimePicker1")->text().toStdString(), "01.03.1980");
        EXPECT_EQ(child<QLineEdit>(dialog, "Edit2")->text().toStdString(), "40");
        // typeText adds to what the edit holds: "Ленина 5" becomes "Ленина 5, кв. 12". The other
        // columns must come back unchanged.
        typeText(child<QLineEdit>(dialog, "Edit3"), QStringLiteral(", кв. 12"));
        click(dialog, "Button1");
    };
    click(&fKlBaza, "BitBtn2");
    EXPECT_EQ(stored(), "Иванова Анна,29281,Ленина 5, кв. 12,55-12-01,1001,40,5|"
                        "Петров Олег,NULL,NULL,NULL,NULL,NULL,NULL|"
                        "Борисов Иван,27718,Мира 1,55-40-07,1002,0,3");
    EXPECT_EQ(ui.texts(), "");
}

TEST_F(ClientsTest, AClientWithoutABirthdayOpensAnAlmostEmptyChangeDialog)
{
    fmDM->AdoKlBaza->moveTo(1); // Петров Олег, only a name
    ui.onModal = [&](QDialog* dialog) {
        // The warning is already there before the dialog is worked. It does not stop the dialog
        // from opening, with the name filled in and the picker at today.
        EXPECT_EQ(ui.texts(), "You must be in ShowCheckbox mode to set to this date.");
        EXPECT_EQ(child<QLineEdit>(dialog, "Edit1")->text().toStdString(), "Петров Олег");
        EXPECT_EQ(child<DateTimePicker>(dialog, "DateTimePicker1")->text().toStdString(), shownToday());
        for (const char* edit : {"Edit3", "Edit4", "Edit5", "Edit2", "Edit6"})
            EXPECT_TRUE(child<QLineEdit>(dialog, edit)->text().isEmpty()) << edit;
        EXPECT_TRUE(dialog->isVisible());
        // Card, count and percent are all empty, yet just one number message follows: the first
        // failure ends the attempt before anything is written.
        click(dialog, "Button1");
    };
    click(&fKlBaza, "BitBtn2");
    // "Ок" with the numbers empty changes nothing.
    EXPECT_EQ(ui.texts(), "You must be in ShowCheckbox mode to set to this date.\n"
                          "'''' is not a valid integer value.");
    EXPECT_EQ(stored(), storedAtStart);
}

TEST_F(ClientsTest, CancellingEitherDialogWritesNothing)
{
    for (const char* button : {"BitBtn1", "BitBtn2"}) {
        ui.onModal = [&](QDialog* dialog) {
            // The three numbers are valid, so a refused number cannot be the reason that nothing
            // is written.
            fill(dialog, {{"Edit1", "Сидорова"}, {"Edit5", "1"}, {"Edit2", "2"}, {"Edit6", "3"}});
            click(dialog, "Button2");
        };
        click(&fKlBaza, button);
        EXPECT_EQ(stored(), storedAtStart) << button;
        EXPECT_EQ(fmDM->AdoKlBaza->state(), Dataset::State::Browse) << button;
    }
}

TEST_F(ClientsTest, TheSortButtonAndTheNameTitleGiveTheSameOrder)
{
    showActive(&fKlBaza);
    auto* grid = child<DBGrid>(&fKlBaza, "DBGrid1");
    // By percent the client without one comes first, then 3, then 5. This differs from the name
    // order, so the button's effect can be seen.
    clickTitle(grid, columnOf(grid, "Procent"));
    EXPECT_EQ(order(), "Петров Олег,Борисов Иван,Иванова Анна");
    click(&fKlBaza, "BitBtn6");
    EXPECT_EQ(order(), "Борисов Иван,Иванова Анна,Петров Олег");
    // Sorted by percent again, so that the click on the name title has an order to change.
    clickTitle(grid, columnOf(grid, "Procent"));
    clickTitle(grid, 1); // ФИО
    EXPECT_EQ(order(), "Борисов Иван,Иванова Анна,Петров Олег");
}

TEST_F(ClientsTest, DeletesOnlyWhenTheQuestionIsAnsweredYes)
{
    // The first click is answered No and keeps all three clients; the second is answered Yes and
    // deletes the first, current one.
    ui.answers = {Ui::Answer::No, Ui::Answer::Yes};
    click(&fKlBaza, "BitBtn4");
    EXPECT_EQ(order(), "Иванова Анна,Петров Олег,Борисов Иван");
    click(&fKlBaza, "BitBtn4");
    EXPECT_EQ(order(), "Петров Олег,Борисов Иван");
}

// The balance beside the typed count: typed bonuses plus every accrual, following accruals made anywhere.
TEST_F(ClientsTest, TheBonusBalanceAddsTheAccrualsToTheTypedCount)
{
    showActive(&fKlBaza);
    const auto balances = [this] {
        settle();
        return rowsOf(*fmDM->AdoKlBaza, {"FIO", "Kolichestvo_bonusov", "Balans_bonusov"}).replace('\n', ',').toStdString();
    };
    // An empty typed count stays empty in its own column but adds 0 to the balance.
    EXPECT_EQ(balances(), "Иванова Анна|40|40,Петров Олег||0,Борисов Иван|0|0");
    const auto accrue = [this](qint64 client, qint64 bonuses) {
        // The insert writes the row through the store; refreshRow then points the program's own
        // connection to the new key, and the balance has to follow from that without the client
        // list being reopened.
        const qint64 key = store->insert("Bonus", {"Nachisl_bonus", "Kod_Pokupatel"}, {I(bonuses), I(client)});
        fmDM->ADOConnection1->table("Bonus").refreshRow(key);
    };
    accrue(1, 7);
    accrue(2, 3);
    accrue(1, 5);
    // Client 1 has 40 + 7 + 5 = 52, client 2 has nothing typed + 3 = 3, and client 3, with no
    // accruals, stays at 0.
    EXPECT_EQ(balances(), "Иванова Анна|40|52,Петров Олег||3,Борисов Иван|0|0");
    EXPECT_EQ(stored(), storedAtStart) << "the typed counts stay as typed";
    EXPECT_NE(shown(child<DBGrid>(&fKlBaza, "DBGrid1")).find("|40|52|"), std::string::npos);
}

}
