// Two terminals on one server database, each a whole program in its own process (a program holds one data module as
// fmDM). The TwoTerminals tests are one terminal: they start this test program again as the other one, running one
// of the other terminal's cases (a TestRole). The other terminal tells what its screen shows on its standard output,
// and the test compares.
#include "DatabaseFile.h"
#include "Eventually.h"
#include "Program.h"
#include "ProgramSettings.h"
#include "ScreenReading.h"
#include "ScriptedUi.h"
#include "ShopFixture.h"
#include "SilentProxy.h"
#include "TestRole.h"
#include "UserInput.h"

#include "AnalyticsScreen.h"
#include "ChartPanel.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "FigureLabel.h"
#include "KlBaza.h"
#include "Report.h"
#include "RowAsRead.h"
#include "SalesFiguresLine.h"

#include <QBarSet>
#include <QAbstractBarSeries>
#include <QChart>
#include <QChartView>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <optional>

#include <gtest/gtest.h>

namespace {

// The data source the other terminal opens; set only in its environment.
const char* const otherTerminalSource = "TROVEL_OTHER_TERMINAL";

// How long a terminal waits for the other's change to show (it is made at once after the terminal is ready), and the
// test for the other terminal to start or end.
constexpr int changeShowsWithin = 10000;
constexpr int terminalAnswersWithin = 60000;

// One terminal: the whole program over the data source with the scripted message service, the default roles.
class Terminal {
public:
    explicit Terminal(const QString& source) : program_(defaultRolesOver(source)) {}

    // Logs in through the login window as a user types it: the same text as login and password.
    void logIn(const char* pair)
    {
        TfAvtoriz* login = program_.fAvtoriz.get();
        showActive(login);
        typeInto(child<QLineEdit>(login, "Edit1"), QLatin1String(pair));
        typeInto(child<QLineEdit>(login, "Edit2"), QLatin1String(pair));
        click(login, "Button1");
    }

    // Opens a screen from a workspace's menu (an item of the bar, or of one of its menus) and works it while it is
    // shown; what it opens in turn closes at once.
    void workScreen(QWidget* workspace, const QString& menu, QDialog* screen, const std::function<void()>& work,
                    const QString& item = {})
    {
        ui.onModal = [screen, work](QDialog* shown) {
            if (shown != screen)
                return;
            showActive(screen);
            work();
        };
        clickMenu(workspace, menu, item);
    }

    Program& program() { return program_; }
    ScriptedUi ui;

private:
    Program program_;
};

// The other terminal's process, as the test sees it: what it tells and how it ended. It is killed if it is still
// running when the test ends.
class OtherTerminal {
public:
    OtherTerminal(const char* work, const QString& source)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(otherTerminalSource), source);
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--other-terminal=%1").arg(QLatin1String(work))});
    }
    ~OtherTerminal()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    // What it told under this name, waiting for it; nothing when it ended or the wait ran out first.
    std::optional<std::string> told(const QString& name)
    {
        const QString mark = '@' + name + ' ';
        const QDeadlineTimer deadline(terminalAnswersWithin);
        for (;;) {
            const bool running = process_.state() != QProcess::NotRunning;
            output_ += process_.readAll();
            for (const QString& line : QString::fromUtf8(output_).split('\n'))
                if (line.startsWith(mark))
                    return line.mid(mark.size()).replace(QLatin1String("\\n"), QLatin1String("\n")).toStdString();
            if (!running || deadline.hasExpired())
                return std::nullopt;
            process_.waitForReadyRead(int(deadline.remainingTime()));
        }
    }

    // Its exit code once it has ended by itself, or -1 when it did not end in time.
    int exitCode()
    {
        if (!process_.waitForFinished(terminalAnswersWithin))
            return -1;
        output_ += process_.readAll();
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

    // Everything it wrote, for a failure's message.
    std::string output() const { return output_.toStdString(); }

private:
    QProcess process_;
    QByteArray output_;
};

