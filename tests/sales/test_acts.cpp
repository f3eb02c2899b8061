/*
 * Drives the two act screens, TfLikvid and TfLikvidac, by mouse and keyboard and checks the stored
 * rows, the messages and the state of the fmDM datasets after each step. ActScreenTest runs every
 * one of its tests on both screens, with ScreenCase holding what differs between them. A line
 * belongs to the act current in AdoLikvid, so that act must be stored before a line can be added.
 * ActDocumentTest prints from the "Отчеты" menu and compares the texts of the finished document,
 * and the last test carries a claim from TfPretenz over to an act line.
 */
#include "ActsFixture.h"

#include "DBEdit.h"
#include "DateTimePicker.h"
#include "Likvid.h"
#include "Likvidac.h"
#include "Panel.h"
#include "Pretenz.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <memory>

namespace {

// One of the two act screens and what sets it apart.
struct ScreenCase {
    // Serves both as the expected object name and as the suffix of the test name, so it has to be
    // unique and hold only letters, digits or underscores.
    const char* name;
    // A factory rather than a ready screen: the cases are built before main() runs, when no
    // QApplication exists yet, and each test needs a fresh screen.
    std::function<std::unique_ptr<ActScreen>()> make;
    QSize size;
    const char* heading;
    const char* newCaption;
    const char* menu;
    const char* actColumns;
    const char* tabOrder;
    const char* panels; // the line panel's height or the act grid's, and the line grid's
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScreenCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

// The expected menus, columns and tab orders are compared as whole strings, so a changed separator
// or a trailing space, as in "Новый акт возврата ", fails the test.
const ScreenCase screens[] = {
    {"fLikvid", [] { return std::make_unique<TfLikvid>(); }, {698, 505}, "Акт списания от", "Новый акт списания",
     "N1 «Сохранить»* | N2 «Отменить»* | N4 «Претензии» | N5 «Формы ликвидации» | "
     "N6 «Отчеты» { N7 «Сформировать счет обмена» | N8 «Сформировать счет возврата» | N9 «Сформировать отказ» } | "
     "N3 «Выйти»*",
     "«Дата оформления акта»:default:left:bold centred\n"
     "«ФИО ответственного»:default:left:bold centred\n"
     "«Сумма оценки»:default:right:bold centred",
     "DBLookupComboBox2,DBEdit3,DBLookupComboBox3,DBLookupComboBox4,Button2,Button1,DBGrid2,BitBtn1,DBGrid1",
     "Panel3 250, DBGrid2 89"},
    {"fLikvidac", [] { return std::make_unique<TfLikvidac>(); }, {601, 572}, "Акт возврата от", "Новый акт возврата ",
     "N1 «Сохранить»* | N2 «Отменить»* | N5 «Формы ликвидации» | "
     "N4 «Отчеты» { N6 «Сформировать акт списания» | N7 «Сформировать акт возврата» } | N3 «Выйти»*",
     "«Дата оформления акта»:148:left:bold centred\n"
     "«ФИО ответственного»:default:left:bold centred\n"
     "«Сумма оценки»:default:right:bold centred",
     "DBLookupComboBox2,DBEdit3,Button2,Button1,DBGrid2,BitBtn1,DBGrid1",
     "DBGrid1 160, DBGrid2 123"},
};

// GoogleTest sets the parameter before it constructs the fixture, which is why the constructor may
// already call GetParam().
class ActScreenTest : public ActsTest, public testing::WithParamInterface<ScreenCase> {
protected:
    // The ActsTest part is constructed first, so its data is in place when the screen is made.
    ActScreenTest() : screen(GetParam().make())
    {
        // A fixed day keeps the stored dates independent of the day the tests run: 15 May 2017
        // comes back as 42870 in the rows of new acts.
        startPickersAt(screen.get(), QDate(2017, 5, 15));
        showActive(screen.get());
    }

    // The claim lookup exists on one of the screens only and the pointer is null on the other, so
    // this has to be asked before DBLookupComboBox3 or DBLookupComboBox4 is touched.
    bool withClaims() const { return screen->DBLookupComboBox3 != nullptr; }

