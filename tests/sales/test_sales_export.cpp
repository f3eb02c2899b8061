/*
 * Drives the Excel export of the sales screen from its context menu, from Ctrl+E and from the
 * invoice's print preview, then reads the written workbook back and compares its cells. A test
 * queues its dialog answers in ui.steps before the action that opens the dialogs, and an empty
 * queue afterwards shows that they did open. Each test also compares the stored sales with those
 * at the start, so an export that wrote to the shop would be noticed.
 */
#include "SalesFixture.h"

#include "PreviewWindow.h"
#include "Prod.h"
#include "SheetReading.h"
#include "TempDir.h"

#include <QAction>
#include <QFileDialog>

namespace {

// Expected cells read as kind, value and number format. Numbers are in ten-thousandths: a sum of
// 30 is "n:300000" and a quantity of 2 is "n:20000".
const QString money = "|#,##0.00 \"₽\"";
const QString day14 = "d:2017-05-14T00:00:00|dd.mm.yyyy";
const QString day15 = "d:2017-05-15T00:00:00|dd.mm.yyyy";

// "Экспорт в Excel…" on the sales screen: its sales grid, and the goods invoice from its preview.
class SalesExportTest : public SalesTest {
protected:
    SalesExportTest()
    {
        startPickersAt(&fProd, QDate(2017, 5, 16));
        showActive(&fProd);
    }

    // Answers the next file dialog with a path in the scratch folder.
    void answerFile(const QString& name)
    {
        // The step runs after answerFile has returned, so the name is captured by value. ASSERT_NE
        // cannot be used in a lambda that returns int, hence the explicit test for null below.
        ui.steps.push_back([this, name](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            EXPECT_NE(files, nullptr);
            if (!files)
                return int(QDialog::Rejected);
            // Taken before selectFile replaces the selection, so that the name the program
            // proposes can be checked apart from the one saved under. Without a selection,
            // value(0) gives an empty string.
            proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
            files->selectFile(dir.file(name));
            return int(QDialog::Accepted);
        });
    }

    // The sales grid's rows as the workbook holds them, after its title row.
    std::vector<QStringList> exportedSales(const QString& name) const
    {
        const ReadSheet sheet = readWorkbook(dir.file(name));
        EXPECT_FALSE(sheet.rows.empty());
        // EXPECT_FALSE does not stop the function, so an empty sheet has to leave here before
        // rows[0] and begin() + 1 are used.
        if (sheet.rows.empty())
            return {};
        EXPECT_EQ(sheet.rows[0], (QStringList{"s:Наименование проданного товара", "s:Количество", "s:Сумма",
                                              "s:Дата продажи"}));
        return {sheet.rows.begin() + 1, sheet.rows.end()};
    }