// What the other terminal tells the test: "@name text" on a line of its own, line breaks in the text as "\n".
void tell(const char* name, const std::string& text)
{
    const QString line = QString::fromStdString(text).replace('\n', QLatin1String("\\n"));
    std::printf("@%s %s\n", name, line.toUtf8().constData());
    std::fflush(stdout);
}

// Lets the event loop run until the grid shows something else than it did; false when nothing changed in time.
bool showsAChange(DBGrid* grid)
{
    const std::string before = shown(grid);
    return QTest::qWaitFor([&] { return shown(grid) != before; }, changeShowsWithin);
}

// The texts one object of a report's last preparation printed, on every page in order, "," between them.
std::string printed(const reports::Report& report, const QString& object)
{
    QStringList texts;
    const auto& document = *report.document();
    for (int page = 0; page < document.pageCount(); ++page)
        for (const auto& item : document.items(page))
            if (item.name == object)
                texts << item.text;
    return texts.join(',').toStdString();
}

// A server database with goods, two transfers and one sale:
//   goods     1 "Кисть малая", 2 "Клей обойный", 3 "Валик"
//   transfers 1 goods 1 × 10 to "Обои", 2 goods 2 × 5 to "Краски"
//   sale      1 of transfer 1: 2 for 30 on 15.05.2017
class TwoTerminals : public ::testing::Test, public ShopFixture {
protected:
    TwoTerminals() : ShopFixture(Backend::Postgres)
    {
        for (const char* name : {"Обои", "Краски"})
            add("Otdel", {"Naimenovanie_otdela"}, {T(name)});
        for (const char* name : {"Кисть малая", "Клей обойный", "Валик"})
            add("Tovar", {"Naimenovanie_tovara", "Kolichestvo"}, {T(name), I(20)});
        const QStringList transfer{"Data_perem", "Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"};
        add("Peremesh_tovar", transfer, {day(12), I(1), I(1), I(10)});
        add("Peremesh_tovar", transfer, {day(13), I(2), I(2), I(5)});
        add("Prodaza", saleColumns, {I(2), day(15), M(300000), I(1), I(1), I(101), T("Чек")});
    }

    static Value day(int d) { return Value::dateTime(DateTime::fromDate(QDate(2017, 5, d))); }

    std::string storedSales() const
    {
        QStringList columns;
        for (const QString& c : saleColumns)
            columns << "coalesce(\"" + c + "\"::text, 'NULL')";
        return store->textRows("SELECT " + columns.join("||','||") + " FROM \"Prodaza\" ORDER BY \"ID_Prodaza\"")
            .join('|')
            .toStdString();
    }

    const QStringList saleColumns{"Kolichestvo realiz", "Data_prodazi", "Summa_prodazi", "Nom_Nakl_perem",
                                  "ID_Tovar",           "Nomer_pl_dok", "Naim_pl_dok"};
};

const char* const salesBefore = "Кисть малая|2|30|15.05.2017";
const char* const transfersBefore = "Кисть малая|10\nКлей обойный|5";

// The sales floor with the sales screen open on the first transfer: tells what both grids show, then what the
// sales grid shows once it changes, then what the sales journal prints for all time when opened from the same screen.
void salesScreenFollowsTheSales(Terminal& terminal)
{
    terminal.logIn("2");
    Program& program = terminal.program();
    terminal.workScreen(program.fRZala.get(), QStringLiteral("Продажи"), program.fProd.get(), [&] {
        TfProd& fProd = *program.fProd;
        const auto remainder = [&fProd] { return fProd.Figures->remainder()->text().toStdString(); };
        tell("ready", shown(fProd.DBGrid2) + '\n' + shown(fProd.DBGrid1));
        const std::string remainderBefore = remainder();
        tell("remainderBefore", remainderBefore);
        EXPECT_TRUE(showsAChange(fProd.DBGrid1));
        tell("sales", shown(fProd.DBGrid1));
        EXPECT_TRUE(QTest::qWaitFor([&] { return remainder() != remainderBefore; }, changeShowsWithin));
        tell("remainderAfter", remainder());
        terminal.ui.steps.push_back([](QDialog* period) {
            click(period, "AllTimeButton");
            return period->result();
        });
        clickMenu(&fProd, QStringLiteral("Журнал учета продаж"));
        tell("journal", printed(program.shopReports->report(QStringLiteral("frZupnalPr")), QStringLiteral("Memo9")));
    });
    tell("messages", terminal.ui.texts());
}

