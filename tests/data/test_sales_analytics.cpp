/*
 * Checks the running sales sums and stock by kind against sums computed independently in SQL on
 * the database file. The fixture turns both answers into the same plain text, so one string
 * comparison covers keys, totals and order. A random row maker feeds changes made in this program
 * or through the second store, and the whole set of sums is compared after each step. Further
 * tests cover reading the tables anew and a small case worked out by hand. The data module exists
 * only after open(), so rows added before it are read at opening.
 */
#include "SalesInSql.h"
#include "RandomChanges.h"
#include "ShopFixture.h"

#include "Connection.h"
#include "DateTime.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <random>

namespace {

using Slot = SharedTable::Slot;
using Analytics = SalesAnalytics;
// Sale days reach at most 70 days further, to 7 February 2026, so December and January both lie
// within the range.
constexpr qint64 firstDay = 45990; // of the date scale: 29.11.2025, so that the sales span a turn of the year

// The caller passes the key that stands for a missing department or kind, and it is written as a
// word so that the text does not depend on the number chosen for it.
std::string keyText(qint64 key, qint64 none) { return key == none ? "none" : std::to_string(key); }

// Gives count, quantity and sum in that order: one sale of two pieces for 1000000 units reads
// "1,2,1000000".
std::string totalsText(const Analytics::Totals& t)
{
    return std::to_string(t.count) + ',' + std::to_string(t.quantity) + ',' + std::to_string(qint64(t.sum));
}

class SalesAnalyticsTest : public ::testing::Test, public ShopFixture {
public:
    SalesAnalyticsTest()
    {
        for (const char* name : {"Краски", "Инструмент"})
            kinds.push_back(add("Vid_tovara", {QStringLiteral("Наименование вида товара")}, {T(name)}));
        // The size is read before the new key is pushed, so the goods alternate between the kinds:
        // positions 0, 2 and 4 get the first, 1 and 3 the second.
        for (const char* name : {"Ведро", "Кисть", "Клей", "Шпатель", "Валик"})
            items.push_back(add("Tovar", {"Naimenovanie_tovara", "ID_Vid_tovara"}, {T(name), I(kinds[items.size() % 2])}));
        for (const char* name : {"Хозтовары", "Краски", "Инструмент"})
            departments.push_back(add("Otdel", {"Naimenovanie_otdela"}, {T(name)}));
        receipt = add("Prihod", {"ID_Nakladnaya"}, {I(1)});
    }

    const Analytics& analytics() const { return *dm->analytics; }
    SharedTable& table(const QString& name) { return dm->ADOConnection1->table(name); }

    // Numbers months without a break at the year's end: December 2025 is 2025 * 12 + 11 = 24311
    // and January 2026 is 24312. Ranges can therefore be stepped through by adding one.
    static int month(int year, int month) { return year * 12 + month - 1; }

    // The analytics in the form SalesInSql gives.
    std::string byMonth() const
    {
        const auto range = analytics().monthsWithSales();
        if (!range)
            return "";
        QStringList entries;
        const auto totals = analytics().byMonth(range->first, range->second);
        // Entry i belongs to month range->first + i. Months without sales inside the range are
        // left out of the text.
        for (size_t i = 0; i < totals.size(); ++i)
            if (totals[i].count != 0)
                entries << QString::fromStdString(std::to_string(range->first + int(i)) + ':' + totalsText(totals[i]));
        return entries.join('|').toStdString();
    }
    // Both months are included, so passing the same month twice asks for that month alone. The
    // entries are not sorted here, which makes their order part of the comparison.
    std::string byDepartment(int first, int last) const
    {
        QStringList entries;
        for (const auto& d : analytics().byDepartment(first, last))
            entries << QString::fromStdString(keyText(d.key, Analytics::noDepartment) + ':' + totalsText(d.totals));
        return entries.join('|').toStdString();
    }
    std::string topItems(int first, int last, Analytics::Measure measure, int count) const
    {
        QStringList entries;
        for (const auto& d : analytics().topItems(first, last, measure, count))
            entries << QString::fromStdString(std::to_string(d.key) + ':' + totalsText(d.totals));
        return entries.join('|').toStdString();
    }
    std::string stockByKind() const
    {
        QStringList entries;
        for (const auto& [kind, stock] : analytics().stockByKind())
            entries << QString::fromStdString(keyText(kind, Analytics::noKind) + ':' + std::to_string(stock));
        return entries.join('|').toStdString();
    }

