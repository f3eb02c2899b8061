// "Аналитика" as the whole program shows it on the demo shop: opened from the workspaces' real menus, its range
// typed and chosen by the presets, its measures switched, a bar's tooltip, each chart saved as PNG or PDF, and
// sales posted while it is open, from this terminal and from another program on the file.
#include "ProgramSettings.h"
#include "ScriptedUi.h"
#include "TempDir.h"
#include "UserInput.h"

#include "AnalyticsScreen.h"
#include "ChartPanel.h"
#include "Charts.h"
#include "DateTimePicker.h"
#include "DemoShop.h"
#include "Program.h"
#include "SchemaSql.h"
#include "Store.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

using namespace analytics;

// Builds expected texts to compare with what the pickers show, so its format has to match theirs:
// two digits for day and month, as in 03.10.2026.
QString dayText(const QDate& day) { return day.toString(QStringLiteral("dd.MM.yyyy")); }

// Clicks into a date picker's day and types a day with its dots, then leaves with Tab.
void typeDay(DateTimePicker* picker, const QString& day)
{
    // Scans the edit along its middle, pixel by pixel, for the first x whose cursor position is 0,
    // the place before the first digit. The click goes one pixel further, into the day, which
    // comes first in dd.MM.yyyy.
    QLineEdit* text = picker->findChild<QLineEdit*>();
    const int middle = text->height() / 2;
    int x = 0;
    while (x < text->width() && text->cursorPositionAt(QPoint(x, middle)) != 0)
        ++x;
    clickAt(text, QPoint(x + 1, middle));
    typeKeys(day);
    // The callers read the screen's label and figures as soon as this returns, so the new day has
    // to be taken over by leaving the edit.
    pressKey(Qt::Key_Tab);
}

// Gives each test its own database file with the demo shop and a whole Program over it, so sales
// posted in one test are not seen by another. Test bodies run inside the modal window, through
// inAnalytics().
class AnalyticsScreenTest : public ::testing::Test {
protected:
    AnalyticsScreenTest()
    {
        path = dir.file("shop.db");
        // The file has to exist and be filled before the Program is made over it; both use the
        // path set just above.
        createDatabase(path, fillDemoShop);
        program = std::make_unique<Program>(defaultRolesOver(path));
    }

    // Logs in with the same text as login and password, opens "Аналитика" from the workspace's menu and works it while
    // it is shown.
    void inAnalytics(const char* login, const QString& menu, const std::function<void(AnalyticsScreen&)>& work)
    {
        TfAvtoriz* avtoriz = program->fAvtoriz.get();
        showActive(avtoriz);
        typeInto(child<QLineEdit>(avtoriz, "Edit1"), QLatin1String(login));
        typeInto(child<QLineEdit>(avtoriz, "Edit2"), QLatin1String(login));
        click(avtoriz, "Button1");
        // Login "1" leads to fKsklad and any other to fRZala. The casts give both branches of the
        // conditional one type.
        QWidget* workspace = QLatin1String(login) == "1" ? static_cast<QWidget*>(program->fKsklad.get())
                                                         : static_cast<QWidget*>(program->fRZala.get());
        bool worked = false;
        // The window is modal, so clickMenu() below returns only after it is done, and the test's
        // work has to run from this callback. It refers to locals of this call, so each call sets
        // its own.
        ui.onModal = [&](QDialog* shown) {
            // A failed ASSERT leaves only this callback. The flag then stays false and the check
            // after the menu click reports it too.
            ASSERT_EQ(program->fAnalitika.get(), shown);
            showActive(shown);
            worked = true;
            work(*program->fAnalitika);
        };
        clickMenu(workspace, menu, QStringLiteral("Аналитика"));
        EXPECT_TRUE(worked) << "the window was not shown";
    }