// The sales floor with the sales screen open: tells what the transfers grid shows once it changes, then sells on the
// new transfer and tells what the sales grid shows.
void salesScreenSellsATransferMadeElsewhere(Terminal& terminal)
{
    terminal.logIn("2");
    Program& program = terminal.program();
    terminal.workScreen(program.fRZala.get(), QStringLiteral("Продажи"), program.fProd.get(), [&] {
        TfProd& fProd = *program.fProd;
        tell("ready", shown(fProd.DBGrid2) + '\n' + shown(fProd.DBGrid1));
        EXPECT_TRUE(showsAChange(fProd.DBGrid2));
        tell("transfers", shown(fProd.DBGrid2));
        clickCell(fProd.DBGrid2, 2, QStringLiteral("Tovar"));
        click(&fProd, "BitBtn1");
        typeInto(fProd.DBEdit1, QStringLiteral("3"));
        typeInto(fProd.DBEdit2, QStringLiteral("45"));
        typeInto(fProd.DBEdit3, QStringLiteral("105"));
        click(&fProd, "BitBtn2");
        tell("sales", shown(fProd.DBGrid1));
    });
    tell("messages", terminal.ui.texts());
}

// The sales floor with the client base open and the change dialog open on the first client: tells what the grid
// shows, waits until it shows a change made on the other terminal, types a new discount over the one shown and
// presses "Ок"; tells what was reported and whether the dialog stayed open, then cancels it.
void clientChangeDialogMeetsAChangeMadeElsewhere(Terminal& terminal)
{
    terminal.logIn("2");
    Program& program = terminal.program();
    terminal.workScreen(program.fRZala.get(), QStringLiteral("Клиентская база"), program.fKlBaza.get(), [&] {
        TfKlBaza& fKlBaza = *program.fKlBaza;
        clickCell(fKlBaza.DBGrid1, 0, QStringLiteral("FIO"));
        terminal.ui.steps.push_back([&](QDialog* dialog) {
            showActive(dialog);
            tell("ready", shown(fKlBaza.DBGrid1));
            EXPECT_TRUE(showsAChange(fKlBaza.DBGrid1));
            typeInto(child<QLineEdit>(dialog, "Edit6"), QStringLiteral("9"));
            click(dialog, "Button1");
            tell("refused", terminal.ui.texts() + (dialog->isVisible() ? " (still open)" : " (closed)"));
            click(dialog, "Button2");
            return dialog->result();
        });
        click(&fKlBaza, "BitBtn2");
    });
}

// The warehouse with "Аналитика" open on the last twelve months: tells its total line and this month's bar, then
// the same once a sale shows in it.
void analyticsFollowTheSales(Terminal& terminal)
{
    terminal.logIn("1");
    Program& program = terminal.program();
    terminal.workScreen(program.fKsklad.get(), QStringLiteral("Склад"), program.fAnalitika.get(), [&] {
        AnalyticsScreen& screen = *program.fAnalitika;
        const auto shownNow = [&screen] {
            const auto* series = qobject_cast<QAbstractBarSeries*>(screen.MonthsChart->view()->chart()->series().value(0));
            const QBarSet* bars = series ? series->barSets().value(0) : nullptr;
            return screen.TotalLabel->text().section(QStringLiteral(": "), 1).toStdString() + " | " +
                   (bars ? QString::number(bars->at(bars->count() - 1)) : QStringLiteral("no bars")).toStdString();
        };
        const std::string before = shownNow();
        tell("ready", before);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownNow() != before; }, changeShowsWithin));
        tell("after", shownNow());
    }, QStringLiteral("Аналитика"));
    tell("messages", terminal.ui.texts());
}

