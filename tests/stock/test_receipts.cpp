/*
 * Drives the receipts form from its first appearance through entering, saving, cancelling,
 * closing, ordering and printing receipts. The checks compare three views of the same data: the
 * current receipt with its dataset state, the rows stored in the file, and the header, which shows
 * either the idle button or the entry controls. A new receipt stays pending until a save, a close
 * answered with Да or the journal completes it, so the tests look at the file after failures as
 * well as after successes. The date picker belongs to the form and not to a receipt, so its value
 * carries over from one entry to the next.
 */
#include "ReceiptsFixture.h"

#include "BitBtn.h"
#include "DBEdit.h"
#include "DBLookupComboBox.h"
#include "DateTimePicker.h"
#include "RunReport.h"
#include "ShowReport.h"
#include "ShopReports.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace {

TEST_F(ReceiptsTest, ShowsTheReceiptsOverTheLinesOfTheCurrentOneWithTheDesignsTitlesAndTabOrder)
{
    EXPECT_EQ("Приход товара", fPrihod->windowTitle().toStdString());
    // The menu's height is taken off because the expected 591 is that of the area without it.
    EXPECT_EQ(QSize(846, 591), QSize(fPrihod->width(), fPrihod->height() - fPrihod->MainMenu1->height()));
    EXPECT_EQ("N3 «Сохранить»* | N5 «Отменить»* | N4 «Акт возврата»* | "
              "N1 «Журнал учета накладных»* | N2 «Выйти»*",
              menuLine(fPrihod->MainMenu1));
    EXPECT_EQ(185, fPrihod->Panel1->height());
    EXPECT_EQ(152, fPrihod->Panel2->height());
    EXPECT_EQ(121, fPrihod->DBGrid2->height());
    EXPECT_EQ(QSize(185, 49), fPrihod->BitBtn1->size());
    EXPECT_EQ("Новая приходная накладная", fPrihod->BitBtn1->text().toStdString());
    EXPECT_EQ(20, fPrihod->Label4->font().pixelSize());
    EXPECT_EQ("Состав прихода", fPrihod->Label4->text().toStdString());
    EXPECT_EQ("Добавить товар", fPrihod->Button2->text().toStdString());
    EXPECT_EQ("Сохранить", fPrihod->Button1->text().toStdString());
    EXPECT_EQ("dd.MM.yyyy", fPrihod->DateTimePicker1->displayFormat().toStdString());
    // The form starts with no receipt being entered, so the header shows its idle look.
    EXPECT_EQ(idleHeader, headerShown());

    EXPECT_EQ("«Номер приходной накладной»:default:right:bold left\n"
              "«Дата поступления товара»:156:left:bold centred\n"
              "«Перечень наименований товара»:264:left:bold centred\n"
              "«Сумма поставки»:104:right:bold centred\n"
              "«Поставщик»:155:left:bold centred",
              columnsOf(fPrihod->DBGrid1));
    EXPECT_EQ("«Наименование товара»:default:left:bold centred\n"
              "«Количество поставки»:default:right:bold centred\n"
              "«Цена поставки»:default:right:bold centred\n"
              "«Сумма»:default:right:bold centred",
              columnsOf(fPrihod->DBGrid2));
    EXPECT_EQ("17|10.05.2017|Кисти|12,5|ООО Ромашка\n"
              "9|01.06.2017|Клей|3|ИП Лютиков",
              shown(fPrihod->DBGrid1));
    // "Сумма" in the currency format, the other money columns in their short form.
    EXPECT_EQ("Кисть малая|3|12,5|37,50\u00a0₽\n"
              "Клей обойный|2|3|6,00\u00a0₽",
              shown(fPrihod->DBGrid2));

    // In the idle state the tab order starts at the "new" button and leaves out the header's entry
    // controls, which are hidden then.
    EXPECT_EQ(fPrihod->BitBtn1, QApplication::focusWidget());
    EXPECT_EQ("BitBtn1,DBGrid1,DBGrid2,DBLookupComboBox2,DBEdit4,DBEdit5,Button1,Button2", tabOrder(fPrihod->BitBtn1));
    // After the click the button is gone from the order and the five entry controls come before
    // the grids, starting with the supplier.
    click(fPrihod.get(), "BitBtn1");
    EXPECT_EQ("DBLookupComboBox1,DateTimePicker1,DBEdit1,DBEdit2,DBEdit3,DBGrid1,DBGrid2,DBLookupComboBox2,DBEdit4,"
              "DBEdit5,Button1,Button2",
              tabOrder(fPrihod->DBLookupComboBox1));
}

