/*
 * Exports a grid of six receipts to workbook and CSV files through the context menu or Ctrl+E,
 * reads the files back, and compares them with tables of expected cells in the grid's current
 * order. The file dialog is answered by a step queued in ui.steps beforehand, and whenChosen can
 * act once the export has begun. Beyond the content, the tests check that an export leaves the
 * dataset's state, current row and open cell alone, and that a cancelled or failed one leaves no
 * file behind or the old one intact. The last test reads a DatasetSheet directly while another
 * dataset adds rows.
 */
#include "WidgetFixture.h"

#include "DBGrid.h"
#include "DatasetModel.h"
#include "DatasetSheet.h"
#include "GridExport.h"
#include "ScreenCommands.h"
#include "SheetExport.h"
#include "SheetReading.h"
#include "TempDir.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Gives the order of the values in the add() calls below as well as the columns that
// storedReceipts() compares.
const QStringList receipt{"ID_Nakladnaya", "Data_postupl_tovara", "Perechen_naimen_tovara", "Summa_postavki",
                          "ID_Postavshik"};
// Starts with the bar that separates a cell's value from its number format in the text of a read
// workbook cell.
const QString money = "|#,##0.00 \"₽\"";

// Without a time the value stands for midnight, which the expected workbook cells show as
// T00:00:00.
Value at(QDate day, QTime time = {}) { return Value::dateTime(DateTime::fromDateAndTime(day, time)); }

// The receipts of the widget fixture (17 and 9) and four more: kopecks, a negative sum, a time of day, empty cells,
// texts a CSV file must quote.
class GridExportTest : public WidgetTest {
protected:
    GridExportTest()
    {
        // Sums are given in ten-thousandths: -1234567 is -123.4567 and 100 is 0.01. The text holds
        // quotation marks and a semicolon, the CSV separator, so it has to be quoted in the file.
        add("Prihod", receipt, {I(21), at(QDate(2026, 12, 1), QTime(14, 30)), T("Клей \"Момент\"; 30 мл"),
                                M(-1234567), I(1)});
        add("Prihod", receipt, {I(5), at(QDate(2026, 1, 31)), T("две\nстроки"), M(9999), I(2)});
        add("Prihod", receipt, {I(8), Value(), Value(), Value(), Value()});
        add("Prihod", receipt, {I(30), at(QDate(2025, 2, 28)), T("Ёлочные игрушки"), M(100), I(1)});
        open();
        window.setWindowTitle("Приход товара");
        grid = new DBGrid(&window);
        // Six columns with two hidden, so four reach the file. The hidden ones still count in
        // column indexes, which puts the sum at 4.
        grid->setColumns({
            GridColumn("ID_Nakladnaya").titled("Номер накладной"),
            GridColumn("ID_Prihoda").hidden(),
            GridColumn("Data_postupl_tovara").titled("Дата поступления"),
            GridColumn("Perechen_naimen_tovara").titled("Перечень"),
            GridColumn("Summa_postavki").titled("Сумма поставки"),
            GridColumn("ID_Postavshik").hidden(),
        });
        grid->setDataSource(dm->dsPrihod);
        sortOnTitleClick(grid);
        grid->resize(600, 150);
        window.resize(600, 150);
        showActive(&window);
        grid->setFocus();
        settle();
    }

    Dataset& receipts() const { return *dm->AdoPrihod; }

    // Answers the next file dialog with a path (and the filter the user picks), checking what it proposes.
    void answerFile(const QString& path, const QString& filter = {})
    {
        // The step runs when the file dialog opens, after this method has returned, so path and
        // filter are captured by value.
        ui.steps.push_back([this, path, filter](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            EXPECT_NE(files, nullptr);
            if (!files)
                return int(QDialog::Rejected);
            // Read before anything is selected, because selectFile() below would overwrite the
            // proposed name.
            proposed = files->selectedFiles().value(0);
            filters = files->nameFilters();
            if (!filter.isEmpty())
                files->selectNameFilter(filter);
            files->selectFile(path);
            // A zero timer fires when control is back in the event loop, after the dialog has been
            // accepted, so the callback meets the export already running.
            if (whenChosen)
                QTimer::singleShot(0, whenChosen);
            return int(QDialog::Accepted);
        });
    }

    // The dataset's state, current row and key, e.g. "Browse@2#3".
    std::string standing() const
    {
        // Must follow the order of Dataset::State, whose numeric value is the index.
        static const char* const states[] = {"Inactive", "Browse", "Insert", "Edit"};
        return QStringLiteral("%1@%2#%3")
            .arg(states[int(receipts().state())])
            .arg(receipts().currentRow())
            .arg(receipts().keyAt(receipts().currentRow()))
            .toStdString();
    }