    // Every sum beside what SQL computes on the file from scratch, over all months and over December 2025 alone.
    void expectSumsAsInTheFile(const std::string& after)
    {
        SCOPED_TRACE(after);
        // Has to come before the comparisons, since the stock sums may still be waiting for a
        // notice from the event loop.
        QCoreApplication::processEvents(); // the stock's notices
        const int all0 = month(2000, 1), all1 = month(2100, 1), december = month(2025, 12);
        EXPECT_EQ(SalesInSql::byMonth(path), byMonth());
        EXPECT_EQ(SalesInSql::byDepartment(path, all0, all1), byDepartment(all0, all1));
        EXPECT_EQ(SalesInSql::byDepartment(path, december, december), byDepartment(december, december));
        // Three of five goods puts the cut-off itself to the test: goods with equal sums must be
        // ranked alike on both sides. The next check asks for ten, more than there are, so nothing
        // is cut there.
        EXPECT_EQ(SalesInSql::topItems(path, all0, all1, true, 3), topItems(all0, all1, Analytics::Measure::Sum, 3));
        EXPECT_EQ(SalesInSql::topItems(path, december, december + 1, false, 10),
                  topItems(december, december + 1, Analytics::Measure::Quantity, 10));
        EXPECT_EQ(SalesInSql::stockByKind(path), stockByKind());
    }


    // Keys in the order of adding, open to RowMaker, which draws its references from them.
    std::vector<qint64> kinds, items, departments;
    qint64 receipt = 0;
};

// Random rows of the tables the sums read: sales over three months, transfers to the departments (or none), goods
// changing kind, receipt and act lines moving stock; now and then an empty cell or a reference to nothing.
class RowMaker {
public:
    // Keeps references to the fixture and the generator, so both must outlive it. The test draws
    // from the same generator through number() and chance(), so an added or removed draw changes
    // all the steps after it.
    RowMaker(SalesAnalyticsTest& shop, std::mt19937& random) : shop_(shop), random_(random) {}

    // Names and values are parallel lists and must stay in step. Braced lists are evaluated from
    // left to right, which keeps the order of the random draws fixed. A table not named here gets
    // an act line.
    Row make(const QString& table)
    {
        if (table == "Prodaza")
            return {{"Kolichestvo realiz", "Data_prodazi", "Summa_prodazi", "Nom_Nakl_perem", "ID_Tovar"},
                    {maybe(I(number(1, 5))), maybe(day()), maybe(M(number(0, 9'000'000))), transfer(),
                     maybe(I(pick(shop_.items)))}};
        if (table == "Peremesh_tovar")
            return {{"Data_perem", "Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"},
                    {day(), maybe(I(pick(shop_.departments))), I(pick(shop_.items)), I(number(0, 20))}};
        if (table == "Tovar")
            return {{"ID_Vid_tovara"}, {maybe(I(pick(shop_.kinds)))}};
        if (table == "Sostav_prihoda")
            return {{"Kolichestvo_postavki", "ID_Tovar", "ID_Prihoda"},
                    {I(number(1, 30)), I(pick(shop_.items)), I(shop_.receipt)}};
        return {{"ID_Tovar", "Kol_likvid"}, {I(pick(shop_.items)), I(number(1, 3))}};
    }

    // The standard fixes what mt19937 yields but not how the distribution uses it, so the same
    // seed can give other rows with another standard library.
    qint64 number(qint64 low, qint64 high) { return std::uniform_int_distribution<qint64>(low, high)(random_); }
    bool chance(int oneIn) { return number(1, oneIn) == 1; }
    // The list must not be empty: the range would then be 0 to -1, which the distribution does not
    // allow.
    qint64 pick(const std::vector<qint64>& keys) { return keys[size_t(number(0, qint64(keys.size()) - 1))]; }

private:
    Value maybe(Value v) { return chance(8) ? Value() : v; }
    // Adds 0, 6, 12 or 18 hours to the day as quarters, so the sums must place a sale by its day
    // whatever its hour.
    Value day() { return Value::dateTime(DateTime{double(firstDay + number(0, 70)) + double(number(0, 3)) / 4}); }
    Value transfer()
    {
        const auto keys = liveKeys(shop_.table(QStringLiteral("Peremesh_tovar")));
        if (chance(10))
            return Value();
        // 9999 lies beyond any key the few hundred steps can reach, so it refers to nothing. It is
        // also the answer while there are no transfers to pick from.
        return keys.empty() || chance(10) ? I(9999) : I(pick(keys));
    }

