/*
 * Drives the preview window the way a user would, through its actions, boxes, lists and nested
 * dialogs. A test queues steps in the ScriptedUi, then showReport prepares the report and each
 * dialog it opens is handed to the next step, while messages and shown dialogs are recorded for
 * later checks. Controls are looked up by object name, so renaming one in the window breaks these
 * tests. A step for a nested dialog must be queued inside the preview's own step, before the
 * action that opens it. Saved and exported files go to a temporary directory and are read back.
 */
#include "SampleData.h"
#include "ScriptedUi.h"
#include "DocumentFile.h"
#include "Report.h"
#include "PageView.h"
#include "PreviewWindow.h"
#include "ShowReport.h"
#include "Templates.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// The receipts journal over 51 receipts: two pages; receipt 52's supplier is only there when asked for.
class Preview : public testing::Test {
protected:
    // Must be declared before bound, whose initializer reads its definition; members are
    // initialized in the order of declaration.
    Report report{frZurnal()};
    BoundDatasets bound{report.definition(), 0};
    ScriptedUi ui;
    QTemporaryDir dir;

    // Page 1 of this journal holds 50 rows, so 51 receipts are the fewest that give a second page.
    void SetUp() override { bound.bind("frxDBDataset1", sampleSource(51)); }

    // Runs the print command with one scripted step that works the preview.
    void run(const std::function<void(PreviewWindow&)>& work)
    {
        // The step takes its own copy of work. It returns Rejected whatever happened, so the
        // preview ends once the work is done.
        ui.steps.push_back([work](QDialog* dialog) {
            auto* preview = qobject_cast<PreviewWindow*>(dialog);
            // The ASSERT macros return without a value and cannot be used in a lambda that returns
            // int, hence EXPECT followed by a test of the pointer.
            EXPECT_NE(preview, nullptr);
            if (preview) {
                // Delivers pending layout and paint events first, so that sizes and visibility are
                // settled before the work looks at them.
                QCoreApplication::processEvents();
                work(*preview);
            }
            return int(QDialog::Rejected);
        });
        showReport(report, bound.datasets);
        // A leftover step means that an action did not open the dialog the test had prepared for,
        // which would otherwise pass unnoticed.
        EXPECT_TRUE(ui.steps.empty()) << "a scripted dialog was never shown";
    }

    // Answers the next file dialog with a path.
    void answerFile(const QString& path)
    {
        ui.steps.push_back([path](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            EXPECT_NE(files, nullptr);
            if (!files)
                return int(QDialog::Rejected);
            files->selectFile(path);
            return int(QDialog::Accepted);
        });
    }
};

// The ASSERT leaves only this helper, not the calling test, which goes on with its next check.
// Events are processed after the action so that the view has caught up before anything is
// compared.
void trigger(PreviewWindow& preview, const char* action)
{
    auto* found = preview.findChild<QAction*>(action);
    ASSERT_NE(found, nullptr) << action;
    found->trigger();
    QCoreApplication::processEvents();
}

// Counts from 1 as the user sees it, whereas PreviewWindow::currentPage counts from 0.
int pageNumber(PreviewWindow& preview) { return preview.findChild<QSpinBox*>("pageBox")->value(); }
QString pageCount(PreviewWindow& preview) { return preview.findChild<QLabel*>("pageCount")->text().trimmed(); }

