/*
 * Checks the claims window TfPretenz: its layout, how a claim is entered and stored, how the
 * client lookup reacts to typing, and what happens to a pending claim on closing and cancelling.
 * BitBtn1 begins a claim in AdoPretenz and swaps the button for the entry controls; saving or
 * cancelling swaps them back. Tests compare the stored rows from claims(), the visible controls
 * from entryShown() and the messages. Claims are first ordered by client, and by claim number once
 * a new one has been entered.
 */
#include "ActsFixture.h"

#include "DBEdit.h"
#include "DateTimePicker.h"
#include "Panel.h"
#include "Pretenz.h"

#include <QLabel>

namespace {

// Also the base of TypingTheClient, so its constructor must leave the window open with no claim
// begun.
class ClaimsTest : public ActsTest {
protected:
    ClaimsTest()
    {
        // Fixes the date of new claims at 42870, whatever the day of the run.
        startPickersAt(&fPretenz, QDate(2017, 5, 15));
        showActive(&fPretenz);
    }

    // Rows hold number, date, client code and text, so a claim of Петров Олег shows 2 where the
    // grid shows his name.
    std::string claims() const
    {
        return stored("Pretenziya", {"Nom_Pritenziya", "Data_pretenz", "Kod_Pokupatel", "Soderzanie_pretenz"});
    }
    // Gives one sign per control, the button first: "+------" when no claim is being entered,
    // "-++++++" while one is. isVisible() also needs the window itself to be shown, so after
    // hide() every sign would be '-'.
    std::string entryShown() const
    {
        std::string shown;
        for (const QWidget* control : std::initializer_list<const QWidget*>{
                 fPretenz.BitBtn1, fPretenz.Label1, fPretenz.DateTimePicker1, fPretenz.Label2,
                 fPretenz.DBLookupComboBox1, fPretenz.Label3, fPretenz.DBEdit1})
            shown += control->isVisible() ? '+' : '-';
        return shown;
    }

