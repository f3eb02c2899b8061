// "Остатки товара" as the shop uses it: documents entered through the real screens, then every figure of the window
// beside the same figures computed in SQL on the database file; the order, the find box, the filter, the printed
// sheet and changes made by another program reaching the open window.
#include "StockFixture.h"

#include "BitBtn.h"
#include "DBEdit.h"
#include "DBLookupComboBox.h"
#include "Likvid.h"
#include "Likvidac.h"
#include "Peremesh.h"
#include "Prihod.h"
#include "Prod.h"
#include "RunReport.h"
#include "ShopReports.h"
#include "ShowReport.h"
#include "StockBalancesModel.h"
#include "StockBalancesScreen.h"
#include "StockInSql.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTableView>
#include <map>

namespace {

// The stock tests' goods with one more (5 "Шпатель", 12 typed), their receipt lines, a transfer, a client with a
// claim and a write-off act without lines:
//   receipt 1: Кисть малая 3, Клей обойный 2; receipt 2: Валик 1
//   transfer 1: 15.05.2017 Обои, Кисть малая 2
//   act 1: 10.05.2017 Сидоров, Списание; claim 1 of Иванова Анна
class StockBalancesTest : public StockTest {
protected:
    StockBalancesTest()
    {
        add("Tovar", {"Naimenovanie_tovara", "Kolichestvo"}, {T("Шпатель"), I(12)});
        const QStringList line{"ID_Prihoda", "ID_Tovar", "Kolichestvo_postavki", "Cena_postavki"};
        add("Sostav_prihoda", line, {I(1), I(1), I(3), M(125000)});
        add("Sostav_prihoda", line, {I(1), I(2), I(2), M(30000)});
        add("Sostav_prihoda", line, {I(2), I(4), I(1), M(250000)});
        add("Peremesh_tovar", {"Data_perem", "Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"},
            {day(2017, 5, 15), I(1), I(1), I(2)});
        add("Klientskaya_baza", {"FIO"}, {T("Иванова Анна")});
        add("Pretenziya", {"Data_pretenz", "Kod_Pokupatel", "Soderzanie_pretenz"},
            {day(2017, 5, 3), I(1), T("Сломана ручка")});
        add("Forma_likvidac", {"Naimen_formi_likvid"}, {T("Списание")});
        add("Likvidaciya_braka", {"Data_oforml_akta", "FIO_otvetstv", "Summa_ocenki", "ID_Forma_likvid"},
            {day(2017, 5, 10), T("Сидоров"), M(1500000), I(1)});
        open();
        window = std::make_unique<StockBalancesScreen>();
    }
    ~StockBalancesTest() override { installReportRunner({}); }

    static Value day(int year, int month, int dayOfMonth)
    {
        return Value::dateTime(DateTime::fromDate(QDate(year, month, dayOfMonth)));
    }

    StockBalancesModel& model() const { return *window->model(); }