// The other terminal's role: each case is the whole program over the data source its environment names.
std::function<void()> asOtherTerminal(void (*work)(Terminal&))
{
    return [work] {
        Terminal terminal(qEnvironmentVariable(otherTerminalSource));
        work(terminal);
    };
}

const TestRole otherTerminal("other-terminal",
                             {{"SalesScreenFollowsTheSales", asOtherTerminal(salesScreenFollowsTheSales)},
                              {"SalesScreenSellsATransferMadeElsewhere",
                               asOtherTerminal(salesScreenSellsATransferMadeElsewhere)},
                              {"ClientChangeDialogMeetsAChangeMadeElsewhere",
                               asOtherTerminal(clientChangeDialogMeetsAChangeMadeElsewhere)},
                              {"AnalyticsFollowTheSales", asOtherTerminal(analyticsFollowTheSales)}});

// Two clients, each with every column filled, for the change dialogs.
class TwoTerminalsWithClients : public TwoTerminals {
protected:
    TwoTerminalsWithClients()
    {
        const QStringList client{"FIO", "Birthday", "Adress", "Telephone", "Nom_disk_karti", "Kolichestvo_bonusov",
                                 "Procent"};
        add("Klientskaya_baza", client, {T("Иванова Анна"), day(1), T("Ленина 5"), T("55-12-01"), I(1001), I(40), I(5)});
        add("Klientskaya_baza", client, {T("Борисов Иван"), day(2), T("Мира 1"), T("55-40-07"), I(1002), I(0), I(3)});
    }

    std::string storedClients() const
    {
        return store
            ->textRows("SELECT concat_ws(',', \"FIO\", \"Telephone\", \"Nom_disk_karti\", \"Kolichestvo_bonusov\", "
                       "\"Procent\") FROM \"Klientskaya_baza\" ORDER BY \"Kod_Pokupatel\"")
            .join('|')
            .toStdString();
    }

    // Works this terminal's client base, the first client current.
    void inClientBase(Terminal& here, const std::function<void(TfKlBaza&)>& work)
    {
        here.logIn("2");
        Program& program = here.program();
        here.workScreen(program.fRZala.get(), QStringLiteral("Клиентская база"), program.fKlBaza.get(), [&] {
            clickCell(program.fKlBaza->DBGrid1, 0, QStringLiteral("FIO"));
            work(*program.fKlBaza);
        });
    }

    const std::string refusedThere = "AdoKlBaza: " + rowChangedElsewhere().toStdString() + ". (still open)";
    // The bonus count typed, then the balance beside it.
    const char* const clientsBefore = "Иванова Анна|01.05.2017|Ленина 5|55-12-01|1001|40|40|5\n"
                                      "Борисов Иван|02.05.2017|Мира 1|55-40-07|1002|0|0|3";
};

TEST_F(TwoTerminalsWithClients, AChangeDialogOnAClientChangedElsewhereRefusesToPutTheOldValuesBack)
{
    Terminal here(path);
    OtherTerminal other("ClientChangeDialogMeetsAChangeMadeElsewhere", path);
    ASSERT_EQ(clientsBefore, other.told("ready").value_or(other.output()));
    inClientBase(here, [&](TfKlBaza& fKlBaza) {
        here.ui.steps.push_back([](QDialog* dialog) {
            typeInto(child<QLineEdit>(dialog, "Edit4"), QStringLiteral("55-99-99"));
            click(dialog, "Button1");
            return dialog->result();
        });
        click(&fKlBaza, "BitBtn2");
    });
    EXPECT_EQ("", here.ui.texts());

    EXPECT_EQ(refusedThere, other.told("refused").value_or(other.output()));
    EXPECT_EQ(0, other.exitCode()) << other.output();
    EXPECT_EQ("Иванова Анна,55-99-99,1001,40,5|Борисов Иван,55-40-07,1002,0,3", storedClients());
}