    // Destroyed before the ActsTest part, so the window goes before the data it shows.
    TfPretenz fPretenz;
};

// 42858 and 42859 are 3 and 4 May 2017 on the shop's date scale, 42870 is 15 May.
const std::string claimsAtStart = "1,42858,2,Сломана ручка|2,42859,1,Не клеит";

TEST_F(ClaimsTest, LooksAsDesigned)
{
    EXPECT_EQ("Претензии", fPretenz.windowTitle().toStdString());
    EXPECT_EQ(QSize(857, 358), fPretenz.size());
    EXPECT_EQ(169, fPretenz.Panel1->height());
    EXPECT_EQ(QSize(153, 57), fPretenz.BitBtn1->size());
    EXPECT_EQ("Новая претензия", fPretenz.BitBtn1->text().toStdString());
    EXPECT_EQ(281, fPretenz.DBEdit1->width());
    EXPECT_EQ(80, fPretenz.DBEdit1->characterLimit());
    EXPECT_EQ("15.05.2017", fPretenz.DateTimePicker1->text().toStdString());
    EXPECT_EQ("+------", entryShown());
    EXPECT_EQ("«Номер претензии»:default:right:bold centred\n"
              "«Дата»:default:left:bold centred\n"
              "«Содержание»:379:left:bold centred\n"
              "«Покупатель»:default:left:bold centred",
              columnsOf(fPretenz.DBGrid1));
    EXPECT_EQ("N1 «Сохранить»* | N2 «Отменить»* | N3 «Закрыть»*", menuLine(fPretenz.MainMenu1));
}

// Covers the length limit, the change of order and the place of the new row in one run. The first
// grid check starts with claim 2 because its client has code 1.
TEST_F(ClaimsTest, RecordsAClaimInClaimNumberOrderWithAtMostEightyCharacters)
{
    EXPECT_EQ("2|04.05.2017|Не клеит|Иванова Анна\n"
              "1|03.05.2017|Сломана ручка|Петров Олег",
              shown(fPretenz.DBGrid1))
        << "in the data module's order, by client";
    click(&fPretenz, "BitBtn1");
    EXPECT_EQ("-++++++", entryShown());
    EXPECT_EQ("DateTimePicker1,DBLookupComboBox1,DBEdit1,DBGrid1", tabOrder(fPretenz.DateTimePicker1, 4));
    chooseByTyping(fPretenz.DBLookupComboBox1, QStringLiteral("Пет"));
    // 79 letters and two more make 81 characters; the limit of 80 keeps "ъ" and drops "ы". It
    // counts characters, not bytes, as each of these letters takes two bytes in UTF-8.
    typeInto(fPretenz.DBEdit1, QString(79, QChar(u'ш')) + QStringLiteral("ъы"));
    clickMenu(&fPretenz, QStringLiteral("Сохранить"));

    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(claimsAtStart + "|3,42870,2," + QString(79, QChar(u'ш')).toStdString() + "ъ", claims());
    EXPECT_EQ("+------", entryShown());
    EXPECT_EQ("Nom_Pritenziya", fmDM->AdoPretenz->indexFieldNames().toStdString());
    EXPECT_EQ("1|03.05.2017|Сломана ручка|Петров Олег\n"
              "2|04.05.2017|Не клеит|Иванова Анна\n"
              "3|15.05.2017|" + QString(79, QChar(u'ш')).toStdString() + "ъ|Петров Олег",
              shown(fPretenz.DBGrid1))
        << "ordered by claim number, the new claim in its place once stored";

    // A second claim, entered with the order by number already in force, shows that the new row
    // lands at the end and becomes the current one.
    click(&fPretenz, "BitBtn1");
    chooseByTyping(fPretenz.DBLookupComboBox1, QStringLiteral("Ива"));
    typeInto(fPretenz.DBEdit1, QStringLiteral("Скол"));
    clickMenu(&fPretenz, QStringLiteral("Сохранить"));
    EXPECT_EQ("1\n2\n3\n4", rowsOf(*fmDM->AdoPretenz, {"Nom_Pritenziya"}).toStdString());
    EXPECT_EQ("4", fmDM->AdoPretenz->fieldByName("Nom_Pritenziya").asString().toStdString()) << "the new claim current";
}

// The client of a new claim typed into its lookup by any part of the name, then the claim saved: what the file holds.
struct ClientTyping {
    // The suffix of the test name, so letters only.
    const char* name;
    const char* typed;     // into the client lookup, after "Петров Олег" was chosen when `first` says so
    // Pressed after the typed text; when empty, the lookup is left by moving the focus, with no
    // key to confirm or drop the typing.
    std::vector<Qt::Key> keys;
    // Whether Петров Олег is chosen beforehand, so that there is a client to keep or replace.
    bool first;
    // The client's code as text: "1" is Иванова Анна, "2" is Петров Олег.
    const char* client;    // stored with the claim
};

class TypingTheClient : public ClaimsTest, public ::testing::WithParamInterface<ClientTyping> {};

// Only Return on a match changes the client; Escape, leaving the lookup or a text with no match
// keeps the earlier one. The shown name and the stored code are both checked, so that they cannot
// drift apart.
TEST_P(TypingTheClient, ChoosesByAnyPartOfTheNameAndKeepsTheClientWhenNothingIsChosen)
{
    const ClientTyping& c = GetParam();
    click(&fPretenz, "BitBtn1");
    if (c.first)
        chooseByTyping(fPretenz.DBLookupComboBox1, QStringLiteral("Петров"));
    // The text is typed key by key here instead of through chooseByTyping(), so that each case
    // decides by its own keys how the typing ends.
    fPretenz.DBLookupComboBox1->setFocus(Qt::TabFocusReason);
    typeKeys(QString::fromUtf8(c.typed));
    for (Qt::Key key : c.keys)
        pressKey(key);
    typeInto(fPretenz.DBEdit1, QStringLiteral("Скол")); // leaves the lookup
    // Read before the save, while the claim is still being entered, because saving hides the
    // lookup again.
    const std::string shown = fPretenz.DBLookupComboBox1->currentText().toStdString();
    clickMenu(&fPretenz, QStringLiteral("Сохранить"));
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(claimsAtStart + "|3,42870," + c.client + ",Скол", claims());
    EXPECT_EQ(std::string(c.client) == "1" ? "Иванова Анна" : "Петров Олег", shown) << "what the lookup showed";
}

// "ов" occurs in both Иванова and Петров, so Down is needed to reach the second. "олег" and "АННА"
// show that case does not matter, and "Сидоров" is no client, so Return has nothing to choose.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypingTheClient,
    testing::Values(ClientTyping{"FirstNameInSmallLetters", "олег", {Qt::Key_Return}, false, "2"},
                    ClientTyping{"NameInCapitals", "АННА", {Qt::Key_Return}, false, "1"},
                    ClientTyping{"SecondOfTwoHoldingIt", "ов", {Qt::Key_Down, Qt::Key_Return}, false, "2"},
                    ClientTyping{"AnotherChosenOverTheFirst", "ива", {Qt::Key_Return}, true, "1"},
                    ClientTyping{"EscapeKeepsTheFirst", "ива", {Qt::Key_Escape}, true, "2"},
                    ClientTyping{"LeavingKeepsTheFirst", "ива", {}, true, "2"},
                    ClientTyping{"NoMatchKeepsTheFirst", "Сидоров", {Qt::Key_Return}, true, "2"}),
    [](const testing::TestParamInfo<ClientTyping>& info) { return std::string(info.param.name); });