    // The rows the window shows, one a line, "|" between cells.
    std::string shown() const
    {
        QStringList lines;
        for (int r = 0; r < model().rowCount(); ++r)
            lines << row(r).join('|');
        return lines.join('\n').toStdString();
    }
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < model().columnCount(); ++c)
            cells << model().index(r, c).data().toString();
        return cells;
    }
    std::string titles() const
    {
        QStringList texts;
        for (int c = 0; c < model().columnCount(); ++c)
            texts << model().headerData(c, Qt::Horizontal).toString();
        return texts.join('|').toStdString();
    }

    // The window's rows by goods key: "key:name|typed|warehouse|departments...|total|difference".
    std::string shownByKey() const
    {
        std::map<qint64, QString> lines;
        const std::vector<qint64> items = model().shownItems();
        for (int r = 0; r < model().rowCount(); ++r)
            lines[items[size_t(r)]] = row(r).join('|');
        QStringList out;
        for (const auto& [key, line] : lines)
            out << QStringLiteral("%1:%2").arg(key).arg(line);
        return out.join('\n').toStdString();
    }

    // The same, every figure computed in SQL on the file.
    std::string computedInTheFile() const
    {
        std::map<qint64, qint64> warehouse;
        for (const QString& entry : QString::fromStdString(StockInSql::warehouse(path)).split('|'))
            warehouse[entry.section(':', 0, 0).toLongLong()] = entry.section(':', 1).toLongLong();
        std::map<qint64, std::vector<qint64>> departments; // by item, in department key order
        for (const QString& entry : QString::fromStdString(StockInSql::departments(path)).split('|'))
            departments[entry.section('/', 0, 0).toLongLong()].push_back(entry.section(':', 1).toLongLong());
        QStringList out;
        for (const QString& goods : QString::fromStdString(
                 fileQuery(path, QStringLiteral("SELECT ID_Tovar || ',' || Naimenovanie_tovara || ',' ||"
                                                " COALESCE(Kolichestvo, '') FROM Tovar ORDER BY ID_Tovar")))
                                        .split('|')) {
            const qint64 key = goods.section(',', 0, 0).toLongLong();
            const QString typed = goods.section(',', 2);
            QStringList cells{goods.section(',', 1, 1), typed, QString::number(warehouse[key])};
            qint64 total = warehouse[key];
            for (const qint64 stock : departments[key]) {
                cells << QString::number(stock);
                total += stock;
            }
            cells << QString::number(total) << QString::number(total - typed.toLongLong());
            out << QStringLiteral("%1:%2").arg(key).arg(cells.join('|'));
        }
        return out.join('\n').toStdString();
    }

    void clickTitleOf(int column)
    {
        QHeaderView* header = window->TableView1->horizontalHeader();
        clickAt(header->viewport(),
                {header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2});
    }

    // Another program changes the file; this one reads the row again as its live updates do.
    void elsewhere(const QString& table, qint64 key)
    {
        dm->ADOConnection1->table(table).refreshRow(key);
        settle();
    }

    std::unique_ptr<StockBalancesScreen> window;
};

const char* const titlesAtStart = "Наименование товара|Введено|На складе|Обои|Краски|Плитка|Всего|Расхождение";
// In the goods table's order: each item's receipts less its transfer, nothing sold or written off.
const char* const rowsAtStart = "Кисть малая|5|1|2|0|0|3|-2\n"
                                "Клей обойный|2|2|0|0|0|2|0\n"
                                "Кисть малая|1|0|0|0|0|0|-1\n"
                                "Валик|3|1|0|0|0|1|-2\n"
                                "Шпатель|12|0|0|0|0|0|-12";

TEST_F(StockBalancesTest, ListsEveryGoodsItemWithItsStockAndTheRuleOnTheStockColumns)
{
    showActive(window.get());
    EXPECT_EQ("Остатки товара", window->windowTitle().toStdString());
    EXPECT_EQ(titlesAtStart, titles());
    EXPECT_EQ(rowsAtStart, shown());
    EXPECT_EQ(computedInTheFile(), shownByKey());
    EXPECT_EQ("Товаров в списке: 5", window->Label2->text().toStdString());
    EXPECT_EQ("Ведомость остатков", window->BitBtn1->text().toStdString());
    EXPECT_EQ("N1 «Ведомость остатков»* | N2 «Выйти»*", menuLine(window->MainMenu1));
    for (int column = 0; column < model().columnCount(); ++column) {
        const QString tip = model().headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
        EXPECT_EQ(column >= StockBalancesModel::warehouseColumn, tip.contains(QStringLiteral("на складе = приход")))
            << column;
    }
    EXPECT_TRUE(model().index(0, 2).data(Qt::ToolTipRole).toString().contains(QStringLiteral("списание относится")));
}