TEST_F(TwoTerminalsWithClients, AChangeDialogOnAClientDeletedElsewhereWritesIntoNoOtherClient)
{
    Terminal here(path);
    OtherTerminal other("ClientChangeDialogMeetsAChangeMadeElsewhere", path);
    ASSERT_EQ(clientsBefore, other.told("ready").value_or(other.output()));
    here.ui.answer = Ui::Answer::Yes;
    inClientBase(here, [](TfKlBaza& fKlBaza) { click(&fKlBaza, "BitBtn4"); });
    EXPECT_EQ("Удалить текущую запись?", here.ui.texts());

    EXPECT_EQ(refusedThere, other.told("refused").value_or(other.output()));
    EXPECT_EQ(0, other.exitCode()) << other.output();
    EXPECT_EQ("Борисов Иван,55-40-07,1002,0,3", storedClients());
}

TEST_F(TwoTerminals, ASaleMadeOnOneShowsInTheOthersOpenSalesScreenAndJournal)
{
    Terminal here(path);
    here.logIn("2");
    OtherTerminal other("SalesScreenFollowsTheSales", path);
    ASSERT_EQ(std::string(transfersBefore) + '\n' + salesBefore, other.told("ready").value_or(other.output()));
    EXPECT_EQ("Остаток по перемещению: 8 шт.", other.told("remainderBefore").value_or(other.output()));
    Program& program = here.program();
    here.workScreen(program.fRZala.get(), QStringLiteral("Продажи"), program.fProd.get(), [&] {
        TfProd& fProd = *program.fProd;
        click(&fProd, "BitBtn1");
        typeInto(fProd.DBEdit1, QStringLiteral("4"));
        typeInto(fProd.DBEdit2, QStringLiteral("55,5"));
        typeInto(fProd.DBEdit3, QStringLiteral("104"));
        typeInto(fProd.DBEdit4, QStringLiteral("Квитанция"));
        click(&fProd, "BitBtn2");
    });
    EXPECT_EQ("", here.ui.texts());

    // Dated today, where the picker starts.
    EXPECT_EQ(std::string(salesBefore) + "\nКисть малая|4|55,5|" + shownToday(),
              other.told("sales").value_or(other.output()));
    EXPECT_EQ("Остаток по перемещению: 4 шт.", other.told("remainderAfter").value_or(other.output()));
    EXPECT_EQ("Кисть малая,Кисть малая", other.told("journal").value_or(other.output()));
    EXPECT_EQ("", other.told("messages").value_or(other.output()));
    EXPECT_EQ(0, other.exitCode()) << other.output();
}

TEST_F(TwoTerminals, ASaleMadeOnOneShowsInTheOthersOpenCharts)
{
    Terminal here(path);
    here.logIn("2");
    OtherTerminal other("AnalyticsFollowTheSales", path);
    ASSERT_EQ("продаж 0 на 0,00\u00a0₽ | 0", other.told("ready").value_or(other.output()));
    Program& program = here.program();
    here.workScreen(program.fRZala.get(), QStringLiteral("Продажи"), program.fProd.get(), [&] {
        TfProd& fProd = *program.fProd;
        click(&fProd, "BitBtn1");
        typeInto(fProd.DBEdit1, QStringLiteral("4"));
        typeInto(fProd.DBEdit2, QStringLiteral("55,5"));
        typeInto(fProd.DBEdit3, QStringLiteral("104"));
        click(&fProd, "BitBtn2");
    });
    EXPECT_EQ("", here.ui.texts());

    // Dated today, in the last month of the twelve.
    EXPECT_EQ("продаж 1 на 55,50\u00a0₽ | 55.5", other.told("after").value_or(other.output()));
    EXPECT_EQ("", other.told("messages").value_or(other.output()));
    EXPECT_EQ(0, other.exitCode()) << other.output();
}