    std::string storedReceipts() const { return stored("Prihod", receipt); }

    TempDir dir;
    QWidget window;
    DBGrid* grid = nullptr;
    QString proposed;
    QStringList filters;
    // Left empty by most tests; set it before the dialog opens, as the step looks at it when the
    // file is chosen.
    std::function<void()> whenChosen;
};

// The prefix tells the kind of a workbook cell: s for text, n for a number, d for a date. An empty
// cell is an empty string.
const QStringList titles{"s:Номер накладной", "s:Дата поступления", "s:Перечень", "s:Сумма поставки"};

// The rows by receipt number, as the workbook holds them.
std::map<int, QStringList> workbookRows{
    {17, {"n:170000|General", "d:2017-05-10T00:00:00|dd.mm.yyyy", "s:Кисти", "n:125000" + money}},
    {9, {"n:90000|General", "d:2017-06-01T00:00:00|dd.mm.yyyy", "s:Клей", "n:30000" + money}},
    {21, {"n:210000|General", "d:2026-12-01T14:30:00|dd.mm.yyyy hh:mm", "s:Клей \"Момент\"; 30 мл",
          "n:-1234567" + money}},
    {5, {"n:50000|General", "d:2026-01-31T00:00:00|dd.mm.yyyy", "s:две\nстроки", "n:9999" + money}},
    {8, {"n:80000|General", "", "", ""}},
    {30, {"n:300000|General", "d:2025-02-28T00:00:00|dd.mm.yyyy", "s:Ёлочные игрушки", "n:100" + money}},
};
// The same receipts as CSV text. A sum has a decimal comma and at least two decimals, with more
// where needed: 30000 is "3,00" and 9999 is "0,9999". The time of day appears where it is not
// midnight, as for receipt 21.
std::map<int, QStringList> csvRows{
    {17, {"17", "10.05.2017", "Кисти", "12,50"}},
    {9, {"9", "01.06.2017", "Клей", "3,00"}},
    {21, {"21", "01.12.2026 14:30", "Клей \"Момент\"; 30 мл", "-123,4567"}},
    {5, {"5", "31.01.2026", "две\nстроки", "0,9999"}},
    {8, {"8", "", "", ""}},
    {30, {"30", "28.02.2025", "Ёлочные игрушки", "0,01"}},
};

// The grid's rows in its order, as receipt numbers.
std::vector<int> gridOrder(const Dataset& receipts)
{
    std::vector<int> numbers;
    // A row with a negative key is not stored yet and is skipped, as the export leaves it out too.
    for (int r = 0; r < receipts.recordCount(); ++r)
        if (receipts.keyAt(r) >= 0)
            numbers.push_back(int(receipts.valueAt(r, receipts.fieldByName("ID_Nakladnaya").index()).asInteger()));
    return numbers;
}

TEST_F(GridExportTest, TheContextMenuWritesEveryShownCellInTheGridsOrder)
{
    // Row 0 is made current so that the right click, in the middle of the grid, hits a different
    // row. The assertion on the clicked row guards this, since otherwise an unchanged current row
    // would prove nothing.
    receipts().moveTo(0);
    const std::string before = standing();
    // The right click lands on another row than the current one, which stays current.
    const int clicked = grid->indexAt(grid->viewport()->rect().center()).row();
    ASSERT_GT(clicked, 0);
    const std::string file = storedReceipts();
    answerFile(dir.file("приход.xlsx"));
    clickContextMenu(grid->viewport(), "Экспорт в Excel…");
    settle();
    // The queued step is gone once a file dialog has used it, so an empty list proves that the
    // dialog opened.
    ASSERT_TRUE(ui.steps.empty()) << "no file dialog";
    EXPECT_EQ(QFileInfo(proposed).fileName(), "Приход товара.xlsx");
    EXPECT_EQ(filters, (QStringList{"Книга Excel (*.xlsx)", "CSV (разделитель «;») (*.csv)"}));

    const ReadSheet sheet = readWorkbook(dir.file("приход.xlsx"));
    ASSERT_FALSE(sheet.rows.empty());
    EXPECT_EQ(sheet.rows[0], titles);
    std::vector<QStringList> expected{titles};
    for (int number : gridOrder(receipts()))
        expected.push_back(workbookRows.at(number));
    EXPECT_EQ(sheet.rows, expected);
    EXPECT_EQ(sheet.headerBold, (std::vector<bool>{true, true, true, true}));
    // Freezing at A2 keeps the title row in view while the rows scroll.
    EXPECT_EQ(sheet.frozen, "A2");
    EXPECT_TRUE(ui.messages.empty()) << ui.texts();
    // Nothing moved, nothing stored.
    EXPECT_EQ(standing(), before);
    EXPECT_EQ(storedReceipts(), file);
}