// Extracts the text with the external pdftotext tool, where "-" sends the result to standard
// output. The tool puts a form feed after each page, so counting '\f' gives the number of pages.
// If it cannot be started the result is empty and the callers' checks fail.
QString pdfText(const QString& path)
{
    QProcess tool;
    tool.start("pdftotext", {"-layout", path, "-"});
    tool.waitForFinished(60000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

TEST_F(Preview, opensModalMaximizedAtFullSizeOnPageOne)
{
    run([](PreviewWindow& preview) {
        EXPECT_TRUE(preview.isModal());
        EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(preview.findChild<QComboBox*>("zoomBox")->currentText(), "100 %");
        EXPECT_DOUBLE_EQ(preview.findChild<PageView*>("pageView")->zoom(), 1.0);
        EXPECT_EQ(pageNumber(preview), 1);
        EXPECT_EQ(pageCount(preview), "из 2");
        EXPECT_FALSE(preview.findChild<QAction*>("actionEditPage")->isEnabled());
        // The first page is drawn: its frames and texts darken part of the white paper.
        const QImage shot = preview.findChild<PageView*>("pageView")->viewport()->grab().toImage();
        // Looks at every second pixel in both directions, a quarter of the picture, and counts
        // those darker than grey level 80. More than 100 of them rule out a blank sheet without
        // tying the test to exact fonts.
        int dark = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2)
                dark += qGray(shot.pixel(x, y)) < 80;
        EXPECT_GT(dark, 100);
    });
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Preview, navigatesPages)
{
    run([](PreviewWindow& preview) {
        // The second "next" and the second "prior" press against the ends: on page 2 of 2 and on
        // page 1 the number must stay as it is.
        const std::pair<const char*, int> steps[] = {{"actionNextPage", 2}, {"actionNextPage", 2},
                                                     {"actionFirstPage", 1}, {"actionPriorPage", 1},
                                                     {"actionLastPage", 2}, {"actionPriorPage", 1}};
        for (const auto& [action, page] : steps) {
            trigger(preview, action);
            EXPECT_EQ(pageNumber(preview), page) << action;
            EXPECT_EQ(preview.currentPage(), page - 1) << action;
        }
    });
}

TEST_F(Preview, zoomListAndSteps)
{
    run([](PreviewWindow& preview) {
        auto* zoom = preview.findChild<QComboBox*>("zoomBox");
        auto* view = preview.findChild<PageView*>("pageView");
        const QStringList expected = {"25 %", "50 %", "75 %", "100 %", "150 %", "200 %", "По ширине страницы",
                                      "Страница целиком"};
        QStringList items;
        for (int i = 0; i < zoom->count(); ++i)
            items << zoom->itemText(i);
        EXPECT_EQ(items, expected);
        // Steps follow the list: from 100 % up to 150 %, then down twice over 100 % to 75 %.
        trigger(preview, "actionZoomIn");
        EXPECT_DOUBLE_EQ(view->zoom(), 1.5);
        EXPECT_EQ(zoom->currentText(), "150 %");
        trigger(preview, "actionZoomOut");
        trigger(preview, "actionZoomOut");
        EXPECT_DOUBLE_EQ(view->zoom(), 0.75);
        // The signal is emitted directly because changing the index in code does not raise
        // activated, which Qt keeps for choices made by the user.
        zoom->activated(zoom->findText("Страница целиком"));
        const QSize room = view->viewport()->size();
        // 297 mm is the height of the page, converted to pixels at 96 per inch. At zoom 1 that is
        // about 1123 pixels, so a viewport 800 pixels high allows a zoom of at most about 0.71.
        EXPECT_LE(297 * view->zoom() * 96 / 25.4, room.height());
        EXPECT_EQ(view->fit(), PageView::Fit::WholePage);
    });
}

TEST_F(Preview, thumbnailsListEveryPage)
{
    run([](PreviewWindow& preview) {
        auto* list = preview.findChild<QListView*>("thumbnails");
        EXPECT_FALSE(list->isVisible());
        trigger(preview, "actionThumbnails");
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->model()->rowCount(), 2);
        // Stands in for a mouse click on the second thumbnail; row 1 of the model is page 2.
        list->clicked(list->model()->index(1, 0));
        EXPECT_EQ(pageNumber(preview), 2);
    });
}