// The header's "Сохранить" over what the user did before it. Entries left null are not touched.
struct SaveAttempt {
    // An empty string differs from null: it clears the edit, and the save then has to cope with
    // the blank text.
    const char* number;
    const char* goods;
    const char* sum;
    const char* supplier; // typed into the supplier combo box to choose by the first letters
    const char* message;  // the error report, "" for none
    // Number, goods, sum, date and supplier ID, then the dataset's state. "Insert" at the end
    // means that the new receipt is still pending.
    const char* receipt;  // the current receipt afterwards (ReceiptsTest::receipt)
    // Starts with "|" when there is something to add, since it is appended to receiptsAtStart.
    const char* added;    // the receipts the file holds beyond the two of the fixture
    const char* header;   // the header controls shown afterwards
};
struct SaveCase {
    const char* name;
    bool newFirst; // "Новая приходная накладная" before the first attempt
    // Run one after another on the same form, so a later attempt continues with what a failed one
    // left in the controls and in the pending row.
    std::vector<SaveAttempt> attempts;
};
void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

// The save writes number, goods and sum in that order and stops at the first that fails. With an
// empty number the row holds nothing but supplier 2, which was set when it was chosen. With
// "1,2,3" as the sum, 21 and "Шпатели" are already in the row, but the sum and the date are blank.
// Correcting just the sum to 12,5 then stores 21,42865,Шпатели,125000,2, where 42865 is the day
// number of 10.05.2017 and 125000 is the sum in ten-thousandths. A missing supplier is no failure
// and is stored as NULL.
const SaveCase saveCases[] = {
    {"EmptyNumber",
     true,
     {{"", "Шпатели", "100", "ИП", "'''' is not a valid integer value.", "||||2 Insert", "", enteringHeader}}},
    {"NonNumericSumThenCorrected",
     true,
     {{"21", "Шпатели", "1,2,3", "ИП", "'1,2,3' is not a valid floating point value.", "21|Шпатели|||2 Insert", "",
       enteringHeader},
      {nullptr, nullptr, "12,5", nullptr, "", "21|Шпатели|12,5|10.05.2017|2 Browse", "|21,42865,Шпатели,125000,2",
       idleHeader}}},
    {"NoSupplier",
     true,
     {{"22", "Обои", "7", nullptr, "", "22|Обои|7|10.05.2017| Browse", "|22,42865,Обои,70000,NULL", idleHeader}}},
    {"BrowseState",
     false,
     {{nullptr, nullptr, nullptr, nullptr, "AdoPrihod: Dataset not in edit or insert mode.",
       "17|Кисти|12,5|10.05.2017|1 Browse", "", idleHeader}}},
};