    TempDir dir;
    QString proposed;
    TfProd fProd;
};

// Both sales are of the same goods, so quantity, sum and date tell them apart: 2 for 30 on the
// 15th, and 1 for 15 on the 14th.
const QStringList sale1{"s:Кисть малая", "n:20000|General", "n:300000" + money, day15};
const QStringList sale2{"s:Кисть малая", "n:10000|General", "n:150000" + money, day14};

TEST_F(SalesExportTest, TheSalesGridsContextMenuAndCtrlEFollowItsOrder)
{
    // Before any title click the order is taken from the dataset itself: key 1 in the first row
    // means sale1 is expected first.
    const std::vector<QStringList> inGridOrder =
        dm->AdoProd->keyAt(0) == 1 ? std::vector<QStringList>{sale1, sale2} : std::vector<QStringList>{sale2, sale1};
    answerFile("продажи.xlsx");
    clickContextMenu(fProd.DBGrid1->viewport(), "Экспорт в Excel…");
    settle();
    // A step left over means the dialog never asked for a path, so there would be no workbook to
    // read; the test stops here.
    ASSERT_TRUE(ui.steps.empty()) << "no file dialog";
    EXPECT_EQ(proposed, "Продажи.xlsx");
    EXPECT_EQ(exportedSales("продажи.xlsx"), inGridOrder);

    // Ordered by date with a title click: the sale of the 14th first.
    clickTitle(fProd.DBGrid1, 4);
    settle();
    answerFile("по дате.xlsx");
    showActive(&fProd); // as the window is again once the file dialog has closed
    fProd.DBGrid1->setFocus();
    pressKey(Qt::Key_E, Qt::ControlModifier);
    settle();
    EXPECT_EQ(exportedSales("по дате.xlsx"), (std::vector<QStringList>{sale2, sale1}));

    // The transfers grid exports its own rows.
    answerFile("перемещения.xlsx");
    clickContextMenu(fProd.DBGrid2->viewport(), "Экспорт в Excel…");
    settle();
    const ReadSheet transfers = readWorkbook(dir.file("перемещения.xlsx"));
    // The title row and three transfers. Being an ASSERT, it also keeps rows[0] from being read in
    // an empty sheet.
    ASSERT_EQ(transfers.rows.size(), 4u);
    EXPECT_EQ(transfers.rows[0], (QStringList{"s:Наименование товара", "s:Количество"}));
    EXPECT_EQ(storedSales(), salesAtStart);
    EXPECT_TRUE(ui.messages.empty()) << ui.texts();
}

TEST_F(SalesExportTest, ASaleBeingTypedIsNeitherStoredNorLost)
{
    click(&fProd, "BitBtn1");
    typeInto(fProd.DBEdit1, "7");
    typeInto(fProd.DBEdit2, "70");
    // The rest of the test has a meaning only while the typed sale is still pending.
    ASSERT_EQ(state(*dm->AdoProd), "Insert");

    answerFile("продажи.xlsx");
    // The focus leaves the entry controls for the grid, and the export then starts from there.
    // Neither may post or cancel the row, which the unchanged state and texts show below.
    fProd.DBGrid1->setFocus();
    pressKey(Qt::Key_E, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(ui.steps.empty()) << "no file dialog";

    EXPECT_EQ(exportedSales("продажи.xlsx").size(), 2u) << "the stored sales only";
    EXPECT_EQ(state(*dm->AdoProd), "Insert");
    EXPECT_EQ(fProd.DBEdit1->text(), "7");
    EXPECT_EQ(fProd.DBEdit2->text(), "70");
    EXPECT_EQ(storedSales(), salesAtStart);
    EXPECT_TRUE(ui.messages.empty()) << ui.texts();
}

TEST_F(SalesExportTest, TheGoodsInvoicesPreviewExportsItsRowsAsPrinted)
{
    printForReal();
    // The preview's step is queued ahead of the file dialog's, because the preview opens first and
    // its export action brings up the file dialog.
    ui.steps.push_back([](QDialog* dialog) {
        auto* preview = qobject_cast<reports::PreviewWindow*>(dialog);
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return int(QDialog::Rejected);
        auto* exportSheet = preview->findChild<QAction*>("actionExportSheet");
        EXPECT_NE(exportSheet, nullptr);
        if (exportSheet) {
            EXPECT_TRUE(exportSheet->isEnabled());
            EXPECT_EQ(exportSheet->text(), "Экспорт в Excel");
            exportSheet->trigger();
        }
        // Closes the preview once the export has been triggered.
        return int(QDialog::Rejected);
    });
    answerFile("накладная.xlsx");
    click(&fProd, "BitBtn4"); // "Сформировать товарную накладную" of transfer 1
    settle();
    ASSERT_TRUE(ui.steps.empty()) << "no preview or no file dialog";
    EXPECT_EQ(proposed, "frTovNakl.xlsx");

    const ReadSheet sheet = readWorkbook(dir.file("накладная.xlsx"));
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.rows[0], (QStringList{"s:№", "s:Товар", "s:Количество", "s:Сумма"}));
    // The rows in the order the invoice prints them, numbered as printed.
    const QString first = QString::fromStdString(printed("frTovNakl", "Memo9"));
    // The expected order below is derived from this printed text, so a failure shows it as well.
    SCOPED_TRACE(first.toStdString());
    // The part before the comma tells the sales apart: "30,00" gives "30", the sum of sale1, which
    // is then expected in the first row. Any other text expects sale2 there.
    const bool saleOneFirst = first.section(QLatin1Char(','), 0, 0) == "30";
    // The number column follows the printed order: in the first place "1" + "0000" makes 10000,
    // which is 1 in ten-thousandths.
    const QStringList one{"n:" + QString(saleOneFirst ? "1" : "2") + "0000|General", "s:Кисть малая",
                          "n:20000|General", "n:300000" + money};
    const QStringList two{"n:" + QString(saleOneFirst ? "2" : "1") + "0000|General", "s:Кисть малая",
                          "n:10000|General", "n:150000" + money};
    EXPECT_EQ(sheet.rows[1], saleOneFirst ? one : two);
    EXPECT_EQ(sheet.rows[2], saleOneFirst ? two : one);
    EXPECT_EQ(storedSales(), salesAtStart);
}

}
