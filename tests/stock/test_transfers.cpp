// The transfers window as a warehouse user works it: the entry panel with its show/hide order, the two grids on the
// one transfers dataset, the lookups, the print command and the failures; each ends with what the database file
// holds.
#include "StockFixture.h"

#include "BitBtn.h"
#include "DBEdit.h"
#include "DBLookupComboBox.h"
#include "DateTimePicker.h"
#include "Panel.h"
#include "Peremesh.h"
#include "RunReport.h"
#include "ShopReports.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <functional>

namespace {

// Three transfers besides the stock fixture's goods and departments (Обои 1, Краски 2, Плитка 3):
//   1  01.06.2017  Краски  Клей обойный  5
//   2  15.05.2017  Обои    Валик         3
//   3  20.05.2017  Плитка  Кисть малая   1
class TransferTest : public StockTest {
protected:
    TransferTest()
    {
        const QStringList columns{"Data_perem", "Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"};
        add("Peremesh_tovar", columns, {day(2017, 6, 1), I(2), I(2), I(5)});
        add("Peremesh_tovar", columns, {day(2017, 5, 15), I(1), I(4), I(3)});
        add("Peremesh_tovar", columns, {day(2017, 5, 20), I(3), I(1), I(1)});
        open();
        fPeremesh = std::make_unique<TfPeremesh>();
        startPickersAt(fPeremesh.get(), QDate(2017, 5, 10));
        showActive(fPeremesh.get());
    }

    static Value day(int year, int month, int dayOfMonth)
    {
        return Value::dateTime(DateTime::fromDate(QDate(year, month, dayOfMonth)));
    }

    Dataset& transfers() const { return *dm->AdoPeremesh; }

    std::string storedTransfers() const
    {
        return stored("Peremesh_tovar", {"ID_Nakl", "Data_perem", "Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"});
    }

    // The entry panel's controls that are not hidden, in the design's order.
    std::string visible() const
    {
        const TfPeremesh& f = *fPeremesh;
        QStringList names;
        for (const QWidget* w : std::initializer_list<const QWidget*>{
                 f.BitBtn1, f.BitBtn2, f.Label1, f.Label2, f.DateTimePicker1, f.Label3, f.DBLookupComboBox1, f.Bevel1,
                 f.Label4, f.Label5, f.DBLookupComboBox2, f.Label6, f.DBEdit2})
            if (!w->isHidden())
                names << w->objectName();
        return names.join(' ').toStdString();
    }

public:
    void menu(const char* command) { clickMenu(fPeremesh.get(), QString::fromUtf8(command)); }