TEST_F(Preview, findsTextAndSaysWhenThereIsNone)
{
    run([](PreviewWindow& preview) {
        trigger(preview, "actionFind");
        auto* edit = preview.findChild<QLineEdit*>("findEdit");
        EXPECT_TRUE(edit->isVisible());
        edit->setText("2813,5"); // the amount of receipt 50, the last on page 1
        preview.findChild<QPushButton*>("findNext")->click();
        EXPECT_EQ(pageNumber(preview), 1);
        // The search goes on from the hit on page 1 and has to turn the page by itself.
        edit->setText("2850,5"); // receipt 51, alone on page 2
        preview.findChild<QPushButton*>("findNext")->click();
        EXPECT_EQ(pageNumber(preview), 2);
        edit->setText("нет такого текста");
        // The message is recorded by ui and needs no step of its own; it is checked once the
        // preview has closed.
        preview.findChild<QPushButton*>("findNext")->click();
    });
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Текст «нет такого текста» не найден.");
}

TEST_F(Preview, printsThroughThePrintDialogPresetToAllPagesOneCopyCollated)
{
    const QString pdf = dir.filePath("printed.pdf");
    run([&](PreviewWindow& preview) {
        // Captures by reference are enough here, since the step runs while the trigger below is
        // still on the stack.
        ui.steps.push_back([&](QDialog* dialog) {
            auto* print = qobject_cast<QPrintDialog*>(dialog);
            EXPECT_NE(print, nullptr);
            if (!print)
                return int(QDialog::Rejected);
            QPrinter* printer = print->printer();
            EXPECT_EQ(printer->copyCount(), 1);
            EXPECT_TRUE(printer->collateCopies());
            EXPECT_EQ(printer->printRange(), QPrinter::AllPages);
            EXPECT_EQ(print->maxPage(), 2);
            // Redirects the job into a PDF file before the dialog is accepted, so the test needs
            // no real printer and can read back what was printed.
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        trigger(preview, "actionPrint");
    });
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Журнал учета накладных от"));
    EXPECT_EQ(text.count('\f'), 2);
}

TEST_F(Preview, savesOpensAndExports)
{
    const QString saved = dir.filePath("journal.trep");
    const QString other = dir.filePath("other.trep");
    const QString exported = dir.filePath("journal.pdf");
    {
        // 120 rows of this template take 51 + 53 + 16, three pages, so the file cannot be confused
        // with the two-page journal.
        Report three(frInventariz());
        BoundDatasets goods(three.definition(), 120);
        three.prepare(goods.datasets);
        ASSERT_TRUE(saveDocument(*three.document(), other));
    }
    run([&](PreviewWindow& preview) {
        // Saving and exporting come before opening, because opening replaces the document shown.
        // Both files must therefore hold the journal's two pages, while the window ends up with
        // three.
        answerFile(saved);
        trigger(preview, "actionSave");
        answerFile(exported);
        trigger(preview, "actionExportPdf");
        answerFile(other);
        trigger(preview, "actionOpen");
        EXPECT_EQ(pageCount(preview), "из 3");
        EXPECT_EQ(preview.document().pageCount(), 3);
    });
    const auto reopened = loadDocument(saved);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->pageCount(), 2);
    EXPECT_EQ(pdfText(exported).count('\f'), 2);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Preview, openingAForeignFileIsReported)
{
    const QString bogus = dir.filePath("bogus.trep");
    QFile file(bogus);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a report");
    // Closing writes the buffered bytes out; otherwise the preview could find an empty file.
    file.close();
    run([&](PreviewWindow& preview) {
        answerFile(bogus);
        trigger(preview, "actionOpen");
        // A file that cannot be read leaves the current document on show.
        EXPECT_EQ(pageCount(preview), "из 2");
    });
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Ошибка");
    EXPECT_EQ(ui.messages[0].icon, Ui::Icon::Error);
}

// Replaces what a spin box holds by typed text, as a user selecting it all and typing does.
void typeInto(QWidget* box, const QString& text)
{
    // Key events pass through the widget's own editing and validation, which setting the value
    // from code would bypass.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// The journal's 51 receipts under a 40 mm top margin typed into the page settings: the pages are laid out anew,
// so every receipt is still printed and the rows that no longer fit page 1 go to page 2.
TEST_F(Preview, newMarginsLayThePagesOutAgain)
{
    run([&](PreviewWindow& preview) {
        // Leaves page 1 first, so the later check can tell a page that was kept from a jump back
        // to the start.
        trigger(preview, "actionNextPage");
        ui.steps.push_back([](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Параметры страницы");
            typeInto(dialog->findChild<QDoubleSpinBox*>("marginTop"), "40");
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            // Returns the dialog's own result, so the new margins count only if the click on OK
            // really accepted it.
            return dialog->result();
        });
        trigger(preview, "actionPageSettings");
        const PageDocument& document = preview.document();
        // The order is left, top, right, bottom: only the second value differs from the former 10
        // mm all round.
        EXPECT_EQ(document.setup().margins, QMarginsF(10, 40, 10, 10));
        ASSERT_EQ(pageCount(preview), "из 2");
        // The 30 mm added at the top cost page 1 six rows, from 50 down to 44, and the other 7 of
        // the 51 receipts move to page 2.
        EXPECT_EQ(placedBands(document, 0, "MasterData1").size(), 44u);
        ASSERT_EQ(placedBands(document, 1, "MasterData1").size(), 7u);
        EXPECT_EQ(placedBands(document, 1, "MasterData1").back().line, 51);
        EXPECT_EQ(pageNumber(preview), 2) << "the page shown stays";
        // 287 is the 297 mm page height less the 10 mm bottom margin. The small allowance absorbs
        // rounding in the floating-point sums; without a new layout, texts pushed down by 30 mm
        // would cross this line.
        for (int page = 0; page < 2; ++page)
            for (const TextItem& item : document.items(page))
                EXPECT_LE(document.paperBox(item.box).bottom(), 287 + 1e-9) << item.text.toStdString();
    });
}

TEST_F(Preview, cancelledPageSettingsKeepThePages)
{
    run([&](PreviewWindow& preview) {
        const PageDocument* before = &preview.document();
        ui.steps.push_back([](QDialog* dialog) {
            typeInto(dialog->findChild<QDoubleSpinBox*>("marginTop"), "40");
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                              Qt::LeftButton);
            return dialog->result();
        });
        trigger(preview, "actionPageSettings");
        // The same address shows that the document was not replaced, and the margins show that it
        // was not altered in place either.
        EXPECT_EQ(&preview.document(), before);
        EXPECT_EQ(preview.document().setup().margins, QMarginsF(10, 10, 10, 10));
    });
}

// A percentage typed into the zoom box and confirmed with Return sets the zoom; the list marks the step the zoom
// stands on, and none between steps; a text that is no percentage leaves the zoom as it was.
TEST_F(Preview, zoomBoxTakesATypedPercentage)
{
    run([](PreviewWindow& preview) {
        auto* zoom = preview.findChild<QComboBox*>("zoomBox");
        auto* view = preview.findChild<PageView*>("pageView");
        struct Typed {
            const char* text;
            double zoom;
            const char* shown;
            int listed; // the list's current entry
        };
        // The cases build on each other, so their order matters: "abc" must keep the 0.4 set by
        // "40%", and "0" must keep 2.0. The sign and the space are optional on input, but the box
        // shows them again afterwards. An entry of -1 means that the zoom lies between the listed
        // steps.
        const Typed cases[] = {{"130", 1.3, "130 %", -1},   {"75 %", 0.75, "75 %", 2}, {"40%", 0.4, "40 %", -1},
                               {"abc", 0.4, "40 %", -1},    {"200", 2.0, "200 %", 5}, {"0", 2.0, "200 %", 5}};
        for (const Typed& c : cases) {
            SCOPED_TRACE(c.text);
            typeInto(zoom->lineEdit(), QString::fromUtf8(c.text));
            QTest::keyClick(zoom->lineEdit(), Qt::Key_Return);
            EXPECT_DOUBLE_EQ(view->zoom(), c.zoom);
            EXPECT_EQ(zoom->currentText(), c.shown);
            EXPECT_EQ(zoom->currentIndex(), c.listed);
        }
        // A step reached by the zoom buttons is marked in the list too.
        zoom->activated(zoom->findText("Страница целиком"));
        trigger(preview, "actionZoomIn");
        EXPECT_EQ(zoom->currentIndex(), zoom->findText(zoom->currentText()));
        EXPECT_NE(zoom->currentText(), "Страница целиком");
    });
}

// The outline lists the pages; a click on one shows it.
TEST_F(Preview, outlineListsThePages)
{
    run([](PreviewWindow& preview) {
        auto* outline = preview.findChild<QTreeView*>("outline");
        EXPECT_FALSE(outline->isVisible());
        trigger(preview, "actionOutline");
        // Fatal, because a hidden tree gives no usable rectangle for the click below.
        ASSERT_TRUE(outline->isVisible());
        QAbstractItemModel* pages = outline->model();
        ASSERT_EQ(pages->rowCount(), 2);
        EXPECT_EQ(pages->index(0, 0).data().toString(), "Страница 1");
        EXPECT_EQ(pages->index(1, 0).data().toString(), "Страница 2");
        const QRect second = outline->visualRect(pages->index(1, 0));
        // A real click, aimed at the viewport because item views take mouse events there and
        // visualRect uses its coordinates.
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, second.center());
        EXPECT_EQ(pageNumber(preview), 2);
        trigger(preview, "actionFirstPage");
        // The link works both ways: turning the page by an action also moves the marked entry in
        // the outline.
        EXPECT_EQ(outline->currentIndex().row(), 0);
    });
}