    // The values of one bar set of a chart.
    static QList<qreal> barValues(ChartPanel* panel, int set)
    {
        // The cast to the common base takes vertical and horizontal bars alike. A chart without
        // series gives null from value(0), the cast passes null on, and the result is an empty
        // list, which the test of a reversed range relies on.
        const auto* series = qobject_cast<QAbstractBarSeries*>(panel->view()->chart()->series().value(0));
        if (!series || set >= series->count())
            return {};
        QList<qreal> values;
        const QBarSet* bars = series->barSets()[set];
        for (int i = 0; i < bars->count(); ++i)
            values << bars->at(i);
        return values;
    }

    // Answers the next file dialog with a file name, noting its caption and the name it offered.
    void answerFile(const QString& name)
    {
        // Only queues the answer, so it has to be called before the click that opens the dialog.
        ui.steps.push_back([this, name](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            // EXPECT with an explicit return, since ASSERT returns nothing and this callback must
            // return an int.
            EXPECT_NE(files, nullptr);
            if (!files)
                return int(QDialog::Rejected);
            // The offered name is read before selectFile() replaces it. An entry looks like
            // "Сохранить как|Продажи по месяцам.png".
            offered << files->windowTitle() + '|' + QFileInfo(files->selectedFiles().value(0)).fileName();
            files->selectFile(name);
            return int(QDialog::Accepted);
        });
    }

    // Posts one sale of goods 1 under transfer 1. The units are ten-thousandths, so 1'234'500 is a
    // sum of 123.45. With `here` the row goes in through the program's own shared table, otherwise
    // through a second Store on the same file.
    void sell(const QDate& day, qint64 quantity, qint64 units, bool here)
    {
        SharedTable& sales = program->fmDM->ADOConnection1->table(QStringLiteral("Prodaza"));
        // Names and values are matched by position, so both lists have to change together.
        const QStringList names{"Kolichestvo realiz", "Data_prodazi", "Summa_prodazi", "Nom_Nakl_perem", "ID_Tovar"};
        const std::vector<Value> values{Value::integer(quantity), Value::dateTime(DateTime::fromDate(day)),
                                        Value::money(Money{units}), Value::integer(1), Value::integer(1)};
        if (here) {
            // The shared table takes column indexes where the Store takes names, so the names are
            // looked up first.
            std::vector<int> columns;
            for (const QString& name : names)
                columns.push_back(sales.columnIndex(name));
            sales.insertRow(columns, values, nullptr);
        } else {
            const auto store = Store::open(path);
            // The row is written by the other Store; the program's table is then told the inserted
            // row's key, so that it reads that row from the file.
            sales.refreshRow(store->insert(QStringLiteral("Prodaza"), names, values));
        }
    }

    // Members are destroyed in reverse order: the program goes first, while the scripted dialogs
    // and the folder with its database still exist.
    TempDir dir;
    QString path;
    ScriptedUi ui;
    // One entry for each dialog answered through answerFile(), in order. Dialogs answered by other
    // steps leave no entry.
    QStringList offered;
    std::unique_ptr<Program> program;
};

const QDate today = QDate::currentDate();
// Eleven months back from the first of this month, which makes twelve with the current one: on 15
// March 2026 it is 1 April 2025. Counting from the first keeps addMonths() from shortening a day
// such as the 31st.
const QDate yearAgo = QDate(today.year(), today.month(), 1).addMonths(-11);
// The day before the first of the next month, so months of 28 to 31 days all come out right.
const QDate monthEnd = QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1);

