/*
 * Drives the behaviours that data screens share (inline entry, copy step, record dialogs, delete
 * question, title sort, opening and closing) with typed keys and clicks over a small database. A
 * test usually acts through a control or a command, then compares three views of the result: the
 * dataset's state, what the controls or grid show, and what the store holds. Receipts 17 and 9
 * come from the fixture, and money is stored as ten-thousandths, so a typed 7,5 is expected back
 * as 75000. Scripted answers and the modal callback live in the shared ui object and must be set
 * before the call that brings up a message or dialog.
 */
#include "WidgetFixture.h"

#include "Action.h"
#include "CopyStep.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "DatasetModel.h"
#include "DateTimePicker.h"
#include "InlineEntryPanel.h"
#include "RecordDialog.h"
#include "ScreenCommands.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class ScreenBehavioursTest : public WidgetTest {
protected:
    // Goes through dm on each call, so it reaches the current data module after open() has run
    // again. It must not be called between dm.reset() and the next open().
    Dataset& prihod() { return *dm->AdoPrihod; }
};

// --- inline entry panel

// A receipt entry area: the "new" button and the entry controls over AdoPrihod, ordered by invoice number on New.
class ReceiptScreen : public QWidget {
public:
    explicit ReceiptScreen(TfmDM& dm)
        : BitBtn1(new QPushButton("Новая приходная накладная", this)), Label1(new QLabel("Номер", this)),
          DBEdit1(new DBEdit(dm.dsPrihod, "ID_Nakladnaya", this)), DBEdit3(new DBEdit(dm.dsPrihod, "Summa_postavki", this)),
          DateTimePicker1(new DateTimePicker(DateTimePicker::Kind::Date, this)),
          entry(*dm.AdoPrihod, "ID_Nakladnaya", BitBtn1, {Label1, DBEdit1, DBEdit3, DateTimePicker1})
    {
        // The picker's value is copied on save like the typed ones, so a fixed date keeps the
        // stored row predictable.
        DateTimePicker1->setValue(DateTime::fromDate(QDate(2017, 5, 10)));
        // The entries run in this order, so a bad sum is met after the number has been written and
        // before the date is. The two bound edits already know their column from construction; the
        // picker is not bound and has to name its own.
        entry.setCopyStep({{DBEdit1, Conversion::Integer},
                           {DBEdit3, Conversion::Currency},
                           {DateTimePicker1, Conversion::Date, "Data_postupl_tovara"}});
    }

    // Which of the panel's controls are shown: N for the button, E for the entry controls.
    std::string visible() const
    {
        QString v;
        // isHidden() tells whether the control itself was hidden, whatever its parent does, so the
        // result also holds for a screen that was never shown. An idle panel reads "N" and one
        // taking a row reads "EEEE".
        if (!BitBtn1->isHidden())
            v += 'N';
        for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(DBEdit1),
                           static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DateTimePicker1)})
            if (!w->isHidden())
                v += 'E';
        return v.toStdString();
    }

    QPushButton* BitBtn1;
    QLabel* Label1;
    DBEdit* DBEdit1;
    DBEdit* DBEdit3;
    DateTimePicker* DateTimePicker1;
    // Declared last because members are initialised in declaration order and the panel is built
    // from the control pointers above. It is also destroyed before the QWidget base deletes those
    // controls.
    InlineEntryPanel entry;
};

