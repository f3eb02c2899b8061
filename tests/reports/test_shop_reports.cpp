/*
 * Runs the shop's reports on a real SQLite file and checks what the prepared documents hold. Rows
 * go into the file first, then a TfmDM opens it, a ShopReports is built on that, and prepare()
 * fills a document whose text objects are read back by name. The journal tests also open the file
 * through a second, read-only SQLite connection, so the expected sums do not pass through the
 * datasets under test. Preparing can move the current row of a dataset, so the order of prepare()
 * calls matters where one report reads what another left current.
 */
#include "ShopFixture.h"

#include "Conversions.h"
#include "DemoShop.h"
#include "Generator.h"
#include "SchemaSql.h"
#include "ShopReports.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The reports hold on to the opened data module, so shop is a member of the derived class and is
// destroyed before the ShopFixture base.
class ShopReportsTest : public ::testing::Test, public ShopFixture {
protected:
    // The texts of one object on every page, in order.
    QStringList texts(const QString& report, const QString& object)
    {
        // Needs an earlier prepare() of this report, because its document is dereferenced. Equal
        // texts are all kept, so the list has one entry per printed object.
        QStringList result;
        const auto& document = *shop->catalogue().report(report)->document();
        for (int p = 0; p < document.pageCount(); ++p)
            for (const auto& item : document.items(p))
                if (item.name == object)
                    result << item.text;
        return result;
    }
    std::unique_ptr<ShopReports> shop;
};

TEST_F(ShopReportsTest, ATransferDocumentRunsThroughTheTransfersAndLeavesTheLastCurrent)
{
    const qint64 hammer = add("Tovar", {"Naimenovanie_tovara"}, {T("Молоток")});
    const qint64 rake = add("Tovar", {"Naimenovanie_tovara"}, {T("Грабли")});
    add("Peremesh_tovar", {"ID_Tovar", "Kolichestvo_perem_tov"}, {I(hammer), I(4)});
    const qint64 last = add("Peremesh_tovar", {"ID_Tovar", "Kolichestvo_perem_tov"}, {I(rake), I(7)});
    // The only sale hangs on the second transfer, so the sales count of 1 below shows that the
    // detail rows follow that transfer.
    add("Prodaza", {"Nom_Nakl_perem", "ID_Tovar", "Kolichestvo realiz"}, {I(last), I(rake), I(2)});
    TfmDM& dm = open();
    shop = std::make_unique<ShopReports>(dm, Signatories{});

    int gridMoves = 0;
    // Stepping may still emit currentChanged; only signals that arrive while controls are enabled
    // count as moves a grid would show.
    QObject::connect(dm.AdoPeremesh, &Dataset::currentChanged, [&] {
        if (!dm.AdoPeremesh->controlsDisabled())
            ++gridMoves;
    });
    EXPECT_TRUE(shop->prepare("frNaklPerem").isEmpty());
    EXPECT_EQ("Молоток,Грабли", texts("frNaklPerem", "Memo8").join(',').toStdString());
    // Two quantities joined by a comma, 4 for the first transfer and 7 for the second, not a
    // decimal number.
    EXPECT_EQ("4,7", texts("frNaklPerem", "Memo9").join(',').toStdString());
    EXPECT_EQ(0, gridMoves) << "controls are disabled while a report steps the dataset";

    EXPECT_EQ(last, dm.AdoPeremesh->fieldByName("ID_Nakl").asInteger()) << "the last row stays current";
    EXPECT_EQ(1, dm.AdoProd->recordCount()) << "the sales follow the last transfer";

    // Has to come after frNaklPerem, whose run left the last transfer current.
    EXPECT_TRUE(shop->prepare("frTovNakl").isEmpty()) << "the goods invoice reads the sales of that transfer";
    EXPECT_EQ(1, shop->catalogue().report("frTovNakl")->document()->pageCount());
}

TEST_F(ShopReportsTest, AnUnknownTemplateOrColumnIsReported)
{
    TfmDM& dm = open();
    shop = std::make_unique<ShopReports>(dm, Signatories{});
    EXPECT_NE("no error", errorOf([&] { shop->prepare("frNothing"); }));
    // An empty error list does not promise pages: this template prepares without errors and still
    // gives a document of zero pages.
    EXPECT_TRUE(shop->prepare("frAktVozvr").isEmpty());
    EXPECT_EQ(0, shop->catalogue().report("frAktVozvr")->document()->pageCount());
}