TEST_F(AnalyticsScreenTest, OpensFromEitherWorkspaceOnTheLastTwelveMonths)
{
    // The first of each pair serves as login and password, the second is the menu that holds the
    // item in that workspace. Both passes use the same Program.
    for (const auto& [login, menu] : {std::pair{"1", QStringLiteral("Склад")}, std::pair{"2", QStringLiteral("Ликвидация брака")}}) {
        SCOPED_TRACE(login);
        inAnalytics(login, menu, [&](AnalyticsScreen& screen) {
            EXPECT_EQ(QStringLiteral("Аналитика"), screen.windowTitle());
            EXPECT_EQ(dayText(yearAgo), screen.DateFrom->text());
            EXPECT_EQ(dayText(monthEnd), screen.DateTo->text());
            EXPECT_EQ(12u, screen.figures().months.size());
            // The label is rebuilt from the screen's own figures with the same text helpers, so
            // this checks how it is put together and not the amounts.
            EXPECT_EQ(QStringLiteral("%1 — %2: продаж %3 на %4")
                          .arg(monthLabel(SalesAnalytics::monthOf(yearAgo)), monthLabel(SalesAnalytics::monthOf(today)),
                               countText(screen.figures().total.count), moneyText(screen.figures().total.sum)),
                      screen.TotalLabel->text());
            for (ChartPanel* panel : {screen.MonthsChart, screen.DepartmentsChart, screen.TopChart, screen.StockChart})
                EXPECT_FALSE(panel->view()->chart()->series().isEmpty()) << panel->objectName().toStdString();
            EXPECT_EQ(QStringLiteral("Остатки по видам товаров (по расчётному остатку)"),
                      screen.StockChart->view()->chart()->title());
            // Leaving also ends the modal run, so the next pass can log in and open the window
            // from the other workspace.
            click(&screen, "BitBtn1");
            EXPECT_FALSE(screen.isVisible()) << "«Выйти» closes it";
        });
    }
}

TEST_F(AnalyticsScreenTest, TakesTheRangeFromThePresetsAndFromTypedDays)
{
    inAnalytics("1", QStringLiteral("Склад"), [&](AnalyticsScreen& screen) {
        // On 15 March 2026 the three ranges start on 1 March, 1 January and 1 April 2025, and each
        // ends on 31 March.
        const struct {
            const char* button;
            QDate from;
        } presets[] = {{"MonthButton", QDate(today.year(), today.month(), 1)},
                       {"QuarterButton", QDate(today.year(), today.month(), 1).addMonths(-2)},
                       {"YearButton", yearAgo}};
        for (const auto& preset : presets) {
            SCOPED_TRACE(preset.button);
            click(&screen, preset.button);
            EXPECT_EQ(dayText(preset.from), screen.DateFrom->text());
            EXPECT_EQ(dayText(monthEnd), screen.DateTo->text());
            // Both end months count, hence the one added: January to March is a difference of 2
            // and gives 3 months.
            EXPECT_EQ(size_t(SalesAnalytics::monthOf(today) - SalesAnalytics::monthOf(preset.from) + 1),
                      screen.figures().months.size());
        }
        // The demo shop's sales lie in 2026: all time runs from their first month.
        click(&screen, "AllTimeButton");
        EXPECT_EQ(QStringLiteral("01.09.2026"), screen.DateFrom->text());
        const qint64 allSales = screen.figures().total.count;
        EXPECT_EQ(11, allSales);

        // Days typed with their dots: October alone holds part of the sales.
        typeDay(screen.DateFrom, QStringLiteral("15.10.2026"));
        // The end is now before the start although both lie in October, so the order is judged by
        // the day and not by the month. The figures and the bars have to empty, not keep the
        // previous range.
        typeDay(screen.DateTo, QStringLiteral("03.10.2026"));
        EXPECT_EQ(QStringLiteral("Дата «с» позже даты «по»: нет месяцев."), screen.TotalLabel->text());
        EXPECT_TRUE(screen.figures().months.empty());
        EXPECT_TRUE(barValues(screen.MonthsChart, 0).isEmpty());
        typeDay(screen.DateTo, QStringLiteral("20.10.2026"));
        // ASSERT, since the next line reads months[0]. A range from the 15th to the 20th gives a
        // single month.
        ASSERT_EQ(1u, screen.figures().months.size());
        EXPECT_EQ(QStringLiteral("окт 2026"), screen.figures().months[0].label);
        EXPECT_LT(0, screen.figures().total.count);
        EXPECT_GT(allSales, screen.figures().total.count);
    });
}