TEST_F(ScreenBehavioursTest, InlineEntryPanelKeepsItsStateAcrossClosingAndOpening)
{
    ReceiptScreen screen(*dm);
    screen.show();
    EXPECT_EQ("N", screen.visible());

    // Another order is set first, so that the check below proves newRecord() itself switches the
    // dataset to the invoice number.
    prihod().setIndexFieldNames("Perechen_naimen_tovara");
    EXPECT_TRUE(screen.entry.newRecord());
    EXPECT_EQ("EEEE", screen.visible());
    EXPECT_EQ("ID_Nakladnaya", prihod().indexFieldNames().toStdString());
    EXPECT_EQ(Dataset::State::Insert, prihod().state());

    // Hiding the screen must neither cancel the row nor reset the panel: the entry controls are
    // still there on reopening and the dataset stays in Insert.
    screen.hide();
    screen.show();
    EXPECT_EQ("EEEE", screen.visible());

    typeText(screen.DBEdit1, "21");
    // Two decimal commas make the sum unreadable. The number comes earlier in the copy step, so 21
    // is in the row when the sum fails, and the row stays open for correction.
    typeText(screen.DBEdit3, "7,5,1");
    EXPECT_FALSE(screen.entry.save());
    EXPECT_EQ("'7,5,1' is not a valid floating point value.", ui.texts());
    EXPECT_EQ("EEEE", screen.visible());
    EXPECT_EQ("21", prihod().fieldByName("ID_Nakladnaya").asString().toStdString()) << "written before the failure";
    EXPECT_EQ(Dataset::State::Insert, prihod().state());

    screen.DBEdit3->setFocus();
    // Two backspaces take ",1" off "7,5,1" and leave "7,5", which the second save stores as 75000.
    QTest::keyClick(screen.DBEdit3, Qt::Key_Backspace);
    QTest::keyClick(screen.DBEdit3, Qt::Key_Backspace);
    EXPECT_TRUE(screen.entry.save());
    EXPECT_EQ("N", screen.visible());
    // Values come back in the table's own key order, which here is the order of adding, so 17
    // precedes 9 although the dataset is now ordered by invoice number.
    EXPECT_EQ("17|9|21", stored("Prihod", "ID_Nakladnaya"));
    EXPECT_EQ("125000|30000|75000", stored("Prihod", "Summa_postavki"));
}

// After Cancel the panel is back where it started, so that its controls never go on to show a stored row as new.
TEST_F(ScreenBehavioursTest, InlineEntryPanelCancelGoesBackToIdle)
{
    ReceiptScreen screen(*dm);
    screen.entry.newRecord();
    typeText(screen.DBEdit1, "21");
    EXPECT_TRUE(screen.entry.cancel());
    EXPECT_EQ("N", screen.visible());
    // Only the fixture's two receipts remain: the row begun by newRecord() is dropped, not posted
    // half filled.
    EXPECT_EQ(2, prihod().recordCount());
    EXPECT_EQ(Dataset::State::Browse, prihod().state());
    EXPECT_EQ("17|9", stored("Prihod", "ID_Nakladnaya"));
}

// A move that leaves the row entered runs the panel's own save: its checks refuse the move and keep everything
// typed; once they pass, the row is stored with every control copied, and the panel is back where it started.
TEST_F(ScreenBehavioursTest, AMoveCompletesTheRowEnteredWithTheSaveSteps)
{
    ReceiptScreen screen(*dm);
    screen.show();
    // A date unlike the one set in the constructor shows that the picker is copied when a move
    // ends the row. 15.12.2026 is stored as day 46371, just as 10.05.2017 is 42865.
    screen.DateTimePicker1->setValue(DateTime::fromDate(QDate(2026, 12, 15)));
    screen.entry.newRecord();
    typeText(screen.DBEdit1, "21");
    // The move starts the save steps: 21 converts, then the empty sum fails, so the move is
    // refused and the dataset stays on the new row.
    EXPECT_FALSE(runAction([&] { prihod().last(); }));
    EXPECT_EQ("'' is not a valid floating point value.", ui.texts()) << "the sum is still empty";
    EXPECT_EQ(Dataset::State::Insert, prihod().state());
    EXPECT_EQ("21", screen.DBEdit1->shownText().toStdString());
    EXPECT_EQ("EEEE", screen.visible());
    EXPECT_EQ("17|9", stored("Prihod", "ID_Nakladnaya"));

    typeText(screen.DBEdit3, "40");
    // With the sum filled in, the same kind of move stores the row before leaving it; 40 becomes
    // 400000.
    EXPECT_TRUE(runAction([&] { prihod().first(); }));
    EXPECT_EQ("N", screen.visible());
    EXPECT_EQ("17,42865,125000|9,42887,30000|21,46371,400000",
              stored("Prihod", {"ID_Nakladnaya", "Data_postupl_tovara", "Summa_postavki"}));
}