    std::unique_ptr<TfPeremesh> fPeremesh;
};

const char* const idle = "BitBtn1 BitBtn2 Bevel1 Label4";
const char* const idleAfterSave = "BitBtn1 BitBtn2 Label4";
const char* const entering = "BitBtn2 Label1 Label2 DateTimePicker1 Label3 DBLookupComboBox1 Bevel1 Label4 Label5 "
                             "DBLookupComboBox2 Label6 DBEdit2";
const char* const storedAtStart = "1,42887,2,2,5|2,42870,1,4,3|3,42875,3,1,1";

TEST_F(TransferTest, ShowsTheDesignsPanelsGridsAndMenu)
{
    TfPeremesh& f = *fPeremesh;
    EXPECT_EQ("Перемещение товара в отделы магазина", f.windowTitle().toStdString());
    EXPECT_EQ(QSize(768, 485), f.size()) << "776 × 512 with the frame";
    EXPECT_EQ(321, f.Panel1->height());
    EXPECT_EQ(QSize(217, 33), f.BitBtn1->size());
    EXPECT_EQ(QSize(129, 41), f.BitBtn2->size());
    EXPECT_EQ(97, f.DBGrid2->height());
    EXPECT_EQ(17, f.Label4->font().pixelSize());
    EXPECT_TRUE(f.Label4->font().bold());
    EXPECT_EQ("dd.MM.yyyy", f.DateTimePicker1->displayFormat().toStdString());
    EXPECT_EQ("10.05.2017", f.DateTimePicker1->text().toStdString());
    EXPECT_EQ(idle, visible());

    EXPECT_EQ("N2 Сохранить*,N4 Отменить*,N5 Выйти*", commandsOf(f.MainMenu1));

    EXPECT_EQ("«Номер накладной на перемещение»:default:right:bold centred\n"
              "«Дата перемещения»:default:left:bold centred\n"
              "«Отдел»:default:left:bold centred",
              columnsOf(f.DBGrid2));
    EXPECT_EQ("«Наименование товара»:229:left:bold centred\n"
              "«Количество»:108:right:bold centred",
              columnsOf(f.DBGrid1));
    EXPECT_EQ("1|01.06.2017|Краски\n2|15.05.2017|Обои\n3|20.05.2017|Плитка", shown(f.DBGrid2));
    EXPECT_EQ("Клей обойный|5\nВалик|3\nКисть малая|1", shown(f.DBGrid1));

    click(&f, "BitBtn1");
    EXPECT_EQ("DateTimePicker1,DBLookupComboBox1,DBLookupComboBox2,DBEdit2,DBGrid2,BitBtn2,DBGrid1",
              tabOrder(f.DateTimePicker1));
    EXPECT_EQ(storedAtStart, storedTransfers());
}

// "Новая накладная на перемещение" orders by number, inserts and shows the entry controls and the line; "Сохранить"
// stores the picker's date, both keys and the quantity, hides them and the line, and keeps the heading.
TEST_F(TransferTest, SaveStoresTheTransferAndHidesTheEntryAndTheLine)
{
    TfPeremesh& f = *fPeremesh;
    clickTitle(f.DBGrid2, columnOf(f.DBGrid2, QStringLiteral("Data_perem")));
    click(&f, "BitBtn1");
    EXPECT_EQ(entering, visible());
    EXPECT_EQ("ID_Nakl", transfers().indexFieldNames().toStdString());
    EXPECT_EQ(Dataset::State::Insert, transfers().state());
    EXPECT_EQ("||\n1|01.06.2017|Краски\n2|15.05.2017|Обои\n3|20.05.2017|Плитка", shown(f.DBGrid2))
        << "by number, the new row before the current one";

    chooseByTyping(f.DBLookupComboBox1, QStringLiteral("Пл"));   // "Плитка"
    chooseByKeys(f.DBLookupComboBox2, Qt::Key_Down, 2);          // "Клей обойный"
    typeInto(f.DBEdit2, QStringLiteral("12"));
    menu("Сохранить");
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(idleAfterSave, visible());
    EXPECT_EQ("4|10.05.2017|Плитка", currentLine(f.DBGrid2)) << "the number shows once stored";
    EXPECT_EQ("Клей обойный|12", currentLine(f.DBGrid1));
    EXPECT_EQ(std::string(storedAtStart) + "|4,42865,3,2,12", storedTransfers());

    click(&f, "BitBtn1");
    EXPECT_EQ(entering, visible()) << "the line shows again";
    menu("Отменить");
    EXPECT_EQ(idleAfterSave, visible()) << "cancel goes back to the start";
    EXPECT_EQ("1|01.06.2017|Краски\n2|15.05.2017|Обои\n3|20.05.2017|Плитка\n4|10.05.2017|Плитка", shown(f.DBGrid2))
        << "the stored row takes its place by number";
    EXPECT_EQ(std::string(storedAtStart) + "|4,42865,3,2,12", storedTransfers());
}

// Nothing chosen and nothing typed: both keys and the quantity are stored as NULL and show blank.
TEST_F(TransferTest, SaveWithNothingChosenStoresNulls)
{
    TfPeremesh& f = *fPeremesh;
    click(&f, "BitBtn1");
    menu("Сохранить");
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ("4|10.05.2017|", currentLine(f.DBGrid2));
    EXPECT_EQ("|", currentLine(f.DBGrid1));
    EXPECT_EQ(std::string(storedAtStart) + "|4,42865,NULL,NULL,NULL", storedTransfers());
}

TEST_F(TransferTest, ReorderingTheTransfersGridReordersTheGoodsGridAndBothMoveTogether)
{
    TfPeremesh& f = *fPeremesh;
    clickTitle(f.DBGrid2, columnOf(f.DBGrid2, QStringLiteral("Data_perem")));
    EXPECT_EQ("2|15.05.2017|Обои\n3|20.05.2017|Плитка\n1|01.06.2017|Краски", shown(f.DBGrid2));
    EXPECT_EQ("Валик|3\nКисть малая|1\nКлей обойный|5", shown(f.DBGrid1));
    EXPECT_EQ("1|01.06.2017|Краски", currentLine(f.DBGrid2)) << "the same row stays current";

    clickCell(f.DBGrid1, 1, QStringLiteral("Tovar"));
    EXPECT_EQ("3|20.05.2017|Плитка", currentLine(f.DBGrid2));
    EXPECT_EQ(1, f.DBGrid2->currentIndex().row());
    clickCell(f.DBGrid2, 0, QStringLiteral("Otdel"));
    EXPECT_EQ(0, f.DBGrid1->currentIndex().row());
    EXPECT_EQ("Валик|3", currentLine(f.DBGrid1));
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(storedAtStart, storedTransfers());
}

// A transfer being entered with nothing typed into it yet survives closing the window without a question: the entry
// controls and the picker's date are there at the next opening, and the save then stores them.
TEST_F(TransferTest, ClosingInTheMiddleOfAnEntryKeepsItForTheNextOpening)
{
    TfPeremesh& f = *fPeremesh;
    click(&f, "BitBtn1");
    f.DateTimePicker1->setFocus(Qt::TabFocusReason); // as Tab gives it, on the day
    pressKey(Qt::Key_Up);
    menu("Выйти");
    EXPECT_EQ("", ui.texts()) << "nothing typed into the row yet: nothing to ask";
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Dataset::State::Insert, transfers().state());