TEST_F(AnalyticsScreenTest, SwitchesMeasuresAndTellsABarsExactValue)
{
    inAnalytics("1", QStringLiteral("Склад"), [&](AnalyticsScreen& screen) {
        click(&screen, "AllTimeButton");
        const Figures& f = screen.figures();
        QList<qreal> sums, counts;
        for (const MonthBar& bar : f.months) {
            // Sums are held in ten-thousandths and drawn in whole currency units: 1'234'500
            // becomes 123.45. The lists are compared exactly, bar by bar.
            sums << double(bar.current.sum) / 10000;
            counts << double(bar.current.count);
        }
        EXPECT_EQ(sums, barValues(screen.MonthsChart, 0));
        // Button 0 is the sum, shown at first, and button 1 the number of sales. The same bar set
        // has to take the new values and the title has to follow.
        clickOn(screen.MonthsChart->measureButton(1));
        EXPECT_EQ(counts, barValues(screen.MonthsChart, 0));
        EXPECT_EQ(QStringLiteral("Продажи по месяцам, число продаж"), screen.MonthsChart->view()->chart()->title());

        ASSERT_EQ(topCount, int(f.topByQuantity.size()));
        clickOn(screen.TopChart->measureButton(1));
        // The figures run from the most sold down, while horizontal bars are drawn from the bottom
        // up. The first figure is therefore the last value of the set.
        EXPECT_EQ(double(f.topByQuantity.front().totals.quantity), barValues(screen.TopChart, 0).back())
            << "the most sold on top";

        auto* series = qobject_cast<QBarSeries*>(screen.MonthsChart->view()->chart()->series().value(0));
        ASSERT_NE(series, nullptr);
        // The signal is emitted directly, so no mouse position is involved. Index 1 is October, as
        // all time starts with September.
        emit series->hovered(true, 1, series->barSets()[0]);
        EXPECT_EQ(monthTip(f.months[1], false), QToolTip::text());
        // The bars show counts at this point, yet the tip has to tell the sum and the count
        // together.
        EXPECT_EQ(QStringLiteral("окт 2026: %1, продаж: %2").arg(moneyText(f.months[1].current.sum)).arg(f.months[1].current.count),
                  QToolTip::text());
        emit series->hovered(false, 1, series->barSets()[0]);
        // Qt hides a tip after a short delay, so this waits for it instead of checking at once.
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); })) << "leaving the bar takes the tip away";

        auto* pie = qobject_cast<QPieSeries*>(screen.DepartmentsChart->view()->chart()->series().value(0));
        ASSERT_NE(pie, nullptr);
        // Slices and departments are matched by position, so their numbers must agree before the
        // first of each is compared.
        ASSERT_EQ(qsizetype(f.departments.size()), pie->count());
        emit pie->slices()[0]->hovered(true);
        EXPECT_EQ(shareTip(f.departments[0]), QToolTip::text());
        EXPECT_TRUE(QToolTip::text().startsWith(f.departments[0].name + QStringLiteral(": ")));
        EXPECT_EQ(percentText(f.departments[0].percent), pie->slices()[0]->label());
    });
}