// The lines of a receipt under their grid, entered through an always-visible panel: New inserts a line where the grid
// stands, in the grid's order; Save copies what is typed into the line and stores it under the receipt, where the
// grid's order puts it.
TEST_F(ScreenBehavioursTest, AlwaysVisibleEntryOnlyInsertsAndPosts)
{
    // Both lines are added under receipt key 1 behind the datasets' back, so open() has to run
    // again before the grid can show them.
    for (int quantity : {7, 9})
        add("Sostav_prihoda", {"ID_Prihoda", "Kolichestvo_postavki"}, {I(1), I(quantity)});
    open();
    QWidget screen;
    auto* grid = new DBGrid(&screen);
    grid->setDataSource(dm->dsSostPr);
    grid->setColumns({GridColumn("Kolichestvo_postavki")});
    auto* quantity = new QLineEdit(&screen);
    quantity->move(0, 200);
    // This form takes no button and no controls to show or hide, just the dataset, so newRecord()
    // and save() leave visibility alone.
    InlineEntryPanel lines = InlineEntryPanel::alwaysVisible(*dm->AdoSostPr);
    // A plain QLineEdit is bound to nothing, so the column is named here. The receipt key is not
    // among the copied values, yet the stored line must carry it.
    lines.setCopyStep({{quantity, Conversion::ColumnText, "Kolichestvo_postavki"}});
    showActive(&screen);
    // Rows count from 0, so this makes the line with 9 current. The new line then opens in front
    // of it, giving 7, blank, 9, and after saving it moves to the end: 7, 9, 4.
    clickCell(grid, 1, "Kolichestvo_postavki");

    EXPECT_TRUE(lines.newRecord());
    // Grid updates may be deferred, so they are let run before the grid is read.
    settle();
    EXPECT_EQ("7\n\n9", shown(grid));
    EXPECT_EQ("", currentLine(grid));
    typeInto(quantity, "4");
    EXPECT_TRUE(lines.save());
    settle();
    EXPECT_EQ("7\n9\n4", shown(grid));
    EXPECT_EQ("4", currentLine(grid));
    EXPECT_EQ("1,7|1,9|1,4", stored("Sostav_prihoda", {"ID_Prihoda", "Kolichestvo_postavki"}));
}

// --- copy step