    showActive(&f);
    EXPECT_EQ(entering, visible());
    EXPECT_EQ("11.05.2017", f.DateTimePicker1->text().toStdString());
    chooseByTyping(f.DBLookupComboBox1, QStringLiteral("О")); // "Обои"
    EXPECT_EQ(storedAtStart, storedTransfers());
    menu("Сохранить");
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(std::string(storedAtStart) + "|4,42866,1,NULL,NULL", storedTransfers());
    EXPECT_EQ("11.05.2017", f.DateTimePicker1->text().toStdString()) << "nothing resets the picker";
}

// A click on a title in the middle of an entry re-orders the transfers and keeps the quantity typed.
TEST_F(TransferTest, ATitleClickMidEntryKeepsTheTypedQuantity)
{
    TfPeremesh& f = *fPeremesh;
    click(&f, "BitBtn1");
    chooseByTyping(f.DBLookupComboBox1, QStringLiteral("К")); // "Краски"
    typeInto(f.DBEdit2, QStringLiteral("7"));
    clickTitle(f.DBGrid2, columnOf(f.DBGrid2, QStringLiteral("Data_perem")));
    EXPECT_EQ("7", f.DBEdit2->shownText().toStdString());
    menu("Сохранить");
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(std::string(storedAtStart) + "|4,42865,2,NULL,7", storedTransfers());
}

// Changing only the quantity of a stored transfer in the goods grid and choosing "Сохранить" keeps its date, its
// department and its goods: the hidden picker shows the row's own date while the row is edited.
TEST_F(TransferTest, SavingAChangedQuantityKeepsTheRestOfTheTransfer)
{
    TfPeremesh& f = *fPeremesh;
    const DateTime own = f.DateTimePicker1->value();
    clickCell(f.DBGrid2, 1, QStringLiteral("Otdel"));
    typeIntoCell(f.DBGrid1, QStringLiteral("Kolichestvo_perem_tov"), QStringLiteral("7"));
    menu("Сохранить");
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ("1,42887,2,2,5|2,42870,1,4,7|3,42875,3,1,1", storedTransfers());
    EXPECT_EQ(own, f.DateTimePicker1->value()) << "the picker has its own date back";
}

struct FailureCase {
    const char* name;
    std::function<void(TransferTest&, TfPeremesh&)> act;
    const char* message;
    const char* visible;
    const char* order;
};
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class TransferFailure : public TransferTest, public ::testing::WithParamInterface<FailureCase> {};

const FailureCase failures[] = {
    {"SaveWhileIdle", [](TransferTest& t, TfPeremesh&) { t.menu("Сохранить"); },
     "AdoPeremesh: Dataset not in edit or insert mode.", idle, ""},
    {"SaveAfterCancelWithoutAChange",
     [](TransferTest& t, TfPeremesh& f) {
         click(&f, "BitBtn1");
         t.menu("Отменить");
         t.menu("Сохранить");
     },
     "AdoPeremesh: Dataset not in edit or insert mode.", idleAfterSave, "ID_Nakl"},
    {"TitleClickOnTheDepartment",
     [](TransferTest&, TfPeremesh& f) {
         clickTitle(f.DBGrid2, columnOf(f.DBGrid2, QStringLiteral("Data_perem")));
         clickTitle(f.DBGrid2, columnOf(f.DBGrid2, QStringLiteral("Otdel")));
     },
     "AdoPeremesh: Field 'Otdel' is not stored in the table and cannot order the rows.", idle, "Data_perem"},
};