TEST_F(Preview, fullScreenToggles)
{
    run([](PreviewWindow& preview) {
        trigger(preview, "actionFullScreen");
        // The window state is a set of flags, so only the full-screen bit is tested.
        EXPECT_TRUE(preview.windowState() & Qt::WindowFullScreen);
        trigger(preview, "actionFullScreen");
        EXPECT_FALSE(preview.windowState() & Qt::WindowFullScreen);
    });
}

TEST_F(Preview, emptyTemplateShowsNoPage)
{
    Report empty(frAktVozvr());
    // Queued by hand because run would show the fixture's journal. No pages is not an error: the
    // preview still opens, its page box is disabled, and the page actions must cope with having
    // nowhere to go.
    ui.steps.push_back([](QDialog* dialog) {
        auto* preview = qobject_cast<PreviewWindow*>(dialog);
        EXPECT_EQ(pageCount(*preview), "из 0");
        EXPECT_FALSE(preview->findChild<QSpinBox*>("pageBox")->isEnabled());
        trigger(*preview, "actionNextPage");
        trigger(*preview, "actionLastPage");
        return int(QDialog::Rejected);
    });
    showReport(empty, bound.datasets);
    EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(Preview, errorsAreListedInOneBoxInsteadOfThePreview)
{
    // Offers only the ID column, so three fields are missing in both rows, yet each is listed
    // once. No step is queued, as no dialog may appear.
    bound.bind("frxDBDataset1", std::make_unique<FakeSource>(QStringList{"ID_Nakladnaya"}, 2));
    showReport(report, bound.datasets);
    EXPECT_TRUE(ui.shown.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Ошибка");
    EXPECT_EQ(ui.messages[0].icon, Ui::Icon::Error);
    EXPECT_EQ(ui.messages[0].text, "Были обнаружены следующие ошибки:\nField 'Postavshik' not found\n"
                                   "Field 'Data_postupl_tovara' not found\nField 'Summa_postavki' not found");
}

}