TEST_F(GridExportTest, CtrlEAfterATitleClickWritesCsvInTheClickedOrder)
{
    // Sorted by sum, the receipts run 8 (empty), 21 (-123.4567), 30 (0.01), 5 (0.9999), 9 (3.00),
    // 17 (12.50). The two assertions make sure that the click really sorted them before the file
    // is compared with that order.
    clickTitle(grid, 4); // "Сумма поставки"
    settle();
    const std::vector<int> order = gridOrder(receipts());
    ASSERT_EQ(order.front(), 8) << "the empty sum first";
    ASSERT_EQ(order[1], 21) << "then the negative one";

    // The CSV filter picked, the name typed without a suffix.
    answerFile(dir.file("по сумме"), csvFilter());
    grid->setFocus();
    pressKey(Qt::Key_E, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(ui.steps.empty()) << "Ctrl+E opened no file dialog";

    const ReadCsv csv = readCsv(dir.file("по сумме.csv"));
    EXPECT_TRUE(csv.bom);
    std::vector<QStringList> expected{{"Номер накладной", "Дата поступления", "Перечень", "Сумма поставки"}};
    for (int number : order)
        expected.push_back(csvRows.at(number));
    EXPECT_EQ(csv.rows, expected);
}

TEST_F(GridExportTest, WhatIsTypedStaysTypedAndUnstored)
{
    const std::string file = storedReceipts();
    // A cell being typed into: the row is edited, the cell still open.
    clickCell(grid, 0, "Perechen_naimen_tovara");
    // The first letter opens the editor and replaces the old text; the rest has to go to the
    // editor itself.
    typeText(grid, "Н");
    QLineEdit* cell = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(cell, nullptr);
    typeText(cell, "овый перечень");
    const std::string editing = standing();
    ASSERT_EQ(editing.substr(0, 4), "Edit");

    answerFile(dir.file("a.xlsx"));
    pressKey(Qt::Key_E, Qt::ControlModifier);
    settle();
    EXPECT_EQ(standing(), editing);
    // The editor must be the same one as before, still open. An export that closed the cell would
    // hand its text to the dataset.
    EXPECT_TRUE(cell->isVisible());
    EXPECT_EQ(cell->text(), "Новый перечень");
    EXPECT_EQ(storedReceipts(), file);
    EXPECT_EQ(readWorkbook(dir.file("a.xlsx")).rows.size(), 7u);

    // A new row, not stored: left out of the file, still there to be typed into.
    showActive(&window); // as the window is again once the dialogs have closed
    // The first Escape undoes the open cell and the second cancels the row's edit, so Insert
    // starts from an unedited row.
    pressKey(Qt::Key_Escape);
    pressKey(Qt::Key_Escape);
    pressKey(Qt::Key_Insert);
    settle();
    const std::string inserting = standing();
    ASSERT_EQ(inserting.substr(0, 6), "Insert");
    answerFile(dir.file("b.xlsx"));
    pressKey(Qt::Key_E, Qt::ControlModifier);
    settle();
    EXPECT_EQ(standing(), inserting);
    // The dataset counts seven rows with the new one, and the file below also has seven, but there
    // they are the titles and six stored receipts.
    EXPECT_EQ(receipts().recordCount(), 7);
    const ReadSheet sheet = readWorkbook(dir.file("b.xlsx"));
    EXPECT_EQ(sheet.rows.size(), 7u) << "the title row and the six stored rows";
    EXPECT_EQ(storedReceipts(), file);
}

struct CancelCase {
    const char* name;
    const char* file;
    // Whether a file of that name exists before the export, which must then survive byte for byte.
    bool oldFile;
};

class GridExportCancel : public GridExportTest, public testing::WithParamInterface<CancelCase> {};

TEST_P(GridExportCancel, OtmenaLeavesNoFileAndTheOldOneUntouched)
{
    const QString path = dir.file(GetParam().file);
    if (GetParam().oldFile) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The user presses "Отмена" of the progress dialog as soon as the export runs.
    bool pressed = false;
    // Captures locals by reference, which holds because the export runs within pressKey() and
    // settle() below. A failed assertion in the lambda ends the lambda alone; pressed then stays
    // false and the test reports it.
    whenChosen = [&] {
        auto* progress = grid->findChild<QProgressDialog*>("exportProgress");
        ASSERT_NE(progress, nullptr);
        for (QPushButton* button : progress->findChildren<QPushButton*>())
            if (button->text() == "Отмена") {
                button->click();
                pressed = true;
            }
    };
    answerFile(path);
    pressKey(Qt::Key_E, Qt::ControlModifier);
    settle();
    // Without this check, an export that never showed its progress dialog could pass unnoticed in
    // the cases that expect no file.
    EXPECT_TRUE(pressed);
    // Hidden files are listed too, so that a temporary file left behind by the cancelled export is
    // found.
    const QStringList left = QDir(dir.file(".")).entryList(QDir::Files | QDir::Hidden);
    if (GetParam().oldFile) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old");
        EXPECT_EQ(left, QStringList{GetParam().file});
    } else {
        EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
    }
    EXPECT_TRUE(ui.messages.empty()) << ui.texts();
}