class HeaderSave : public ReceiptsTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(HeaderSave, WritesWhatTheControlsHoldOrStopsAtTheFirstFailureKeepingTheRestPending)
{
    if (GetParam().newFirst)
        click(fPrihod.get(), "BitBtn1");
    for (const SaveAttempt& attempt : GetParam().attempts) {
        // Names the attempt by its expected message, because the attempts of one case have no
        // names of their own.
        SCOPED_TRACE(attempt.message);
        ui.messages.clear();
        // The supplier is chosen before anything is typed, so it is in the row even when the
        // number fails.
        if (attempt.supplier)
            chooseByTyping(fPrihod->DBLookupComboBox1, QString::fromUtf8(attempt.supplier));
        if (attempt.number)
            typeInto(fPrihod->DBEdit1, QString::fromUtf8(attempt.number));
        if (attempt.goods)
            typeInto(fPrihod->DBEdit2, QString::fromUtf8(attempt.goods));
        if (attempt.sum)
            typeInto(fPrihod->DBEdit3, QString::fromUtf8(attempt.sum));
        menu("Сохранить");
        EXPECT_EQ(attempt.message, ui.texts());
        EXPECT_EQ(attempt.receipt, receipt());
        // Checked after failures too: a save that stops halfway must leave the file as it was.
        EXPECT_EQ(std::string(receiptsAtStart) + attempt.added, storedReceipts());
        EXPECT_EQ(attempt.header, headerShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, HeaderSave, ::testing::ValuesIn(saveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiptsTest, ASavedReceiptWithoutASupplierShowsABlankSupplierCell)
{
    // The goods names are left untyped as well, so the row shows two blanks: 22, the date,
    // nothing, 7, nothing.
    click(fPrihod.get(), "BitBtn1");
    typeInto(fPrihod->DBEdit1, QStringLiteral("22"));
    typeInto(fPrihod->DBEdit3, QStringLiteral("7"));
    menu("Сохранить");
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ("22|10.05.2017||7|", currentLine(fPrihod->DBGrid1));
}

TEST_F(ReceiptsTest, NewShowsTheEntryControlsInTheirOrderAndSaveHidesThemAroundTheButton)
{
    // Where the focus goes when a control it is in disappears depends on this order.
    QStringList changes;
    // A local class cannot use the test's local variables, so it gets a pointer to the list.
    // Returning false lets the event go on to the control; true would swallow it and change the
    // behaviour being recorded.
    struct Recorder : QObject {
        QStringList* changes;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
                *changes << (event->type() == QEvent::Show ? "+" : "-") + watched->objectName();
            return false;
        }
    } recorder;
    recorder.changes = &changes;
    // Direct children only, so that the inner widgets of the picker or the combo box add no
    // entries of their own.
    for (QWidget* control : fPrihod->Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->installEventFilter(&recorder);

    click(fPrihod.get(), "BitBtn1");
    // The button is hidden last, when the entry controls are already there to take the focus from
    // it.
    EXPECT_EQ("+Label1,+DateTimePicker1,+Label6,+Label2,+Label7,+Label3,+DBEdit1,+DBEdit2,+DBEdit3,+DBLookupComboBox1,"
              "-BitBtn1",
              changes.join(',').toStdString());
    typeInto(fPrihod->DBEdit1, QStringLiteral("30"));
    typeInto(fPrihod->DBEdit3, QStringLiteral("1"));
    // Drops the events of "new" and of the typing, so that the next comparison sees those of the
    // save alone.
    changes.clear();
    menu("Сохранить");
    // The order is not simply reversed: the button comes back before the supplier combo box goes,
    // so the header is never left without one of the two.
    EXPECT_EQ("-Label1,-DateTimePicker1,-Label6,-Label2,-Label7,-Label3,-DBEdit1,-DBEdit2,-DBEdit3,+BitBtn1,"
              "-DBLookupComboBox1",
              changes.join(',').toStdString());
    EXPECT_EQ("", ui.texts());
}

TEST_F(ReceiptsTest, CancelRightAfterNewDropsTheBlankRowAndGoesBackToTheStart)
{
    click(fPrihod.get(), "BitBtn1");
    // The blank row counts as a record while it is still pending, so two stored receipts make
    // three.
    EXPECT_EQ(3, receipts().recordCount());
    menu("Отменить");
    EXPECT_EQ(2, receipts().recordCount());
    EXPECT_EQ(idleHeader, headerShown());
    // Cancelling returns to the receipt that was current before "new", in Browse state.
    EXPECT_EQ("17|Кисти|12,5|10.05.2017|1 Browse", receipt());
    // Nothing is pending now, so a save fails on its first write.
    menu("Сохранить");
    EXPECT_EQ("AdoPrihod: Dataset not in edit or insert mode.", ui.texts());

    // A receipt changed in the grid and saved with "Сохранить" keeps its own date: the hidden picker shows it while
    // the receipt is edited.
    ui.messages.clear();
    // "New" ordered the receipts by number and cancelling kept that order, so row 0 is now № 9 and
    // not № 17.
    clickCell(fPrihod->DBGrid1, 0, QStringLiteral("Perechen_naimen_tovara"));
    typeIntoCell(fPrihod->DBGrid1, QStringLiteral("Perechen_naimen_tovara"), QStringLiteral("Клей ПВА"));
    menu("Сохранить");
    EXPECT_EQ("", ui.texts());
    // № 9 keeps 42887, which is 01.06.2017, although the picker stood on 10.05.2017 before the
    // edit. Writing the picker's own date would have stored 42865.
    EXPECT_EQ("17,42865,Кисти,125000,1|9,42887,Клей ПВА,30000,2", storedReceipts());
    EXPECT_EQ(idleHeader, headerShown());
    EXPECT_EQ("10.05.2017", fPrihod->DateTimePicker1->text().toStdString()) << "the picker's own date is back";
}

TEST_F(ReceiptsTest, ClosedWhileEnteringItOpensAgainAsLeftAndTheSaveCompletesTheReceipt)
{
    // The picker's date is the user's until the program ends.
    click(fPrihod.get(), "BitBtn1");
    // A click near the left edge selects the day part, so the two digits replace the day alone and
    // 10.05.2017 becomes 03.05.2017.
    clickAt(fPrihod->DateTimePicker1, QPoint(8, fPrihod->DateTimePicker1->height() / 2)); // the day
    typeKeys(QStringLiteral("03"));
    typeInto(fPrihod->DBEdit1, QStringLiteral("40"));
    typeInto(fPrihod->DBEdit2, QStringLiteral("Валики"));
    typeInto(fPrihod->DBEdit3, QStringLiteral("2"));
    // Set before the menu click, because the question is asked while that click is still being
    // handled.
    ui.answers = {Ui::Answer::Yes};
    menu("Выйти");
    EXPECT_EQ("Сохранить изменения?", ui.texts());
    EXPECT_FALSE(fPrihod->isVisible());
    // 42858 is 03.05.2017, seven days before 42865. No supplier was chosen, hence NULL.
    EXPECT_EQ(std::string(receiptsAtStart) + "|40,42858,Валики,20000,NULL", storedReceipts())
        << "Да stores it as Save does, with the picker's date";

    // The same form object is shown again. The receipt was completed on closing, so the header is
    // idle, yet the picker keeps the typed day.
    showActive(fPrihod.get());
    EXPECT_EQ(idleHeader, headerShown());
    EXPECT_EQ("03.05.2017", fPrihod->DateTimePicker1->text().toStdString());

    // A further new receipt starts from the picker's date as it stands and does not reset it.
    click(fPrihod.get(), "BitBtn1");
    EXPECT_EQ("03.05.2017", fPrihod->DateTimePicker1->text().toStdString());
}

TEST_F(ReceiptsTest, TitleClickOrdersByStoredColumnsAndNewOrdersByNumberAgain)
{
    fPrihod->DBGrid1->flush();
    // By goods "Кисти" comes before "Клей", which is the order the grid had already. The next
    // click, by sum, is the one that visibly turns the rows round.
    clickTitle(fPrihod->DBGrid1, columnOf(fPrihod->DBGrid1, QStringLiteral("Perechen_naimen_tovara")));
    EXPECT_EQ("17|10.05.2017|Кисти|12,5|ООО Ромашка\n9|01.06.2017|Клей|3|ИП Лютиков", shown(fPrihod->DBGrid1));
    clickTitle(fPrihod->DBGrid1, columnOf(fPrihod->DBGrid1, QStringLiteral("Summa_postavki")));
    // The sums are compared as numbers: 3 comes before 12,5, where a comparison of the texts would
    // put "12,5" first.
    EXPECT_EQ("9|01.06.2017|Клей|3|ИП Лютиков\n17|10.05.2017|Кисти|12,5|ООО Ромашка", shown(fPrihod->DBGrid1));
    EXPECT_EQ("17|Кисти|12,5|10.05.2017|1 Browse", receipt()); // the current receipt stays current
    EXPECT_EQ("Кисть малая|3|12,5|37,50\u00a0₽\nКлей обойный|2|3|6,00\u00a0₽", shown(fPrihod->DBGrid2));

    // The supplier's name is not a stored column of the receipts, so ordering by it is reported as
    // an error and the previous order stays.
    clickTitle(fPrihod->DBGrid1, columnOf(fPrihod->DBGrid1, QStringLiteral("Postavshik")));
    ASSERT_EQ(1u, ui.messages.size());
    EXPECT_TRUE(ui.messages[0].line().contains("|error|Ok"));
    EXPECT_EQ("9|01.06.2017|Клей|3|ИП Лютиков\n17|10.05.2017|Кисти|12,5|ООО Ромашка", shown(fPrihod->DBGrid1));

    // Puts № 17 first again, so that the order by number after the next click can only come from
    // "new". The blank row appears above № 17, the receipt current at that moment.
    clickTitle(fPrihod->DBGrid1, columnOf(fPrihod->DBGrid1, QStringLiteral("Perechen_naimen_tovara")));
    click(fPrihod.get(), "BitBtn1");
    EXPECT_EQ("9|01.06.2017|Клей|3|ИП Лютиков\n||||\n17|10.05.2017|Кисти|12,5|ООО Ромашка", shown(fPrihod->DBGrid1));
}

// The shop's report runner as start-up installs it; each preview is recorded and closed by the scripted service.
class ReceiptDocuments : public ReceiptsTest {
protected:
    // The runner captures `this`, so it may be called only while the fixture lives. Preparation is
    // passed to showReport as a callback, which leaves it to showReport when, and whether, the
    // report is prepared.
    ReceiptDocuments() : reports(*dm, {})
    {
        installReportRunner([this](const QString& name) {
            reports::showReport(reports.report(name), [&] { return reports.prepare(name); });
        });
    }
    // The runner is replaced by an empty one before `reports` is destroyed; otherwise it would
    // keep pointing at an object that is gone.
    ~ReceiptDocuments() override { installReportRunner({}); }

    // The invoice numbers the journal printed, "," between them.
    std::string journalNumbers()
    {
        // Reads the document the report keeps from its last run, page by page, so the numbers come
        // in printed order.
        QStringList numbers;
        const auto document = reports.report(QStringLiteral("frZurnal")).document();
        for (int page = 0; page < document->pageCount(); ++page)
            for (const reports::TextItem& item : document->items(page))
                if (item.name == QLatin1String("Memo6"))
                    numbers << item.text;
        return numbers.join(',').toStdString();
    }

    ShopReports reports;
};

// The journal completes a pending receipt with the steps of "Сохранить": a receipt missing its sum is not printed
// over and not stored; once complete, it is stored with the picker's date, the journal lists it and it stays current:
// the journal reads the receipts without moving them.
TEST_F(ReceiptDocuments, TheJournalCompletesAPendingReceiptAsSaveDoesAndLeavesItCurrent)
{
    // The sum is left blank on purpose: it is the entry that stops the first attempt.
    click(fPrihod.get(), "BitBtn1");
    typeInto(fPrihod->DBEdit1, QStringLiteral("12"));
    typeInto(fPrihod->DBEdit2, QStringLiteral("Шпатели"));
    menu("Журнал учета накладных");
    EXPECT_EQ("Были обнаружены следующие ошибки:\n'' is not a valid floating point value", ui.texts());
    // The failure comes before the preview, so nothing is recorded as shown and the header stays
    // open with the typed goods.
    EXPECT_EQ(0u, ui.shown.size());
    EXPECT_EQ(receiptsAtStart, storedReceipts());
    EXPECT_EQ(enteringHeader, headerShown());
    EXPECT_EQ("Шпатели", fPrihod->DBEdit2->shownText().toStdString());

    ui.messages.clear();
    // Only the missing sum is added; number and goods are still there from the first attempt.
    typeInto(fPrihod->DBEdit3, QStringLiteral("5"));
    menu("Журнал учета накладных");
    EXPECT_EQ("", ui.texts());
    ASSERT_EQ(1u, ui.shown.size());
    EXPECT_EQ("9,12,17", journalNumbers()) << "ordered by number by \"new\"";
    // The picker was not touched, so the date is its 10.05.2017, stored as 42865; the sum 5 is
    // stored as 50000.
    EXPECT_EQ(std::string(receiptsAtStart) + "|12,42865,Шпатели,50000,NULL", storedReceipts());
    EXPECT_EQ("12|Шпатели|5|10.05.2017| Browse", receipt());
    // The receipt that stays current is the new one, which has no lines yet.
    EXPECT_EQ("", shown(fPrihod->DBGrid2));
    EXPECT_EQ(idleHeader, headerShown());
}

TEST_F(ReceiptDocuments, TheJournalDropsANewReceiptNothingWasTypedIntoAndTheReturnActHasNoPage)
{
    // Nothing is typed, so there is no entry to complete: the blank row is given up without an
    // error, but the order by number set by the click remains and puts 9 before 17.
    click(fPrihod.get(), "BitBtn1");
    menu("Журнал учета накладных");
    EXPECT_EQ("9,17", journalNumbers());
    EXPECT_EQ(receiptsAtStart, storedReceipts());

    menu("Акт возврата");
    EXPECT_EQ("", ui.texts());
    // The journal's preview and the return act's: the act is shown even though its document has no
    // page.
    EXPECT_EQ(2u, ui.shown.size());
    EXPECT_EQ(0, reports.report(QStringLiteral("frAktVozvr")).document()->pageCount());
}

}