// The documents of one afternoon through the real screens: a receipt line, a transfer, two sales of it (the second
// over what remains, answered Да), a write-off line naming a claim and a client, a return-act line. Then every figure
// of the window is what SQL computes on the file.
TEST_F(StockBalancesTest, EveryFigureAfterDocumentsEnteredOnTheScreensIsWhatTheFileGives)
{
    TfPrihod fPrihod;
    showActive(&fPrihod);
    click(&fPrihod, "Button2");
    chooseByTyping(fPrihod.DBLookupComboBox2, QStringLiteral("Вал"));
    typeInto(fPrihod.DBEdit4, QStringLiteral("10"));
    typeInto(fPrihod.DBEdit5, QStringLiteral("25"));
    click(&fPrihod, "Button1");
    fPrihod.hide();

    TfPeremesh fPeremesh;
    startPickersAt(&fPeremesh, QDate(2017, 5, 16));
    showActive(&fPeremesh);
    click(&fPeremesh, "BitBtn1");
    chooseByTyping(fPeremesh.DBLookupComboBox1, QStringLiteral("Пл"));
    chooseByTyping(fPeremesh.DBLookupComboBox2, QStringLiteral("Вал"));
    typeInto(fPeremesh.DBEdit2, QStringLiteral("6"));
    clickMenu(&fPeremesh, QStringLiteral("Сохранить"));
    fPeremesh.hide();

    TfProd fProd;
    startPickersAt(&fProd, QDate(2017, 5, 17));
    showActive(&fProd);
    clickCell(fProd.DBGrid2, 1, QStringLiteral("Tovar")); // Валик's transfer
    const auto sell = [&](const char* quantity, const char* sum, const char* number) {
        click(&fProd, "BitBtn1");
        typeInto(fProd.DBEdit1, QString::fromUtf8(quantity));
        typeInto(fProd.DBEdit2, QString::fromUtf8(sum));
        typeInto(fProd.DBEdit3, QString::fromUtf8(number));
        click(&fProd, "BitBtn2");
    };
    sell("4", "100", "201");
    ui.answers = {Ui::Answer::Yes}; // "Продать больше, чем осталось?": Да
    sell("5", "125", "202");
    fProd.hide();

    TfLikvid fLikvid;
    showActive(&fLikvid);
    click(&fLikvid, "Button2");
    chooseByTyping(fLikvid.DBLookupComboBox2, QStringLiteral("Вал"));
    typeInto(fLikvid.DBEdit3, QStringLiteral("1"));
    chooseByTyping(fLikvid.DBLookupComboBox3, QStringLiteral("1"));
    chooseByTyping(fLikvid.DBLookupComboBox4, QStringLiteral("Ив"));
    click(&fLikvid, "Button1");
    fLikvid.hide();

    TfLikvidac fLikvidac;
    showActive(&fLikvidac);
    click(&fLikvidac, "Button2");
    chooseByTyping(fLikvidac.DBLookupComboBox2, QStringLiteral("Кл"));
    typeInto(fLikvidac.DBEdit3, QStringLiteral("1"));
    click(&fLikvidac, "Button1");
    fLikvidac.hide();

    EXPECT_EQ("1,1,3|1,2,2|2,4,1|1,4,10", stored("Sostav_prihoda", {"ID_Prihoda", "ID_Tovar", "Kolichestvo_postavki"}));
    EXPECT_EQ("1,1,1,2|2,3,4,6", stored("Peremesh_tovar", {"ID_Nakl", "Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"}));
    EXPECT_EQ("4,2|5,2", stored("Prodaza", {"Kolichestvo realiz", "Nom_Nakl_perem"}));
    EXPECT_EQ("1,4,1,1,1|1,2,1,NULL,NULL",
              stored("Sostav_likvidac_braka", {"Nom_Akt_spisaniya", "ID_Tovar", "Kol_likvid", "Nom_Pritenziya",
                                               "Kod_Pokupatel"}));

    showActive(window.get());
    // Валик: 1 + 10 received, 6 transferred to Плитка, 9 sold there, 1 written off there: 5 in the warehouse, −4 in
    // Плитка. Клей обойный: 2 received, 1 returned.
    EXPECT_EQ("Кисть малая|5|1|2|0|0|3|-2\n"
              "Клей обойный|2|1|0|0|0|1|-1\n"
              "Кисть малая|1|0|0|0|0|0|-1\n"
              "Валик|3|5|0|0|-4|1|-2\n"
              "Шпатель|12|0|0|0|0|0|-12",
              shown());
    EXPECT_EQ(computedInTheFile(), shownByKey());
}