TEST_F(ScreenBehavioursTest, CopyStepStopsAtTheFirstFailure)
{
    QLineEdit text, number, sum;
    DBLookupComboBox supplier;
    supplier.setList(dm->dsPostavshik, "ID_Postavshik", "Naimenovanie_organizac");
    // The stored receipt has supplier 1, so a 2 in the result means the step got as far as its
    // last entry, and a 1 means it stopped earlier.
    supplier.setKeyValue(Value::integer(2));
    const CopyStep copy{{&text, Conversion::Text, "Perechen_naimen_tovara"},
                        {&number, Conversion::Integer, "ID_Nakladnaya"},
                        {&sum, Conversion::Currency, "Summa_postavki"},
                        {&supplier, Conversion::KeyValue, "ID_Postavshik"}};
    struct Case {
        const char* text;
        const char* number;
        const char* sum;
        const char* error;
        const char* row; // Perechen|ID_Nakladnaya|Summa|ID_Postavshik after the step
    };
    // Entries before the failing one stay written and those after it keep the old value. With
    // "0x1F" and "12.5.0" the text and the number 31 are in the row, while the sum is still 12,5
    // and the supplier 1. Integers accept a leading blank but not a trailing one, take
    // hexadecimal, and end at the signed 32-bit limits. Sums accept comma or point and round to
    // four decimals, so 12,345678 gives 12,3457.
    const Case cases[] = {
        {"", " 42", "12,345678", "no error", "|42|12,3457|2"},
        {"Лак", "42 ", "1", "''42 '' is not a valid integer value", "Лак|17|12,5|1"},
        {"Лак", "0x1F", "12.5.0", "'12.5.0' is not a valid floating point value", "Лак|31|12,5|1"},
        {"Лак", "0x1F", "7.25", "no error", "Лак|31|7,25|2"},
        {"Лак", "-2147483648", "", "'' is not a valid floating point value", "Лак|-2147483648|12,5|1"},
        {"Лак", "2147483648", "1", "''2147483648'' is not a valid integer value", "Лак|17|12,5|1"},
    };
    for (const Case& c : cases) {
        // Every case starts on receipt 17 with its stored values; the cancel() at the end of the
        // loop throws away what the step wrote, so no case sees another's result.
        prihod().first();
        prihod().edit();
        text.setText(c.text);
        number.setText(c.number);
        sum.setText(c.sum);
        // errorOf gives the bare error text. The same errors read through ui.texts() end in a full
        // stop, so the expected strings differ between the tests.
        EXPECT_EQ(c.error, errorOf([&] { copy.runOn(prihod()); })) << c.number;
        EXPECT_EQ(c.row, rowsOf(prihod(), {"Perechen_naimen_tovara", "ID_Nakladnaya", "Summa_postavki", "ID_Postavshik"})
                             .section('\n', 0, 0)
                             .toStdString());
        prihod().cancel();
    }
    // The last cancel() left the dataset browsing. The copy step does not begin an edit itself;
    // the caller must have called edit() or insert() first.
    EXPECT_EQ("AdoPrihod: Dataset not in edit or insert mode", errorOf([&] { copy.runOn(prihod()); }));
}

// Receipts entered and changed below their grid: the number as an integer, the sum by the conversion given.
class ReceiptEntry : public QWidget {
public:
    // The parameter sum hides the member of the same name in the constructor body. There this->sum
    // is the edit and plain sum is the conversion, as in the copy step's last entry.
    ReceiptEntry(TfmDM& dm, Conversion sum)
        : grid(new DBGrid(this)), number(new DBEdit(dm.dsPrihod, "ID_Nakladnaya", this)),
          sum(new DBEdit(dm.dsPrihod, "Summa_postavki", this)), entry(InlineEntryPanel::alwaysVisible(*dm.AdoPrihod))
    {
        grid->setDataSource(dm.dsPrihod);
        // The edits lie below the grid without overlapping it, so clicks on its rows reach the
        // grid.
        grid->setGeometry(0, 0, 400, 120);
        number->setGeometry(0, 130, 100, 21);
        this->sum->setGeometry(0, 160, 100, 21);
        entry.setCopyStep({{number, Conversion::Integer}, {this->sum, sum}});
        resize(400, 200);
    }

    DBGrid* grid;
    DBEdit* number;
    DBEdit* sum;
    InlineEntryPanel entry;
};