// Totals are offered for integer and money columns, in their whole units and texts; any other column is refused.
TEST_F(ShopReportsTest, TotalsReadWholeUnitsOfIntegerAndMoneyColumnsOnly)
{
    const qint64 rake = add("Tovar", {"Naimenovanie_tovara"}, {T("Грабли")});
    // Nom_Nakl_perem is left out, so the row has an empty integer value for the nullopt check.
    // Money is given in ten-thousandths: 123456 units print as 12,3456.
    add("Prodaza", {"ID_Tovar", "Kolichestvo realiz", "Summa_prodazi"}, {I(rake), I(3), M(123456)});
    TfmDM& dm = open();
    DatasetReportSource sales(*dm.AdoProdaz);
    sales.open();
    sales.first();
    EXPECT_EQ(3, sales.totalUnits("Kolichestvo realiz"));
    EXPECT_EQ(123456, sales.totalUnits("Summa_prodazi"));
    EXPECT_EQ(std::nullopt, sales.totalUnits("Nom_Nakl_perem")) << "an empty value adds nothing";
    EXPECT_EQ("12,3456", sales.totalText("Summa_prodazi", 123456).toStdString());
    EXPECT_EQ("-7", sales.totalText("Kolichestvo realiz", -7).toStdString());
    // The refusal is an exception whose UTF-8 message names the column, so a call that returns
    // normally is a failure too.
    for (const char* column : {"nn", "Data_prodazi"}) {
        try {
            sales.totalUnits(column);
            ADD_FAILURE() << column << " was summed";
        } catch (const std::exception& e) {
            EXPECT_EQ(QStringLiteral("Столбец %1 не суммируется").arg(column), QString::fromUtf8(e.what()));
        }
    }
}

// The journals' totals against sums SQL computes on the database file itself: the demo shop and a generated one,
// for all time and for the month of the middle sale or receipt (bounds whole days, both included).
struct JournalCase {
    const char* name;
    const char* report;
    const char* table;
    const char* dateColumn;
    const char* quantityColumn; // none for the receipts, which carry no quantity
    const char* amountColumn;
    const char* countObject;
    // Null together with quantityColumn: the SQL side and the printed side then both put 0 in the
    // middle place, as in "51|0|123456".
    const char* quantityObject;
    const char* amountObject;
    const char* periodObject;
};

// Object names belong to one template each: Memo14 is the count in frZupnalPr but the amount in
// frZurnal.
const JournalCase journals[] = {
    {"sales", "frZupnalPr", "Prodaza", "Data_prodazi", "Kolichestvo realiz", "Summa_prodazi", "Memo14", "Memo15",
     "Memo16", "Memo13"},
    {"receipts", "frZurnal", "Prihod", "Data_postupl_tovara", nullptr, "Summa_postavki", "Memo12", nullptr, "Memo14",
     "Memo11"},
};

enum class Shop { Demo, Generated };