TEST_F(AnalyticsScreenTest, SavesAChartAsPngOrPdf)
{
    inAnalytics("2", QStringLiteral("Ликвидация брака"), [&](AnalyticsScreen& screen) {
        // Each row is the name typed, the file expected and its first bytes. The ending decides
        // the format in either letter case, and a name without one gets ".png". In "\x89PNG" the
        // escape stops at 89, because P is not a hex digit.
        const struct {
            const char* typed;
            const char* written;
            QByteArray start;
        } files[] = {{"months.png", "months.png", "\x89PNG"}, {"months.PDF", "months.PDF", "%PDF"}, {"months", "months.png", "\x89PNG"}};
        for (const auto& file : files) {
            SCOPED_TRACE(file.typed);
            answerFile(dir.file(QLatin1String(file.typed)));
            clickOn(screen.MonthsChart->saveButton());
            QFile written(dir.file(QLatin1String(file.written)));
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.start, written.read(file.start.size()));
        }
        // Twice the viewport in each direction: a view of 300 by 200 gives an image of 600 by 400.
        EXPECT_EQ(screen.MonthsChart->view()->viewport()->size() * 2, QImage(dir.file(QStringLiteral("months.png"))).size())
            << "the chart as shown, twice as large";

        // Cancelled: nothing written; a folder that is not there: told, and nothing written either.
        ui.steps.push_back([](QDialog*) { return int(QDialog::Rejected); });
        clickOn(screen.StockChart->saveButton());
        const QString nowhere = dir.file(QStringLiteral("missing/stock.png"));
        answerFile(nowhere);
        clickOn(screen.StockChart->saveButton());
        // The start and the end are checked apart because the temporary folder between them
        // differs from run to run.
        EXPECT_TRUE(QString::fromStdString(ui.texts()).startsWith(QStringLiteral("Не удалось записать файл «/")));
        EXPECT_TRUE(QString::fromStdString(ui.texts()).endsWith(QStringLiteral("/missing/stock.png».")));
        EXPECT_FALSE(QFile::exists(nowhere));
    });
    EXPECT_EQ(QStringLiteral("Сохранить как|Продажи по месяцам.png"), offered.value(0));
    // The chart of months was saved three times, entries 0 to 2, and the cancelled dialog noted
    // nothing, so the stock chart's name is entry 3.
    EXPECT_EQ(QStringLiteral("Сохранить как|Остатки по видам товаров.png"), offered.value(3));
}

// A sale posted while the window is open shows in its month, here and from another program on the file; one dated
// outside the range changes nothing shown.
TEST_F(AnalyticsScreenTest, FollowsTheSalesPostedWhileItIsOpen)
{
    inAnalytics("1", QStringLiteral("Склад"), [&](AnalyticsScreen& screen) {
        // The range is the current month alone, so bar 0 is the one to watch in all the checks
        // below.
        click(&screen, "MonthButton");
        // A copy, because the screen's figures change with the sales posted next.
        const Totals before = screen.figures().total;
        sell(today, 2, 1'234'500, true);
        // The screen may take up a change through the event loop, so pending events are handled
        // before its figures are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(before.count + 1, screen.figures().total.count);
        EXPECT_EQ(before.sum + 1'234'500, screen.figures().total.sum);
        EXPECT_EQ(double(before.sum + 1'234'500) / 10000, barValues(screen.MonthsChart, 0).value(0));

        // The chart drawn in place tells the new figures too.
        auto* series = qobject_cast<QBarSeries*>(screen.MonthsChart->view()->chart()->series().value(0));
        ASSERT_NE(series, nullptr);
        // Index 0 is the only month in range. Its tip has to be made from the figures after the
        // sale, not from those the chart was first drawn with.
        emit series->hovered(true, 0, series->barSets()[0]);
        EXPECT_EQ(monthTip(screen.figures().months[0], false), QToolTip::text());
        EXPECT_TRUE(QToolTip::text().contains(moneyText(before.sum + 1'234'500)));
        emit series->hovered(false, 0, series->barSets()[0]);

        sell(today, 1, 100'000, false);
        QCoreApplication::processEvents();
        EXPECT_EQ(before.count + 2, screen.figures().total.count) << "from another program";

        sell(today.addYears(-3), 1, 100'000, true);
        QCoreApplication::processEvents();
        EXPECT_EQ(before.count + 2, screen.figures().total.count) << "outside the range";
        // Both sales in range, 1'234'500 and 100'000, make 1'334'500 or 133.45. The one of three
        // years ago is not in it.
        EXPECT_EQ(double(before.sum + 1'334'500) / 10000, barValues(screen.MonthsChart, 0).value(0));
    });
}

}