TEST_F(TwoTerminals, ATransferTheWarehouseMakesIsSoldOnTheSalesFloorWithoutARestart)
{
    Terminal here(path);
    here.logIn("1");
    OtherTerminal other("SalesScreenSellsATransferMadeElsewhere", path);
    ASSERT_EQ(std::string(transfersBefore) + '\n' + salesBefore, other.told("ready").value_or(other.output()));
    Program& program = here.program();
    here.workScreen(program.fKsklad.get(), QStringLiteral("Перемещение товара "), program.fPeremesh.get(), [&] {
        TfPeremesh& fPeremesh = *program.fPeremesh;
        click(&fPeremesh, "BitBtn1");
        chooseByTyping(fPeremesh.DBLookupComboBox1, QStringLiteral("Кр")); // "Краски"
        chooseByTyping(fPeremesh.DBLookupComboBox2, QStringLiteral("Ва")); // "Валик"
        typeInto(fPeremesh.DBEdit2, QStringLiteral("7"));
        clickMenu(&fPeremesh, QStringLiteral("Сохранить"));
    });
    EXPECT_EQ("", here.ui.texts());

    EXPECT_EQ(std::string(transfersBefore) + "\nВалик|7", other.told("transfers").value_or(other.output()));
    EXPECT_EQ("Валик|3|45|" + shownToday(), other.told("sales").value_or(other.output()));
    EXPECT_EQ("", other.told("messages").value_or(other.output()));
    EXPECT_EQ(0, other.exitCode()) << other.output();
    EXPECT_EQ("2,42870,300000,1,1,101,Чек|3," + storedToday() + ",450000,3,3,105,NULL", storedSales());
}

// The server goes silent under a terminal: its windows say so in their titles, a sale typed meanwhile is refused at
// once and kept as typed, and once the server answers again the titles are as they were and the sale is stored.
TEST_F(TwoTerminals, AServerThatGoesSilentIsToldInTheTitlesAndTheSaleTypedMeanwhileIsKept)
{
    if (!testServerCanStop())
        GTEST_SKIP() << "the server TROVEL_TEST_POSTGRES names is not this test's to relay";
    static const QRegularExpression host(QStringLiteral("host=(\\S+)"));
    SilentProxy proxy(host.match(path).captured(1) + QStringLiteral("/.s.PGSQL.5432"));
    Terminal here(path.section(QStringLiteral(" dbname="), 1, 1).prepend(
        QStringLiteral("host=127.0.0.1 port=%1 user=trovel connect_timeout=2 dbname=").arg(proxy.port())));
    here.logIn("2");
    Program& program = here.program();
    TfRZala& floor = *program.fRZala;
    const QString floorTitle = floor.windowTitle();
    here.workScreen(&floor, QStringLiteral("Продажи"), program.fProd.get(), [&] {
        TfProd& fProd = *program.fProd;
        const QString salesTitle = fProd.windowTitle();
        proxy.silence();
        ASSERT_TRUE(eventually([&] { return fProd.windowTitle().endsWith(QStringLiteral("Нет связи с сервером")); },
                               30000));
        EXPECT_EQ(QStringLiteral("Нет связи с сервером"), floor.windowTitle());
        click(&fProd, "BitBtn1");
        typeInto(fProd.DBEdit1, QStringLiteral("4"));
        typeInto(fProd.DBEdit2, QStringLiteral("55,5"));
        typeInto(fProd.DBEdit3, QStringLiteral("104"));
        click(&fProd, "BitBtn2");
        EXPECT_NE(std::string::npos, here.ui.texts().find("cannot be reached now")) << here.ui.texts();
        EXPECT_EQ("4", fProd.DBEdit1->text().toStdString()) << "kept as typed";

        proxy.speak();
        ASSERT_TRUE(eventually([&] { return fProd.windowTitle() == salesTitle; }, 30000));
        click(&fProd, "BitBtn2");
    });
    EXPECT_EQ(floorTitle, floor.windowTitle());
    EXPECT_EQ("2,42870,300000,1,1,101,Чек|4," + storedToday() + ",555000,1,1,104,NULL", storedSales());
}

}