// What is typed into a bound edit reaches the row by the copy step's conversion alone, whichever way the row ends:
// Save runs the copy step, a click on another receipt has the edit hand its typing over (and runs Save's steps for a
// new row). So a sum taken in whole roubles (an integer conversion over a money column) refuses a fraction on both
// ways, and a malformed sum is refused with Save's message on both. The receipts nobody typed into stay as they were.
TEST_F(ScreenBehavioursTest, ATypedValueReachesTheRowByTheCopyStepsConversionAlone)
{
    struct Case {
        const char* name;
        Conversion sum;
        const char* number; // typed into a new receipt; none: the sum is typed over the first receipt's
        const char* typed;
        bool save;          // Save, or a click on the other stored receipt
        const char* error;
        const char* storedAfter;
    };
    // With the integer conversion "3" is stored as 30000, while "2,5" is refused although the
    // money column could hold it. A refused value leaves 125000 in place, and a refused new
    // receipt 21 never appears in the table.
    const Case cases[] = {
        {"whole roubles over a stored sum, saved", Conversion::Integer, nullptr, "3", true, "", "17,30000|9,30000"},
        {"whole roubles over a stored sum, left", Conversion::Integer, nullptr, "3", false, "", "17,30000|9,30000"},
        {"a fraction for whole roubles, saved", Conversion::Integer, nullptr, "2,5", true,
         "''2,5'' is not a valid integer value.", "17,125000|9,30000"},
        {"a fraction for whole roubles, left", Conversion::Integer, nullptr, "2,5", false,
         "''2,5'' is not a valid integer value.", "17,125000|9,30000"},
        {"a malformed sum of a stored receipt, left", Conversion::Currency, nullptr, "7,5,1", false,
         "'7,5,1' is not a valid floating point value.", "17,125000|9,30000"},
        {"a malformed sum of a new receipt, left", Conversion::Currency, "21", "7,5,1", false,
         "'7,5,1' is not a valid floating point value.", "17,125000|9,30000"},
        {"a sum of a new receipt, left", Conversion::Currency, "21", "7,5", false, "", "17,125000|9,30000|21,75000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiptEntry screen(*dm, c.sum);
        screen.show();
        // Receipt 17 must be current: it is the one typed over, and a new receipt is inserted in
        // front of it, which pushes receipt 9 from grid row 1 to row 2.
        prihod().first();
        settle();
        if (c.number) {
            ASSERT_TRUE(screen.entry.newRecord());
            typeInto(screen.number, c.number);
        }
        typeInto(screen.sum, c.typed);
        // The other stored receipt is the grid's second row, or its third below a new receipt.
        const bool ended = c.save ? screen.entry.save() : (clickCell(screen.grid, c.number ? 2 : 1, "ID_Nakladnaya"), true);
        settle();
        EXPECT_EQ(c.error, ui.texts());
        EXPECT_EQ(c.storedAfter, stored("Prihod", {"ID_Nakladnaya", "Summa_postavki"}));
        // A case without an error must have ended and left edit mode; one with an error must not.
        // For the click, ended is true whatever happens, so isEditing() alone tells whether the
        // move was refused.
        EXPECT_EQ(*c.error == 0, ended && !prihod().isEditing());
        // The database and the message list outlive the screen of one case. The refused edit is
        // cancelled, the table is put back by direct SQL, and refresh() makes the dataset read it
        // again.
        ui.messages.clear();
        prihod().cancel();
        store->execute("UPDATE \"Prihod\" SET \"Summa_postavki\" = 125000 WHERE \"ID_Nakladnaya\" = 17");
        store->execute("DELETE FROM \"Prihod\" WHERE \"ID_Nakladnaya\" = 21");
        prihod().refresh();
    }
}

// --- record dialog

class ClientAddDialog;
// addRecord() points this at the dialog while it exists and it is null again afterwards, which
// lets the modal callbacks reach the dialog's controls without capturing anything.
ClientAddDialog* clientAddDialog = nullptr;

// An add dialog over the clients: the name and the number of the discount card.
class ClientAddDialog : public RecordDialog {
public:
    // The dialog is created inside addRecord(), so the constructor takes no arguments and finds
    // its dataset through fmDM, which has to be set by then.
    ClientAddDialog() : RecordDialog(Purpose::Add, *fmDM->AdoKlBaza)
    {
        Edit1 = new QLineEdit(this);
        Edit2 = new QLineEdit(this);
        placeButtons(this, {0, 40}, {80, 40});
        setBindings({{Edit1, Conversion::Text, "FIO"}, {Edit2, Conversion::Integer, "Nom_disk_karti"}});
        connect(Button1, &QPushButton::clicked, this, [this] { acceptRecord(); });
    }
    QLineEdit* Edit1;
    QLineEdit* Edit2;
};

class ClientChangeDialog;
ClientChangeDialog* clientChangeDialog = nullptr;

// A change dialog over the clients: the name, the birthday and the number of the discount card.
class ClientChangeDialog : public RecordDialog {
public:
    ClientChangeDialog() : RecordDialog(Purpose::Change, *fmDM->AdoKlBaza)
    {
        Edit1 = new QLineEdit(this);
        DateTimePicker1 = new DateTimePicker(DateTimePicker::Kind::Date, this);
        // This date remains visible when the fill cannot put a birthday into the picker.
        DateTimePicker1->setValue(DateTime::fromDate(QDate(2000, 1, 1)));
        Edit2 = new QLineEdit(this);
        placeButtons(this, {0, 40}, {80, 40});
        // The order matters for filling as well as for saving: a birthday that cannot be shown
        // stops the fill before the card number is reached.
        setBindings({{Edit1, Conversion::Text, "FIO"},
                     {DateTimePicker1, Conversion::Date, "Birthday"},
                     {Edit2, Conversion::Integer, "Nom_disk_karti"}},
                    Edit1);
        connect(Button1, &QPushButton::clicked, this, [this] { acceptRecord(); });
    }
    QLineEdit* Edit1;
    DateTimePicker* DateTimePicker1;
    QLineEdit* Edit2;
};

// Adds nothing to the fixture; it gives the dialog tests a suite name of their own.
class RecordDialogTest : public ScreenBehavioursTest {};

TEST_F(RecordDialogTest, AddDialogCancelledAddsNothing)
{
    // The callback runs while addRecord() is still waiting for the dialog, so this is the one
    // place where the dialog can be examined and used. Escape rejects it, and the name already
    // typed must not reach the table.
    ui.onModal = [](QDialog* d) {
        EXPECT_EQ(clientAddDialog, d) << "the reference holds the dialog while it exists";
        typeText(clientAddDialog->Edit1, "Сад");
        QTest::keyClick(d, Qt::Key_Escape);
    };
    addRecord(clientAddDialog, *dm->AdoKlBaza);
    EXPECT_EQ(1u, ui.shown.size());
    EXPECT_EQ(nullptr, clientAddDialog);
    EXPECT_EQ(Dataset::State::Browse, dm->AdoKlBaza->state());
    EXPECT_EQ(0, dm->AdoKlBaza->recordCount());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RecordDialogTest, AddDialogOkPostsOnTheListSide)
{
    // Both fields are filled because the card number is converted as an integer and an empty text
    // would fail. The row is looked for in the store after addRecord() returns.
    ui.onModal = [](QDialog*) {
        clientAddDialog->Edit1->setText("Сидоров");
        clientAddDialog->Edit2->setText("10");
        QTest::mouseClick(clientAddDialog->Button1, Qt::LeftButton);
    };
    addRecord(clientAddDialog, *dm->AdoKlBaza);
    EXPECT_EQ("Сидоров", stored("Klientskaya_baza", "FIO"));
    EXPECT_EQ("10", stored("Klientskaya_baza", "Nom_disk_karti"));
    EXPECT_EQ(Dataset::State::Browse, dm->AdoKlBaza->state());
    EXPECT_TRUE(ui.messages.empty()) << ui.texts();
}

TEST_F(RecordDialogTest, AFailedOkIsReportedClosesTheDialogAndNothingIsStored)
{
    // A QPointer turns null when its object is destroyed, so it can be tested after addRecord()
    // returns, where a plain pointer would dangle.
    QPointer<QDialog> shown;
    ui.onModal = [&](QDialog* d) {
        shown = d;
        clientAddDialog->Edit1->setText("Сад");
        // Return in the edit acts as a press of OK. The card number is empty, so its conversion
        // fails after the name has been taken, and the whole row is given up.
        QTest::keyClick(clientAddDialog->Edit1, Qt::Key_Return);
        // Checked inside the callback to show that the failed OK closed the dialog by itself,
        // before the modal service gets a chance to close it.
        EXPECT_FALSE(d->isVisible());
    };
    addRecord(clientAddDialog, *dm->AdoKlBaza);
    EXPECT_EQ("'''' is not a valid integer value.", ui.texts());
    EXPECT_EQ(nullptr, shown.data()) << "destroyed once closed";
    EXPECT_EQ(Dataset::State::Browse, dm->AdoKlBaza->state());
    EXPECT_EQ(0, dm->AdoKlBaza->recordCount());
    EXPECT_EQ("", stored("Klientskaya_baza", "FIO"));
}

TEST_F(RecordDialogTest, ChangeDialogFillsWhatItCanAndChangesTheCurrentRow)
{
    // The client is stored without a birthday, and refresh() is needed because the row was added
    // directly to the table.
    add("Klientskaya_baza", {"FIO", "Nom_disk_karti"}, {T("Петров П. П."), I(77)});
    dm->AdoKlBaza->refresh();
    std::string filled;
    ui.onModal = [&](QDialog*) {
        // The texts are collected here because the dialog no longer exists once changeRecord()
        // returns.
        filled = (clientChangeDialog->Edit1->text() + "|" + clientChangeDialog->DateTimePicker1->text() + "|" + clientChangeDialog->Edit2->text()).toStdString();
        EXPECT_EQ(clientChangeDialog->Edit1, clientChangeDialog->focusWidget());
        // The stopped fill left the card number empty, so it must be typed for OK to succeed. The
        // one message expected below therefore comes from the fill.
        clientChangeDialog->Edit2->setText("78");
        QTest::mouseClick(clientChangeDialog->Button1, Qt::LeftButton);
    };
    changeRecord(clientChangeDialog, *dm->AdoKlBaza);
    EXPECT_EQ("Петров П. П.|01.01.2000|", filled) << "the empty birthday stops the fill";
    EXPECT_EQ("You must be in ShowCheckbox mode to set to this date.", ui.texts());
    EXPECT_EQ("78", stored("Klientskaya_baza", "Nom_disk_karti"));
}

TEST_F(RecordDialogTest, ChangeOnAnEmptyListDoesNothing)
{
    // Without a current row there is nothing to change, so no dialog is created and no message
    // appears.
    changeRecord(clientChangeDialog, *dm->AdoKlBaza);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(ui.messages.empty());
}

// --- delete confirmation

TEST_F(ScreenBehavioursTest, DeleteConfirmation)
{
    confirmAndDelete(*dm->AdoKlBaza);
    EXPECT_TRUE(ui.messages.empty()) << "nothing on an empty list";

    // Answers are used up in order: the first question gets No and the table keeps its three rows,
    // the second gets Yes and Краски, at position 1, goes. The row after it, Плитка, becomes
    // current.
    ui.answers = {Ui::Answer::No, Ui::Answer::Yes};
    dm->AdoOtdel->moveTo(1);
    confirmAndDelete(*dm->AdoOtdel);
    EXPECT_EQ("Обои|Краски|Плитка", stored("Otdel", "Naimenovanie_otdela"));
    confirmAndDelete(*dm->AdoOtdel);
    EXPECT_EQ("Обои|Плитка", stored("Otdel", "Naimenovanie_otdela"));
    EXPECT_EQ("Плитка", dm->AdoOtdel->fieldByName("Naimenovanie_otdela").asString().toStdString());
    // Exactly two questions were asked, one for each call on the departments, and none for the
    // empty client list.
    EXPECT_EQ(QStringList(2, "Удаление|Удалить текущую запись?|none|YesNo"), ui.lines());
}

// --- title-click sort

TEST_F(ScreenBehavioursTest, TitleClickSort)
{
    DBGrid grid;
    grid.setDataSource(dm->dsPrihod);
    sortOnTitleClick(&grid);
    grid.resize(900, 200);
    grid.show();
    settle();
    // Created after the grid is set up, so it counts just the reorderings caused by the clicks
    // below.
    QSignalSpy reordered(&prihod(), &Dataset::rowsReset);
    const auto clickTitleOf = [&](const char* field) { clickTitle(&grid, columnOf(&grid, field)); };
    // Receipt 9 is second in stored order and first after sorting, so finding it current
    // afterwards shows that the sort follows the row and not its position.
    prihod().moveTo(1);
    clickTitleOf("ID_Nakladnaya");
    EXPECT_EQ("9\n17", rowsOf(prihod(), {"ID_Nakladnaya"}).toStdString());
    EXPECT_EQ("9", prihod().fieldByName("ID_Nakladnaya").asString().toStdString()) << "the same row stays current";
    clickTitleOf("ID_Nakladnaya");
    EXPECT_EQ(1, reordered.count()) << "the same column again changes nothing";

    // The sort fails before anything changes: the message is shown, while the row order and the
    // index from the earlier clicks stay in force.
    clickTitleOf("Postavshik");
    EXPECT_EQ("AdoPrihod: Field 'Postavshik' is not stored in the table and cannot order the rows.", ui.texts());
    EXPECT_EQ("9\n17", rowsOf(prihod(), {"ID_Nakladnaya"}).toStdString());
    EXPECT_EQ("ID_Nakladnaya", prihod().indexFieldNames().toStdString());
}

// --- open-on-show and close command

TEST_F(ScreenBehavioursTest, OpenOnShowOpensAClosedDatasetAndLeavesAnOpenOneAlone)
{
    dm->AdoOtdel->moveTo(1);
    // The order by name puts Краски first although it was stored second; openOnShow() must leave
    // that order and the current row as they are when the dataset is already open.
    dm->AdoOtdel->setIndexFieldNames("Naimenovanie_otdela");
    openOnShow(*dm->AdoOtdel);
    EXPECT_EQ("Краски\nОбои\nПлитка", rowsOf(*dm->AdoOtdel, {"Naimenovanie_otdela"}).toStdString());
    EXPECT_EQ("Краски", dm->AdoOtdel->fieldByName("Naimenovanie_otdela").asString().toStdString());
    dm->AdoOtdel->close();
    openOnShow(*dm->AdoOtdel);
    EXPECT_TRUE(dm->AdoOtdel->active());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ScreenBehavioursTest, OpenOnShowReportsAConnectionThatCannotOpen)
{
    // The data module works over the store, so it is released first, and both are gone before the
    // file is removed. The open() that follows raises no message, so the single one expected comes
    // from openOnShow().
    dm.reset();
    store.reset();
    QFile::remove(path);
    open();
    openOnShow(*dm->AdoOtdel);
    // An ASSERT, because the next check indexes the first message and must not run on an empty
    // list.
    ASSERT_EQ(1u, ui.messages.size());
    EXPECT_TRUE(ui.messages[0].line().contains("|error|Ok")) << ui.messages[0].line().toStdString();
    EXPECT_FALSE(dm->AdoOtdel->active());
}

TEST_F(ScreenBehavioursTest, CloseCommandEndsAModalShowingWithCancelAndHidesOtherWindows)
{
    QDialog dialog;
    dialog.show();
    closeScreen(&dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(QDialog::Rejected, dialog.result());

    QWidget window;
    window.show();
    // A row is left in Insert on purpose, so that a close which posted or cancelled it would show
    // in the state checked below.
    prihod().insert();
    closeScreen(&window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Dataset::State::Insert, prihod().state()) << "closing posts and cancels nothing";
}

}