// A pending claim outlasts a refused close and a hidden window; cancelling then takes AdoPretenz
// out of Insert, so the save that follows has no row to store and is answered with a message.
TEST_F(ClaimsTest, ClosingWhileEnteringKeepsTheClaimPendingAndCancelLeavesNothingToSave)
{
    click(&fPretenz, "BitBtn1");
    typeInto(fPretenz.DBEdit1, QStringLiteral("Трещина"));
    ui.answers = {Ui::Answer::Cancel};
    clickMenu(&fPretenz, QStringLiteral("Закрыть"));
    EXPECT_EQ("Сохранить изменения?", ui.texts());
    EXPECT_TRUE(fPretenz.isVisible()) << "Отмена stays";
    // The window is hidden directly because the answer Отмена kept it open.
    fPretenz.hide();
    showActive(&fPretenz);
    EXPECT_EQ("-++++++", entryShown());
    EXPECT_EQ("Трещина", fPretenz.DBEdit1->shownText().toStdString());
    EXPECT_EQ(Dataset::State::Insert, fmDM->AdoPretenz->state());

    // Clears the closing question, so that the last message check sees only the refused save.
    ui.messages.clear();
    clickMenu(&fPretenz, QStringLiteral("Отменить"));
    EXPECT_EQ("+------", entryShown()) << "cancel goes back to the start";
    clickMenu(&fPretenz, QStringLiteral("Сохранить"));
    EXPECT_EQ("AdoPretenz: Dataset not in edit or insert mode.", ui.texts());
    EXPECT_EQ(claimsAtStart, claims());
}

// The grid's client column shows a name that is not stored with the claim. The refused click must
// leave the opening order by Kod_Pokupatel unchanged.
TEST_F(ClaimsTest, TheClientColumnCannotOrderTheClaims)
{
    clickTitle(fPretenz.DBGrid1, columnOf(fPretenz.DBGrid1, QStringLiteral("Pokupatel")));
    EXPECT_EQ("AdoPretenz: Field 'Pokupatel' is not stored in the table and cannot order the rows.", ui.texts());
    EXPECT_EQ("Kod_Pokupatel", fmDM->AdoPretenz->indexFieldNames().toStdString());
}

}