INSTANTIATE_TEST_SUITE_P(Files, GridExportCancel,
                         testing::Values(CancelCase{"new_xlsx", "a.xlsx", false}, CancelCase{"old_xlsx", "a.xlsx", true},
                                         CancelCase{"new_csv", "a.csv", false}, CancelCase{"old_csv", "a.csv", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The message box of a failure takes what the user types: input is no longer held for the progress dialog.
class TypingUi : public ScriptedUi {
public:
    // Types into a line edit of its own before passing the message on. If a modal progress dialog
    // still held the input, the keys would not arrive and typed would stay empty.
    Answer message(const QString& caption, const QString& text, Icon icon, Buttons buttons) override
    {
        QLineEdit box;
        box.show();
        QTest::keyClicks(&box, "ok");
        typed = box.text();
        return ScriptedUi::message(caption, text, icon, buttons);
    }
    QString typed;
};

TEST_F(GridExportTest, AFolderThatIsNotThereGivesOneMessage)
{
    // From here on the dialogs and messages are expected at this object instead of the fixture's
    // ui, so the step is queued here and the messages are read from it.
    TypingUi typing;
    typing.steps.push_back([this](QDialog* dialog) {
        qobject_cast<QFileDialog*>(dialog)->selectFile(dir.file("нет папки/a.xlsx"));
        return int(QDialog::Accepted);
    });
    pressKey(Qt::Key_E, Qt::ControlModifier);
    settle();
    ASSERT_EQ(typing.messages.size(), 1u);
    // Only the beginning is compared, since the path that follows differs from run to run.
    EXPECT_TRUE(typing.messages[0].text.startsWith("Не удалось записать файл «")) << typing.texts();
    EXPECT_EQ(typing.messages[0].icon, Ui::Icon::Error);
    EXPECT_EQ(typing.typed, "ok");
}

TEST_F(GridExportTest, ADialogCancelledWritesNothing)
{
    ui.steps.push_back([](QDialog*) { return int(QDialog::Rejected); });
    pressKey(Qt::Key_E, Qt::ControlModifier);
    settle();
    // Shows that the dialog did open and was declined; an export that did nothing would leave the
    // folder empty as well.
    EXPECT_TRUE(ui.steps.empty());
    EXPECT_TRUE(QDir(dir.file(".")).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(ui.messages.empty()) << ui.texts();
}

// Rows posted elsewhere while the rows are read: each stored row is read once, none twice.
TEST_F(GridExportTest, RowsArrivingMidwayMoveTheReadingAlong)
{
    receipts().setIndexFieldNames("ID_Nakladnaya");
    const int number = receipts().fieldByName("ID_Nakladnaya").index();
    DatasetSheet sheet(receipts(), {{number, "N"}});
    std::vector<qint64> read;
    // A second dataset on the same table, so the rows are posted without moving or editing the one
    // being read.
    Dataset other("other", *dm->ADOConnection1, "Prihod");
    other.setActive(true);
    while (sheet.next()) {
        read.push_back(sheet.cell(0).number);
        // Sorted by number, the reading stands at index 2. Receipt 1 arrives in front and shifts
        // the rest by one, so going on by index alone would read 9 a second time. Receipt 1 lies
        // behind the position and is not read, while 99 comes last. The size equals 3 once, so the
        // rows are added a single time.
        if (read.size() == 3) { // 5, 8, 9 read; one before them and one after arrive
            for (int n : {1, 99}) {
                other.append();
                other.fieldByName("ID_Nakladnaya").setValue(Value::integer(n));
                other.post();
            }
        }
    }
    EXPECT_EQ(read, (std::vector<qint64>{5, 8, 9, 17, 21, 30, 99}));
}

}