    SalesAnalyticsTest& shop_;
    std::mt19937& random_;
};

TEST_F(SalesAnalyticsTest, FollowEveryChangeFromEitherTerminalAsTheFileSumsIt)
{
    open();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    std::mt19937 random(20261218u);
    RowMaker rows(*this, random);
    // Mostly sales; transfers that move to another department take their sales along.
    const QStringList tables = {"Prodaza", "Prodaza", "Prodaza", "Prodaza", "Peremesh_tovar", "Peremesh_tovar",
                                "Tovar", "Sostav_prihoda", "Sostav_likvidac_braka"};
    for (int step = 0; step < 400; ++step) {
        const QString name = tables[int(rows.number(0, tables.size() - 1))];
        SharedTable& t = table(name);
        const bool here = rows.chance(2);
        // Deleting goods would leave the keys in items pointing at nothing, so the draw is
        // replaced by the fixed choice that stands for a change.
        const qint64 choice = name == "Tovar" ? 5 : rows.number(0, 9); // goods are only changed
        std::string what = QStringLiteral("step %1: %2 %3 ").arg(step).arg(here ? "here" : "elsewhere", name).toStdString();
        what += changeAtRandom(t, *store, rows, here, choice);
        expectSumsAsInTheFile(what);
        // Stops at the first step that differs. Later steps would mostly repeat the same
        // difference and bury the change that caused it.
        if (HasFailure())
            return;
    }
}

TEST_F(SalesAnalyticsTest, AreCountedAnewWhenTheTablesAreReadAnew)
{
    open();
    expectSumsAsInTheFile("before any row");
    std::mt19937 random(11u);
    RowMaker rows(*this, random);
    // Rows another program adds unseen, which only reading the tables again brings.
    for (const char* name : {"Peremesh_tovar", "Peremesh_tovar", "Prodaza", "Prodaza", "Prodaza", "Sostav_prihoda"}) {
        const Row row = rows.make(QString::fromLatin1(name));
        store->insert(QString::fromLatin1(name), row.names, row.values);
    }
    dm->ADOConnection1->reloadTables();
    expectSumsAsInTheFile("after reading anew");
}

// A sale posted is told once, after the change, and shows in its month, department and item; a month without sales
// is an empty entry of the months asked for.
TEST_F(SalesAnalyticsTest, ASalePostedShowsInItsMonthDepartmentAndItem)
{
    open();
    QSignalSpy told(dm->analytics, &SalesAnalytics::changed);
    // Lets out whatever opening left waiting and forgets it, so that the count below belongs to
    // the rows inserted here.
    QCoreApplication::processEvents();
    told.clear();
    EXPECT_EQ(std::nullopt, analytics().monthsWithSales());
    SharedTable& transfers = table("Peremesh_tovar");
    SharedTable& sales = table("Prodaza");
    const qint64 transfer = transfers.key(transfers.insertRow(
        columnIndexes(transfers, {"Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"}),
        {I(departments[1]), I(items[0]), I(10)}, nullptr));
    const auto sell = [&](const QDate& day, qint64 quantity, qint64 units) {
        sales.insertRow(columnIndexes(sales, {"Kolichestvo realiz", "Data_prodazi", "Summa_prodazi", "Nom_Nakl_perem",
                                              "ID_Tovar"}),
                        {I(quantity), Value::dateTime(DateTime::fromDate(day)), M(units), I(transfer), I(items[0])},
                        nullptr);
    };
    // The two days leave February without sales, which gives the range a gap in the middle.
    sell(QDate(2026, 1, 31), 2, 1'000'000);
    sell(QDate(2026, 3, 1), 1, 500'000);
    EXPECT_EQ(0, told.count()) << "told only once back in the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(1, told.count());

    const int january = month(2026, 1);
    EXPECT_EQ(std::make_optional(std::pair{january, january + 2}), analytics().monthsWithSales());
    // Asks from one month before the first sale, so the answer must hold four entries: December
    // empty, January, February empty, March.
    const auto months = analytics().byMonth(january - 1, january + 2);
    ASSERT_EQ(4u, months.size());
    EXPECT_EQ("0,0,0|1,2,1000000|0,0,0|1,1,500000",
              totalsText(months[0]) + '|' + totalsText(months[1]) + '|' + totalsText(months[2]) + '|' +
                  totalsText(months[3]));
    // January and February hold only the first sale; the line below reaches into March and adds
    // both, 2 + 1 = 3 pieces and 1500000 units.
    EXPECT_EQ(std::to_string(departments[1]) + ":1,2,1000000", byDepartment(january, january + 1));
    EXPECT_EQ(std::to_string(items[0]) + ":2,3,1500000", topItems(january, january + 2, Analytics::Measure::Sum, 10));
    EXPECT_EQ("", topItems(january, january + 2, Analytics::Measure::Sum, 0));
    // The transfer of 10 only moves pieces within the shop and cancels out, so the two sales leave
    // 0 - 2 - 1 = -3. The other kind has had no movement and is not listed.
    EXPECT_EQ(std::to_string(kinds[0]) + ":-3", stockByKind()) << "sold from a department that received none";
}

}