TEST_P(TransferFailure, IsReportedAndChangesNothing)
{
    GetParam().act(*this, *fPeremesh);
    EXPECT_EQ(GetParam().message, ui.texts());
    EXPECT_EQ(GetParam().visible, visible());
    EXPECT_EQ(GetParam().order, transfers().indexFieldNames().toStdString());
    EXPECT_EQ(3, transfers().recordCount());
    EXPECT_EQ(storedAtStart, storedTransfers());
}

INSTANTIATE_TEST_SUITE_P(Cases, TransferFailure, ::testing::ValuesIn(failures),
                         [](const auto& info) { return std::string(info.param.name); });

// A quantity that is not a whole number stops the save after the date and both keys are written; corrected, the
// next save stores the transfer.
TEST_F(TransferTest, QuantityThatIsNotAWholeNumberStopsTheSaveUntilCorrected)
{
    TfPeremesh& f = *fPeremesh;
    click(&f, "BitBtn1");
    chooseByTyping(f.DBLookupComboBox1, QStringLiteral("К")); // "Краски"
    chooseByKeys(f.DBLookupComboBox2, Qt::Key_Down);          // "Кисть малая"
    typeInto(f.DBEdit2, QStringLiteral("1-2"));
    menu("Сохранить");
    EXPECT_EQ("'1-2' is not a valid integer value for field 'Kolichestvo_perem_tov'", ui.texts());
    EXPECT_EQ(entering, visible());
    EXPECT_EQ(Dataset::State::Insert, transfers().state());
    EXPECT_EQ("10.05.2017|2|1|", rowsOf(transfers(), {"Data_perem", "Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"})
                                     .split('\n')
                                     .at(transfers().currentRow())
                                     .toStdString());
    EXPECT_EQ(storedAtStart, storedTransfers());

    typeInto(f.DBEdit2, QStringLiteral("12"));
    menu("Сохранить");
    EXPECT_EQ(idleAfterSave, visible());
    EXPECT_EQ(std::string(storedAtStart) + "|4,42865,2,1,12", storedTransfers());
}

struct PrintCase {
    const char* name;
    std::function<void(TfPeremesh&)> whilePending;
    const char* storedAfter;
    const char* lastTransfer;
};
void PrintTo(const PrintCase& c, std::ostream* out) { *out << c.name; }

class PrintingATransfer : public TransferTest, public ::testing::WithParamInterface<PrintCase> {};

const PrintCase prints[] = {
    {"WithAChoiceStoresIt",
     [](TfPeremesh& f) { chooseByTyping(f.DBLookupComboBox2, QStringLiteral("В")); }, // "Валик"
     "|4,42865,NULL,4,NULL", "4|10.05.2017|"},
    {"WithoutAChangeDropsIt", [](TfPeremesh&) {}, "", "3|20.05.2017|Плитка"},
};

// "Печать" while a new transfer is pending completes it first with the steps of "Сохранить" (the picker's date
// included), as moving off a row does; the document then reads every transfer and leaves the last one current in
// both grids, and the panel is back where it started.
TEST_P(PrintingATransfer, CompletesThePendingTransferAndEndsOnTheLast)
{
    TfPeremesh& f = *fPeremesh;
    ShopReports reports(*dm, {});
    QStringList errors;
    installReportRunner([&](const QString& name) { errors << reports.prepare(name); });
    click(&f, "BitBtn1");
    GetParam().whilePending(f);
    click(&f, "BitBtn2");
    installReportRunner({});

    EXPECT_EQ("", errors.join('\n').toStdString());
    EXPECT_EQ("", ui.texts());
    EXPECT_EQ(std::string(storedAtStart) + GetParam().storedAfter, storedTransfers());
    EXPECT_EQ(Dataset::State::Browse, transfers().state());
    EXPECT_EQ(GetParam().lastTransfer, currentLine(f.DBGrid2));
    EXPECT_EQ(transfers().recordCount() - 1, f.DBGrid1->currentIndex().row());
    EXPECT_EQ(idleAfterSave, visible());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintingATransfer, ::testing::ValuesIn(prints),
                         [](const auto& info) { return std::string(info.param.name); });

}