// A title click orders by that column, numbers as numbers, ties by name; again, the other way. The find box and the
// filter narrow the rows as they change, and keep the order chosen.
TEST_F(StockBalancesTest, TitleClicksOrderAndTheFindBoxAndTheFilterNarrowTheRows)
{
    showActive(window.get());
    const auto names = [this] {
        QStringList list;
        for (int r = 0; r < model().rowCount(); ++r)
            list << model().index(r, 0).data().toString() + ' ' + model().index(r, 1).data().toString();
        return list.join(", ").toStdString();
    };
    struct Step {
        const char* action;
        std::function<void()> act;
        const char* rows;
    };
    const Step steps[] = {
        {"Введено", [&] { clickTitleOf(StockBalancesModel::typedColumn); },
         "Кисть малая 1, Клей обойный 2, Валик 3, Кисть малая 5, Шпатель 12"}, // 12 after 5: numbers, not texts
        {"Введено again", [&] { clickTitleOf(StockBalancesModel::typedColumn); },
         "Шпатель 12, Кисть малая 5, Валик 3, Клей обойный 2, Кисть малая 1"},
        {"Расхождение", [&] { clickTitleOf(model().differenceColumn()); },
         "Шпатель 12, Валик 3, Кисть малая 5, Кисть малая 1, Клей обойный 2"}, // −12, −2, −2 by name, −1, 0
        {"find КИСТЬ", [&] { typeInto(window->Edit1, QStringLiteral("КИСТЬ")); }, "Кисть малая 5, Кисть малая 1"},
        {"find л", [&] { typeInto(window->Edit1, QStringLiteral("л")); },
         "Шпатель 12, Валик 3, Кисть малая 5, Кисть малая 1, Клей обойный 2"},
        {"только расхождения", [&] { clickOn(window->CheckBox1); },
         "Шпатель 12, Валик 3, Кисть малая 5, Кисть малая 1"},
        {"find ВАЛ", [&] { typeInto(window->Edit1, QStringLiteral("ВАЛ")); }, "Валик 3"},
        {"find cleared", [&] { typeInto(window->Edit1, QString()), pressKey(Qt::Key_Backspace); },
         "Шпатель 12, Валик 3, Кисть малая 5, Кисть малая 1"},
        {"Наименование товара", [&] { clickTitleOf(StockBalancesModel::nameColumn); },
         "Валик 3, Кисть малая 5, Кисть малая 1, Шпатель 12"},
        {"filter off", [&] { clickOn(window->CheckBox1); },
         "Валик 3, Кисть малая 5, Кисть малая 1, Клей обойный 2, Шпатель 12"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(step.rows, names()) << step.action;
        EXPECT_EQ(QStringLiteral("Товаров в списке: %1").arg(model().rowCount()), window->Label2->text()) << step.action;
    }
}

// Changes another program makes reach the open window row by row, in place: a sale moves one item's figures, a new
// goods item takes its place in the order, a renamed department renames its column, an item whose difference comes
// to 0 leaves the filtered list. The rows are never read all anew for it.
TEST_F(StockBalancesTest, ChangesFromAnotherProgramReachTheOpenWindowRowByRow)
{
    showActive(window.get());
    clickOn(window->CheckBox1);
    clickTitleOf(StockBalancesModel::warehouseColumn);
    EXPECT_EQ("Кисть малая|1|0|0|0|0|0|-1\n"
              "Шпатель|12|0|0|0|0|0|-12\n"
              "Валик|3|1|0|0|0|1|-2\n"
              "Кисть малая|5|1|2|0|0|3|-2",
              shown());
    QSignalSpy resets(&model(), &QAbstractItemModel::modelReset);

    // One brush sold in Обои: its department's figure drops, the warehouse's stays, and so does the row.
    const qint64 sale = add("Prodaza", {"Kolichestvo realiz", "Nom_Nakl_perem", "ID_Tovar"}, {I(1), I(1), I(1)});
    elsewhere("Prodaza", sale);
    EXPECT_EQ("Кисть малая|5|1|1|0|0|2|-3", row(3).join('|').toStdString());

    // Two of the other brush received: it now differs the other way and its row moves last by warehouse stock.
    const qint64 line = add("Sostav_prihoda", {"ID_Prihoda", "ID_Tovar", "Kolichestvo_postavki"}, {I(2), I(3), I(2)});
    elsewhere("Sostav_prihoda", line);
    EXPECT_EQ("Шпатель|12|0|0|0|0|0|-12\n"
              "Валик|3|1|0|0|0|1|-2\n"
              "Кисть малая|5|1|1|0|0|2|-3\n"
              "Кисть малая|1|2|0|0|0|2|1",
              shown());

    // The glue, 2 typed and 2 in stock, is no discrepancy until one more is received.
    const qint64 glue = add("Sostav_prihoda", {"ID_Prihoda", "ID_Tovar", "Kolichestvo_postavki"}, {I(2), I(2), I(1)});
    elsewhere("Sostav_prihoda", glue);
    EXPECT_EQ("Клей обойный|2|3|0|0|0|3|1", row(4).join('|').toStdString());

    // The spatula's typed count put right: it leaves the discrepancies.
    store->update("Tovar", "ID_Tovar", 5, {"Kolichestvo"}, {I(0)});
    elsewhere("Tovar", 5);
    EXPECT_EQ(4, model().rowCount());
    EXPECT_EQ("Валик", row(0).first().toStdString());

    // A new item with stock 0 and 7 typed comes in among the rows.
    const qint64 item = add("Tovar", {"Naimenovanie_tovara", "Kolichestvo"}, {T("Ведро"), I(7)});
    elsewhere("Tovar", item);
    EXPECT_EQ("Ведро|7|0|0|0|0|0|-7", row(0).join('|').toStdString());

    store->update("Otdel", "Nom_Otdel", 2, {"Naimenovanie_otdela"}, {T("Лаки и краски")});
    elsewhere("Otdel", 2);
    EXPECT_EQ("Наименование товара|Введено|На складе|Обои|Лаки и краски|Плитка|Всего|Расхождение", titles());

    EXPECT_EQ(0, resets.count()) << "no change read every row anew";
    clickOn(window->CheckBox1);
    EXPECT_EQ(computedInTheFile(), shownByKey());
}

// "Выйти" only hides the window: opened again, it keeps its order, find text and filter, and shows what changed while
// it was closed.
TEST_F(StockBalancesTest, ClosedAndOpenedAgainItKeepsItsChoicesAndShowsWhatChangedMeanwhile)
{
    showActive(window.get());
    clickTitleOf(model().totalColumn());
    typeInto(window->Edit1, QStringLiteral("кисть"));
    clickOn(window->CheckBox1);
    EXPECT_EQ("Кисть малая|1|0|0|0|0|0|-1\nКисть малая|5|1|2|0|0|3|-2", shown());
    click(window.get(), "BitBtn2");
    EXPECT_FALSE(window->isVisible());

    const qint64 line = add("Sostav_prihoda", {"ID_Prihoda", "ID_Tovar", "Kolichestvo_postavki"}, {I(2), I(3), I(1)});
    elsewhere("Sostav_prihoda", line);
    showActive(window.get());
    EXPECT_EQ("кисть", window->Edit1->text().toStdString());
    EXPECT_TRUE(window->CheckBox1->isChecked());
    EXPECT_EQ("Кисть малая|5|1|2|0|0|3|-2", shown()) << "the other brush, 1 typed and 1 received, differs no more";
}

// "Ведомость остатков" prints the rows as the window shows them, in its order and filter, each department holding
// stock on a line of its own, and a total line.
TEST_F(StockBalancesTest, TheSheetPrintsTheRowsAsShown)
{
    // Some of the brushes go on to Плитка as well.
    add("Peremesh_tovar", {"Data_perem", "Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"},
        {day(2017, 5, 16), I(3), I(1), I(1)});
    open();
    window = std::make_unique<StockBalancesScreen>();
    ShopReports reports(*dm, Signatories{});
    installReportRunner([&](const QString& name) {
        reports::showReport(reports.report(name), [&] { return reports.prepare(name); });
    });
    const auto printed = [&] {
        const auto& document = *reports.report(QStringLiteral("frOstatki")).document();
        QStringList objects{"Memo11", "Memo12", "Memo13", "Memo14", "Memo15", "Memo16", "Memo17", "Memo18"};
        QStringList lines;
        for (int page = 0; page < document.pageCount(); ++page) {
            QStringList cells;
            for (const auto& item : document.items(page))
                if (objects.contains(item.name)) {
                    cells << item.text;
                    if (item.name == objects.back()) {
                        lines << cells.join('|');
                        cells.clear();
                    }
                }
        }
        return lines.join('\n').toStdString();
    };
    showActive(window.get());
    clickOn(window->CheckBox1);
    clickTitleOf(model().differenceColumn());
    click(window.get(), "BitBtn1");
    ASSERT_EQ(1u, ui.shown.size()) << "the preview";
    EXPECT_EQ("1|Шпатель|12|0|||0|-12\n"
              "2|Валик|3|1|||1|-2\n"
              "3|Кисть малая|5|0|Обои|2|3|-2\n"
              "||||Плитка|1||\n"
              "4|Кисть малая|1|0|||0|-1\n"
              "|Итого|21|1|||4|-17",
              printed());
}

}