    // Adds a line to the current act by mouse and keyboard: Клей обойный, 3, on the sales floor claim 2 of Иванова Анна.
    void typeLine()
    {
        // Button2 starts the line and Button1 stores it. When the current act is itself not
        // stored, the first click is already refused, so call this only with a stored act current.
        click(screen.get(), "Button2");
        chooseByTyping(screen->DBLookupComboBox2, QStringLiteral("Кл"));
        typeInto(screen->DBEdit3, QStringLiteral("3"));
        if (withClaims()) {
            chooseByTyping(screen->DBLookupComboBox3, QStringLiteral("2"));
            chooseByTyping(screen->DBLookupComboBox4, QStringLiteral("Ив"));
        }
        // Nothing is checked here; the calling test looks at ui.texts() and lines() to see whether
        // the line was accepted.
        click(screen.get(), "Button1");
    }

    // What the file holds of the line typeLine() adds, after its act number.
    std::string typedLine() const { return withClaims() ? "2,3,2,1" : "2,3,NULL,NULL"; }

    // As a member of the derived class it is destroyed before the ActsTest part, so the screen
    // goes before the data it was built on.
    std::unique_ptr<ActScreen> screen;
};

// Each row holds number, date, responsible person, sum and form of disposal. Sums are stored times
// 10000, so 1500000 is 150, and 42865 is 10 May 2017, five days before 42870.
const std::string actsAtStart = "1,42865,Сидоров,1500000,1|2,42867,Кузнецова,400000,2";
// Each row holds act, goods, quantity, claim and client: "1,1,2,1,2" is two of goods 1 on act 1
// for claim 1 of client 2. Act 2 has no lines, so a line added to it stands out.
const std::string linesAtStart = "1,1,2,1,2|1,2,1,NULL,NULL";

// The resting layout is checked first and the entry controls after the click on BitBtn1, because
// they are hidden until a new act is begun.
TEST_P(ActScreenTest, LooksAsDesigned)
{
    const ScreenCase& c = GetParam();
    EXPECT_EQ(c.name, screen->objectName().toStdString());
    EXPECT_EQ("Ликвидация брака", screen->windowTitle().toStdString());
    EXPECT_EQ(c.size, screen->size());
    EXPECT_EQ(129, screen->Panel1->height());
    EXPECT_EQ(QSize(145, 41), screen->BitBtn1->size());
    EXPECT_EQ(c.newCaption, screen->BitBtn1->text().toStdString());
    EXPECT_EQ(c.heading, screen->Label1->text().toStdString());
    EXPECT_EQ(c.menu, menuLine(screen->MainMenu1));
    EXPECT_EQ(c.actColumns, columnsOf(screen->DBGrid1));
    EXPECT_EQ("«Наименование товара»:default:left:bold centred\n"
              "«Количество ликвидации»:default:right:bold centred",
              columnsOf(screen->DBGrid2));
    // Panel3 is null on the screen without it, where the act grid's height is taken instead. For
    // TfLikvid the pieces join to "Panel3 250, DBGrid2 89".
    const std::string panels = screen->Panel3
                                   ? "Panel3 " + std::to_string(screen->Panel3->height())
                                   : "DBGrid1 " + std::to_string(screen->DBGrid1->height());
    EXPECT_EQ(c.panels, panels + ", DBGrid2 " + std::to_string(screen->DBGrid2->height()));
    EXPECT_EQ(17, screen->Label5->font().pixelSize());
    EXPECT_EQ(25, screen->DBEdit1->characterLimit());

    // The casts give the braced list one element type; pointers to different widget classes would
    // not let the loop deduce it.
    for (QWidget* hidden : {static_cast<QWidget*>(screen->Label1), static_cast<QWidget*>(screen->DateTimePicker1),
                            static_cast<QWidget*>(screen->DBEdit1), static_cast<QWidget*>(screen->DBLookupComboBox1)})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_EQ(c.tabOrder, tabOrder(screen->DBLookupComboBox2));
    // From here an act is pending, so checks of the resting state belong above this line.
    click(screen.get(), "BitBtn1");
    EXPECT_EQ("DateTimePicker1,DBEdit1,DBEdit2,DBLookupComboBox1,DBGrid1", tabOrder(screen->DateTimePicker1, 5));
    EXPECT_EQ("15.05.2017", screen->DateTimePicker1->text().toStdString());
}

// Row numbers in the grid start at 0, so row 1 is act 2. On the screen with claims the added row
// reads "2,2,3,2,1", on the other "2,2,3,NULL,NULL".
TEST_P(ActScreenTest, AddsALineToTheCurrentAct)
{
    clickCell(screen->DBGrid1, 1, QStringLiteral("FIO_otvetstv")); // Кузнецова's act, which has no lines yet
    typeLine();
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(linesAtStart + "|2," + typedLine(), lines());
    EXPECT_EQ("Клей обойный|3", shown(screen->DBGrid2));
    if (withClaims()) {
        EXPECT_EQ("Иванова Анна", screen->DBLookupComboBox4->currentText().toStdString());
    }
}

// A line needs the number of its act, and a pending act has none stored. The refusal must leave
// AdoLikvid in Insert with all three typed values and AdoSostLikvid in Browse, so that saving the
// act afterwards is enough to go on.
TEST_P(ActScreenTest, ALineOfAnActNotSavedYetIsRefusedAndTheActKeepsWhatWasTyped)
{
    click(screen.get(), "BitBtn1");
    typeInto(screen->DBEdit1, QStringLiteral("Орлова"));
    typeInto(screen->DBEdit2, QStringLiteral("12,5"));
    chooseByTyping(screen->DBLookupComboBox1, QStringLiteral("В"));
    click(screen.get(), "Button2");

    EXPECT_EQ("AdoSostLikvid: Cannot add a row while AdoLikvid has no stored current row.", ui.texts());
    EXPECT_EQ(Dataset::State::Insert, fmDM->AdoLikvid->state());
    EXPECT_EQ(Dataset::State::Browse, fmDM->AdoSostLikvid->state());
    EXPECT_TRUE(screen->DBEdit1->isVisible());
    EXPECT_EQ("Орлова", screen->DBEdit1->shownText().toStdString());
    EXPECT_EQ("12,5", screen->DBEdit2->shownText().toStdString());
    EXPECT_EQ("Возврат поставщику", screen->DBLookupComboBox1->currentText().toStdString());
    EXPECT_EQ(actsAtStart, acts());
    EXPECT_EQ(linesAtStart, lines());

    // Without this the refusal above would still be in ui.texts() and the check for no messages
    // below would fail.
    ui.messages.clear();
    clickMenu(screen.get(), QStringLiteral("Сохранить"));
    typeLine();
    EXPECT_EQ("", ui.texts());
    // "12,5" is stored as 125000, the date comes from the picker, and the closing 2 is "Возврат
    // поставщику", chosen by typing "В".
    EXPECT_EQ(actsAtStart + "|3,42870,Орлова,125000,2", acts());
    EXPECT_EQ(linesAtStart + "|3," + typedLine(), lines());
    EXPECT_FALSE(screen->DBEdit1->isVisible());
    EXPECT_TRUE(screen->BitBtn1->isVisible());
}

// The empty sum fails when its text is converted to a number, before anything is stored. The act
// stays in Insert with its controls visible, so the user can fill in the sum and save again.
TEST_P(ActScreenTest, AnActWithoutASumIsNotSavedAndStaysBeingEntered)
{
    click(screen.get(), "BitBtn1");
    typeInto(screen->DBEdit1, QStringLiteral("Орлова"));
    clickMenu(screen.get(), QStringLiteral("Сохранить"));
    EXPECT_EQ("'' is not a valid floating point value.", ui.texts());
    EXPECT_EQ(actsAtStart, acts());
    EXPECT_EQ(Dataset::State::Insert, fmDM->AdoLikvid->state());
    EXPECT_TRUE(screen->DBEdit2->isVisible());
    EXPECT_FALSE(screen->BitBtn1->isVisible());
}

// Starting an act on the screen with claims sets the order back to the act number, while the other
// screen keeps the order the user clicked. The title click first sets another order, so the
// difference shows.
TEST_P(ActScreenTest, ANewActIsOrderedByNumberOnlyOnTheSalesFloor)
{
    clickTitle(screen->DBGrid1, columnOf(screen->DBGrid1, QStringLiteral("FIO_otvetstv")));
    EXPECT_EQ("FIO_otvetstv", fmDM->AdoLikvid->indexFieldNames().toStdString());
    click(screen.get(), "BitBtn1");
    EXPECT_EQ(withClaims() ? "Nom_Akt_spisaniya" : "FIO_otvetstv", fmDM->AdoLikvid->indexFieldNames().toStdString());
}

// "Отменить" drops the act being entered, not a line: the act grid is back on the act that was current, and a line
// typed next is added to it.
TEST_P(ActScreenTest, CancelDropsTheActBeingEnteredAndLinesGoToTheCurrentActAgain)
{
    // Act 2 is chosen rather than the first, so that coming back to Кузнецова cannot be mistaken
    // for a jump to the top row.
    clickCell(screen->DBGrid1, 1, QStringLiteral("FIO_otvetstv"));
    click(screen.get(), "BitBtn1");
    typeInto(screen->DBEdit1, QStringLiteral("Орлова"));
    typeInto(screen->DBEdit2, QStringLiteral("12,5"));
    clickMenu(screen.get(), QStringLiteral("Отменить"));

    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(Dataset::State::Browse, fmDM->AdoLikvid->state());
    EXPECT_FALSE(screen->DBEdit1->isVisible());
    EXPECT_TRUE(screen->BitBtn1->isVisible());
    EXPECT_EQ("Кузнецова", fmDM->AdoLikvid->fieldByName(QStringLiteral("FIO_otvetstv")).asString().toStdString());
    // A stored line shows that the cancelled act left nothing behind that would still refuse
    // lines: the new row carries act number 2.
    typeLine();
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(actsAtStart, acts());
    EXPECT_EQ(linesAtStart + "|2," + typedLine(), lines());
}

// Closing with an act typed asks first; Отмена keeps the act as typed, and a close with nothing typed keeps it
// pending for the next opening.
TEST_P(ActScreenTest, KeepsAnActBeingEnteredWhenClosedAndOpenedAgain)
{
    click(screen.get(), "BitBtn1");
    typeInto(screen->DBEdit1, QStringLiteral("Орлова"));
    // The answer has to be set before the menu click, because the question is asked and answered
    // inside that click.
    ui.answers = {Ui::Answer::Cancel};
    clickMenu(screen.get(), QStringLiteral("Выйти"));
    EXPECT_EQ("Сохранить изменения?", ui.texts());
    EXPECT_TRUE(screen->isVisible());
    // hide() sends no close event, so the window goes away with the act still pending and the
    // reopening below can be checked.
    screen->hide();
    showActive(screen.get());
    EXPECT_TRUE(screen->DBEdit1->isVisible());
    EXPECT_FALSE(screen->BitBtn1->isVisible());
    EXPECT_EQ("Орлова", screen->DBEdit1->shownText().toStdString());
    EXPECT_EQ(Dataset::State::Insert, fmDM->AdoLikvid->state());
    EXPECT_EQ(actsAtStart, acts());
}

// The last argument names each run after its case, as in "fLikvid", instead of by its index.
INSTANTIATE_TEST_SUITE_P(Screens, ActScreenTest, testing::ValuesIn(screens),
                         [](const auto& info) { return std::string(info.param.name); });

// A document printed from an act screen's "Отчеты" menu and the rows it prints for the first act.
struct DocumentCase {
    // Used as the suffix of the test name, so it keeps to ASCII letters and underscores; failure
    // messages show templateName instead.
    const char* name;
    // True opens the document from TfLikvid, false from TfLikvidac.
    bool salesFloor;
    const char* item;
    const char* templateName;
    // The template objects whose texts are compared; their order here is the order of the columns
    // in rows.
    QStringList objects;
    // Printed rows are separated by a line break and the objects of a row by "|"; an object that
    // printed nothing leaves an empty place, as after the last "|" of the exchange bill.
    const char* rows;
};
void PrintTo(const DocumentCase& c, std::ostream* out) { *out << c.templateName; }

// The expected texts follow from the two lines of act 1. Its second line has no client, hence
// "2||150|Клей обойный|Сидоров", and 150 is the act's stored sum 1500000 divided by 10000.
const DocumentCase documents[] = {
    {"exchange_bill", true, "Сформировать счет обмена", "frSchetObmena", {"Memo6", "Memo7", "Memo9"},
     "Кисть малая|2|Петров Олег\nКлей обойный|1|"},
    {"return_bill", true, "Сформировать счет возврата", "frSchetVozvrata", {"SysMemo1", "Memo6", "Memo7", "Memo11", "Memo9"},
     "1|Петров Олег|150|Кисть малая|Сидоров\n2||150|Клей обойный|Сидоров"},
    {"refusal_letter", true, "Сформировать отказ", "frOtkaz", {"Memo3"},
     "Согласно закону РФ \"О защите прав потребителей\" мы вынуждены отказать вам в возврате денег."},
    {"write_off_act", false, "Сформировать акт списания", "frAktSpisaniya", {"SysMemo2", "Memo8", "Memo9", "Memo10"},
     "1|Кисть малая|2|150\n2|Клей обойный|1|150"},
    {"return_act", false, "Сформировать акт возврата", "frAktVozvrata", {"SysMemo2", "Memo4", "Memo9", "Memo10", "Memo11"},
     "1|Кисть малая|2|150|ООО Ромашка\n2|Клей обойный|1|150|ООО Ромашка"},
};

class ActDocumentTest : public ActsTest, public testing::WithParamInterface<DocumentCase> {};

// No row is clicked, so the act printed is the one current on opening, act 1. Printing walks
// through its lines, and the closing checks make sure that neither the current act nor the stored
// rows changed.
TEST_P(ActDocumentTest, PrintsTheLinesOfTheCurrentAct)
{
    const DocumentCase& c = GetParam();
    std::unique_ptr<ActScreen> screen;
    if (c.salesFloor)
        screen = std::make_unique<TfLikvid>();
    else
        screen = std::make_unique<TfLikvidac>();
    showActive(screen.get());
    clickMenu(screen.get(), QStringLiteral("Отчеты"), QString::fromUtf8(c.item));

    EXPECT_EQ("", ui.texts());
    // ASSERT leaves the test here when no preview came up, so printed() is not asked about a
    // document that was not shown.
    ASSERT_EQ(1u, ui.shown.size()) << "the preview";
    EXPECT_EQ(c.rows, printed(QString::fromUtf8(c.templateName), c.objects));
    EXPECT_EQ(1, fmDM->AdoLikvid->fieldByName(QStringLiteral("Nom_Akt_spisaniya")).asInteger()) << "the act stays";
    EXPECT_EQ(actsAtStart, acts());
    EXPECT_EQ(linesAtStart, lines());
}

INSTANTIATE_TEST_SUITE_P(Documents, ActDocumentTest, testing::ValuesIn(documents),
                         [](const auto& info) { return std::string(info.param.name); });

// Not parameterized, since the "Претензии" command is found on TfLikvid only.
class ClaimsFromTheActScreen : public ActsTest {};

// The claim is stored while the act screen is already open, so its lookup has to offer a row that
// was not there when the screen was first shown.
TEST_F(ClaimsFromTheActScreen, TheClaimBoxOffersAClaimSavedAMomentAgo)
{
    // Declared before fLikvid, which is handed a pointer to it: locals are destroyed in reverse
    // order, so the claims window outlives the screen that refers to it.
    TfPretenz fPretenz;
    TfLikvid fLikvid;
    startPickersAt(&fPretenz, QDate(2017, 5, 15));
    fLikvid.setScreens({.fPretenz = &fPretenz, .fFormLikvid = nullptr});
    showActive(&fLikvid);
    // Set before the menu click, since it plays the user while that click is still waiting for the
    // modal window. It holds references to locals and must not run after this test.
    ui.onModal = [&](QDialog* dialog) {
        // A failed ASSERT leaves only this lambda, not the test; the test itself goes on after the
        // menu click.
        ASSERT_EQ(&fPretenz, dialog);
        showActive(dialog);
        click(dialog, "BitBtn1");
        chooseByTyping(fPretenz.DBLookupComboBox1, QStringLiteral("Ив"));
        typeInto(fPretenz.DBEdit1, QStringLiteral("Отклеилась этикетка"));
        clickMenu(dialog, QStringLiteral("Сохранить"));
        clickMenu(dialog, QStringLiteral("Закрыть"));
    };
    clickMenu(&fLikvid, QStringLiteral("Претензии"));
    ASSERT_EQ(1u, ui.shown.size());
    showActive(&fLikvid); // active again once the claims window has closed

    click(&fLikvid, "Button2");
    chooseByTyping(fLikvid.DBLookupComboBox2, QStringLiteral("Ки"));
    typeInto(fLikvid.DBEdit3, QStringLiteral("1"));
    chooseByTyping(fLikvid.DBLookupComboBox3, QStringLiteral("3"));
    click(&fLikvid, "Button1");

    EXPECT_EQ("", ui.texts());
    EXPECT_EQ("1,42858,2,Сломана ручка|2,42859,1,Не клеит|3,42870,1,Отклеилась этикетка",
              stored("Pretenziya", {"Nom_Pritenziya", "Data_pretenz", "Kod_Pokupatel", "Soderzanie_pretenz"}));
    // Claim 3 is the one just saved. The client lookup was left alone, so the client is stored as
    // NULL and not taken from the claim.
    EXPECT_EQ(linesAtStart + "|1,1,1,3,NULL", lines());
}

}