class JournalTotals : public ::testing::TestWithParam<Shop> {
protected:
    // The file is filled before TfmDM opens it. The filling lambda captures nothing, which works
    // because GetParam() is static.
    JournalTotals()
    {
        path = dir.file("shop.db");
        createDatabase(path, [](Store& store) {
            if (GetParam() == Shop::Demo)
                fillDemoShop(store);
            else
                generateShop(store, 0.01, {});
        });
        // Any message the data module raises fails the test.
        dm = std::make_unique<TfmDM>(path, [](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        shop = std::make_unique<ShopReports>(*dm, Signatories{});
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~JournalTotals() override { sqlite3_close(db); }

    // One whole number SQL computes on the file.
    qint64 sql(const QString& query) const
    {
        // The query must give a row. COUNT and SUM without GROUP BY do so even when nothing
        // matches; a plain SELECT on an empty table would fail the SQLITE_ROW check.
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, query.toUtf8().constData(), -1, &statement, nullptr))
            << query.toStdString();
        EXPECT_EQ(SQLITE_ROW, sqlite3_step(statement));
        const qint64 value = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return value;
    }

    // "count|quantity|amount" of the rows in the days from..to (null: all time), as SQL sums them.
    std::string sqlTotals(const JournalCase& c, const QDate& from, const QDate& to) const
    {
        // The upper bound is the start of the day after `to`, exclusive, so a sale at any hour of
        // the last day counts: for May the range runs from 1 May up to, but not including, 1 June.
        // A null `from` drops the condition and `to` is not looked at.
        const QString where = from.isNull() ? QString()
            : QStringLiteral(" WHERE \"%1\" >= %2 AND \"%1\" < %3")
                  .arg(c.dateColumn)
                  .arg(DateTime::fromDate(from).days, 0, 'f', 1)
                  .arg(DateTime::fromDate(to.addDays(1)).days, 0, 'f', 1);
        // SUM over no rows is NULL, which COALESCE turns into 0. A null column gives 0 without a
        // query.
        const auto total = [&](const char* column) {
            return column
                ? sql(QStringLiteral("SELECT COALESCE(SUM(\"%1\"), 0) FROM \"%2\"").arg(column, c.table) + where)
                : 0;
        };
        return QStringLiteral("%1|%2|%3")
            .arg(sql(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(c.table) + where))
            .arg(total(c.quantityColumn))
            .arg(total(c.amountColumn))
            .toStdString();
    }

    // The same totals as the journal printed them on its last page.
    std::string printedTotals(const JournalCase& c) const
    {
        const reports::PageDocument& document = *shop->catalogue().report(c.report)->document();
        const auto text = [&](const char* object) {
            if (!object)
                return QString("0");
            for (const auto& item : document.items(document.pageCount() - 1))
                if (item.name == QLatin1String(object))
                    return item.text;
            return QString("<none>");
        };
        // "Итого: 51" becomes "51", which must also equal the number of rows the document says it
        // printed.
        QString count = text(c.countObject);
        EXPECT_TRUE(count.startsWith("Итого: ")) << count.toStdString();
        count.remove("Итого: ");
        EXPECT_EQ(count.toInt(), document.rowCount());
        // The amount is parsed back to whole units because SQL sums the stored units. The quantity
        // is compared as printed, so it must be plain digits.
        return QStringLiteral("%1|%2|%3")
            .arg(count, text(c.quantityObject))
            .arg(moneyFromText(text(c.amountObject)).units)
            .toStdString();
    }

    QString caption(const JournalCase& c) const
    {
        const auto items = shop->catalogue().report(c.report)->document()->items(0);
        for (const auto& item : items)
            if (item.name == QLatin1String(c.periodObject))
                return item.text;
        return "<none>";
    }

    // The date of the middle row by key.
    QDate middleDate(const JournalCase& c) const
    {
        // With 51 rows the offset is 25, the 26th row. The cast drops the time of day, leaving
        // whole days to add to the scale's origin.
        const qint64 rows = sql(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(c.table));
        const qint64 day = sql(
            QStringLiteral("SELECT CAST(\"%1\" AS INTEGER) FROM \"%2\" ORDER BY rowid LIMIT 1 OFFSET %3")
                .arg(c.dateColumn, c.table)
                .arg(rows / 2));
        return dateScaleOrigin().addDays(day);
    }

    // Members are destroyed in reverse order, so the reports go before the data module they refer
    // to, and both before the directory that holds the file. The destructor body closes db ahead
    // of them all.
    TempDir dir;
    QString path;
    std::unique_ptr<TfmDM> dm;
    std::unique_ptr<ShopReports> shop;
    sqlite3* db = nullptr;
};

TEST_P(JournalTotals, matchTheSumsSqlComputesForAllTimeAndForOneMonth)
{
    // The journals read their datasets in place: the rows the screens stand on stay current.
    dm->AdoPrihod->moveTo(1);
    dm->AdoProdaz->moveTo(2);
    for (const JournalCase& c : journals) {
        SCOPED_TRACE(c.name);
        // Clears the month the previous journal left set; a period applies to the prepare() calls
        // that follow it.
        shop->setPeriod({});
        ASSERT_EQ(QStringList(), shop->prepare(c.report));
        EXPECT_EQ(sqlTotals(c, {}, {}), printedTotals(c));
        EXPECT_EQ("за всё время", caption(c).toStdString());
        // Without rows both sides could agree on "0|0|0" and prove nothing.
        EXPECT_GT(shop->catalogue().report(c.report)->document()->rowCount(), 0);

        // Taking the month of an existing row guarantees that the period is not empty.
        const reports::ReportPeriod month = reports::ReportPeriod::monthOf(middleDate(c));
        shop->setPeriod(month);
        ASSERT_EQ(QStringList(), shop->prepare(c.report));
        EXPECT_EQ(sqlTotals(c, month.from, month.to), printedTotals(c));
        EXPECT_EQ(QStringLiteral("за период с %1 по %2")
                      .arg(month.from.toString("dd.MM.yyyy"), month.to.toString("dd.MM.yyyy"))
                      .toStdString(),
                  caption(c).toStdString());
        const int monthRows = shop->catalogue().report(c.report)->document()->rowCount();
        EXPECT_GT(monthRows, 0);
        // Strictly fewer rows than the table holds shows that the period filtered something, so
        // the shop's data must span more than one month.
        EXPECT_LT(monthRows, sql(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(c.table)));
    }
    // Unlike frNaklPerem, which leaves its last row current, the journals must put back the rows
    // set at the start.
    EXPECT_EQ(1, dm->AdoPrihod->currentRow());
    EXPECT_EQ(2, dm->AdoProdaz->currentRow());
}

INSTANTIATE_TEST_SUITE_P(Shops, JournalTotals, testing::Values(Shop::Demo, Shop::Generated),
                         [](const auto& info) { return info.param == Shop::Demo ? "demo" : "scale001"; });

} // namespace
