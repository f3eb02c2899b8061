/*
 * Checks the stock, transfer remainders, bonuses, receipt totals and daily sales kept in memory
 * against the same figures computed in SQL on the file. The fixture adds a handful of goods,
 * departments, clients and receipts before open(), and writes both sides as text in one form. A
 * random row maker drives a long run of changes from this program and from a second store, with a
 * full comparison after each. The remaining tests read the tables anew, follow one item by hand
 * and check which goods a notice names.
 */
#include "RandomChanges.h"
#include "ShopFixture.h"
#include "StockInSql.h"

#include "Connection.h"
#include "DateTime.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <algorithm>
#include <random>

namespace {

using Slot = SharedTable::Slot;
// RowMaker draws days from this one to three days later, and daySales() looks at the same four.
// Widening one means widening the other, or sales would fall outside what is compared.
constexpr qint64 firstDay = 46000; // of the date scale, in December 2025

// The keys gathered in the constructor decide which entries the texts below hold, so goods or
// clients added later by a test would not show in them.
class ShopFiguresTest : public ::testing::Test, public ShopFixture {
public:
    ShopFiguresTest()
    {
        for (const char* name : {"Ведро", "Кисть", "Клей", "Шпатель"})
            items.push_back(add("Tovar", {"Naimenovanie_tovara"}, {T(name)}));
        for (const char* name : {"Хозтовары", "Краски", "Инструмент"})
            departments.push_back(add("Otdel", {"Naimenovanie_otdela"}, {T(name)}));
        for (const char* name : {"Иванов И. И.", "Петров П. П.", "Сидоров С. С."})
            clients.push_back(add("Klientskaya_baza", {"FIO"}, {T(name)}));
        for (int r = 0; r < 3; ++r)
            receipts.push_back(add("Prihod", {"ID_Nakladnaya"}, {I(r + 1)}));
        // A single claim is enough: what matters to an act line is whether it names one.
        claim = add("Pretenziya", {"Soderzanie_pretenz"}, {T("Брак")});
    }

    const ShopFigures& figures() const { return *dm->figures; }
    SharedTable& table(const char* name) { return dm->ADOConnection1->table(QString::fromLatin1(name)); }

    // The figures as the program keeps them, in the form StockInSql gives them.
    std::string warehouse() const
    {
        QStringList entries;
        for (qint64 item : items)
            entries << QStringLiteral("%1:%2").arg(item).arg(figures().warehouseStock(item));
        return entries.join('|').toStdString();
    }
    std::string inDepartments() const
    {
        // Lists all twelve pairs of four goods and three departments, those with zero stock
        // included, so a figure left behind in the wrong department shows up.
        QStringList entries;
        for (qint64 item : items)
            for (qint64 department : departments)
                entries << QStringLiteral("%1/%2:%3").arg(item).arg(department).arg(figures().departmentStock(item, department));
        return entries.join('|').toStdString();
    }
    std::string transferRemainders()
    {
        QStringList entries;
        SharedTable& transfers = table("Peremesh_tovar");
        // Goes by the transfers the program holds at this moment. A transfer missing from the
        // table would thus show as a missing entry on this side.
        for (qint64 key : liveKeys(transfers))
            entries << QStringLiteral("%1:%2").arg(key).arg(figures().transferRemainder(key).value_or(-999999));
        return entries.join('|').toStdString();
    }
    std::string accrued() const
    {
        QStringList entries;
        for (qint64 client : clients)
            entries << QStringLiteral("%1:%2").arg(client).arg(figures().accruedBonuses(client));
        return entries.join('|').toStdString();
    }
    std::string receiptTotals() const
    {
        QStringList entries;
        // A receipt without lines is listed too, so removing its last line is checked as well.
        // Money is compared in whole units, with no rounding.
        for (qint64 receipt : receipts)
            entries << QStringLiteral("%1:%2").arg(receipt).arg(figures().receiptLinesTotal(receipt)->units);
        return entries.join('|').toStdString();
    }
    std::string daySales() const
    {
        QStringList entries;
        for (qint64 day = firstDay; day < firstDay + 4; ++day) {
            const ShopFigures::SalesTotal total = figures().salesOn(dateScaleOrigin().addDays(day));
            // Days without sales are left out. A sale with an empty date belongs to no day and so
            // appears in no entry.
            if (total.count != 0)
                entries << QStringLiteral("%1:%2,%3,%4").arg(day).arg(total.count).arg(total.quantity).arg(total.sum->units);
        }
        return entries.join('|').toStdString();
    }

    // Every figure beside what SQL computes on the file from scratch.
    void expectFiguresAsInTheFile(const std::string& after)
    {
        SCOPED_TRACE(after);
        EXPECT_EQ(StockInSql::warehouse(path), warehouse());
        EXPECT_EQ(StockInSql::departments(path), inDepartments());
        EXPECT_EQ(StockInSql::transferRemainders(path), transferRemainders());
        EXPECT_EQ(StockInSql::accruedBonuses(path), accrued());
        EXPECT_EQ(StockInSql::receiptTotals(path), receiptTotals());
        EXPECT_EQ(StockInSql::daySales(path), daySales());
    }


    // Keys in the order of adding. The texts walk these lists, so their order is also the order of
    // the entries compared.
    std::vector<qint64> items, departments, clients, receipts;
    qint64 claim = 0;
};

// Random rows of the five tables the figures count, among a handful of goods, departments, clients and days, with
// now and then an empty cell or a reference to nothing.
class RowMaker {
public:
    // Holds both by reference, so they must outlive it. Test and row maker share one generator,
    // which makes the whole run depend on the seed and on the order of draws.
    RowMaker(ShopFiguresTest& shop, std::mt19937& random) : shop_(shop), random_(random) {}

    // Each returned row pairs names with values by position. The last return serves the bonuses
    // and would also serve a table name not listed above it.
    Row make(const QString& table)
    {
        if (table == "Sostav_prihoda")
            return {{"Kolichestvo_postavki", "Cena_postavki", "ID_Tovar", "ID_Prihoda"},
                    {maybe(I(number(0, 30))), maybe(M(number(0, 2'000'000))), maybe(I(pick(shop_.items))),
                     I(pick(shop_.receipts))}};
        if (table == "Peremesh_tovar")
            return {{"Data_perem", "Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"},
                    {day(), maybe(I(pick(shop_.departments))), I(pick(shop_.items)), I(number(0, 20))}};
        // The item is drawn apart from the transfer, so a sale can name one item and its transfer
        // another. The figures and SQL must settle such a row alike.
        if (table == "Prodaza")
            return {{"Kolichestvo realiz", "Data_prodazi", "Summa_prodazi", "Nom_Nakl_perem", "ID_Tovar"},
                    {maybe(I(number(1, 5))), maybe(day()), M(number(0, 900'000)), transfer(), I(pick(shop_.items))}};
        // Claim and client are drawn independently, so lines turn up with both, with one or with
        // neither. The claim decides whether a line takes from a department or from the warehouse.
        if (table == "Sostav_likvidac_braka")
            return {{"ID_Tovar", "Kol_likvid", "Nom_Pritenziya", "Kod_Pokupatel"},
                    {I(pick(shop_.items)), I(number(1, 3)), chance(3) ? I(shop_.claim) : Value(),
                     chance(3) ? I(pick(shop_.clients)) : Value()}};
        return {{"Nachisl_bonus", "Kod_Pokupatel"}, {I(number(1, 50)), I(pick(shop_.clients))}};
    }

    qint64 number(qint64 low, qint64 high) { return std::uniform_int_distribution<qint64>(low, high)(random_); }
    bool chance(int oneIn) { return number(1, oneIn) == 1; }
    // Needs a list that is not empty, since the upper end of the range is its size less one.
    // transfer() tests for that before it calls this.
    qint64 pick(const std::vector<qint64>& keys) { return keys[size_t(number(0, qint64(keys.size()) - 1))]; }

private:
    // One value in eight is replaced by null. The value is drawn before the chance is, so the
    // generator moves on the same way in both cases.
    Value maybe(Value v) { return chance(8) ? Value() : v; }
    // A day of the first four, at some hour.
    Value day() { return Value::dateTime(DateTime{double(firstDay + number(0, 3)) + double(number(0, 3)) / 4}); }
    Value transfer()
    {
        const auto keys = liveKeys(shop_.table("Peremesh_tovar"));
        // An empty list is tested first, which both spares pick() and skips the draw of the
        // chance. With transfers present, about one sale in ten still refers to a key that does
        // not exist.
        return keys.empty() || chance(10) ? I(9999) : I(pick(keys));
    }

    ShopFiguresTest& shop_;
    std::mt19937& random_;
};

TEST_F(ShopFiguresTest, FollowEveryChangeFromEitherTerminalAsTheFileCountsIt)
{
    open();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The fixed seed lets a failing step be met again at the same number.
    std::mt19937 random(20261217u);
    RowMaker rows(*this, random);
    const QStringList tables = {"Sostav_prihoda", "Peremesh_tovar", "Prodaza", "Sostav_likvidac_braka", "Bonus"};
    for (int step = 0; step < 400; ++step) {
        const QString name = tables[int(rows.number(0, tables.size() - 1))];
        SharedTable& t = dm->ADOConnection1->table(name);
        // About half of the changes go through this program's table and the rest through the other
        // store, so both ways of learning of a change are mixed within one run.
        const bool here = rows.chance(2);
        const qint64 choice = rows.number(0, 9);
        std::string what = QStringLiteral("step %1: %2 %3 ").arg(step).arg(here ? "here" : "elsewhere", name).toStdString();
        what += changeAtRandom(t, *store, rows, here, choice);
        expectFiguresAsInTheFile(what);
        // The figures build on one another from step to step, so after the first difference the
        // later ones would tell nothing new.
        if (HasFailure())
            return;
    }
}

TEST_F(ShopFiguresTest, AreCountedAnewWhenTheTablesAreReadAnew)
{
    open();
    std::mt19937 random(7u);
    RowMaker rows(*this, random);
    // Rows another program adds unseen, which only reading the tables again brings.
    for (const char* name : {"Sostav_prihoda", "Peremesh_tovar", "Peremesh_tovar", "Prodaza", "Prodaza",
                             "Sostav_likvidac_braka", "Bonus"}) {
        const Row row = rows.make(QString::fromLatin1(name));
        store->insert(QString::fromLatin1(name), row.names, row.values);
    }
    // The rows above went straight into the store. Figures that added to their old values on
    // reloading, and did not start from nothing, would count rows twice.
    dm->ADOConnection1->reloadTables();
    expectFiguresAsInTheFile("after reading anew");
}

// Twenty buckets received, fifteen moved to a department, three sold: what a new user tries first.
TEST_F(ShopFiguresTest, TellTheBucketsStory)
{
    open();
    // No events have been handled since open(), so anything opening left waiting and the three
    // inserts below must come out together as a single notice.
    QSignalSpy told(dm->figures, &ShopFigures::changed);
    const qint64 bucket = items[0], household = departments[0], paints = departments[1];
    const auto at = [](int day) { return Value::dateTime(DateTime{double(firstDay + day)}); };
    SharedTable& lines = table("Sostav_prihoda");
    SharedTable& transfers = table("Peremesh_tovar");
    SharedTable& sales = table("Prodaza");
    SharedTable& acts = table("Sostav_likvidac_braka");
    lines.insertRow(columnIndexes(lines, {"Kolichestvo_postavki", "Cena_postavki", "ID_Tovar", "ID_Prihoda"}),
                    {I(20), M(1'500'000), I(bucket), I(receipts[0])}, nullptr);
    const Slot moved = transfers.insertRow(
        columnIndexes(transfers, {"Data_perem", "Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"}),
        {at(0), I(household), I(bucket), I(15)}, nullptr);
    // The sale needs the key, as stored in its Nom_Nakl_perem, while insertRow gives back only the
    // slot the row took in the table.
    const qint64 transfer = transfers.key(moved);
    sales.insertRow(columnIndexes(sales, {"Kolichestvo realiz", "Nom_Nakl_perem", "ID_Tovar", "Summa_prodazi"}),
                    {I(3), I(transfer), I(bucket), M(600'000)}, nullptr);
    EXPECT_EQ(0, told.count()) << "told only once back in the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(1, told.count());
    // The warehouse keeps 20 - 15 = 5. The department and the transfer both keep 15 - 3 = 12, and
    // they part ways only once act lines come in.
    EXPECT_EQ(5, figures().warehouseStock(bucket));
    EXPECT_EQ(12, figures().departmentStock(bucket, household));
    EXPECT_EQ(12, figures().transferRemainder(transfer));
    // Quantity times price: 20 pieces at 1500000 units make 30000000.
    EXPECT_EQ(Money{30'000'000}, figures().receiptLinesTotal(receipts[0]));

    const auto actLine = [&](qint64 quantity, Value forClaim) {
        acts.insertRow(columnIndexes(acts, {"ID_Tovar", "Kol_likvid", "Nom_Pritenziya"}),
                       {I(bucket), I(quantity), std::move(forClaim)}, nullptr);
    };
    actLine(2, I(claim)); // written off on the sales floor
    actLine(1, Value());  // returned from the warehouse
    // The line without a claim takes one from the warehouse, 5 - 1 = 4, and the line with a claim
    // takes two from the department, 12 - 2 = 10.
    EXPECT_EQ(4, figures().warehouseStock(bucket));
    EXPECT_EQ(10, figures().departmentStock(bucket, household));
    EXPECT_EQ(12, figures().transferRemainder(transfer)) << "an act is not a sale";

    // A later transfer elsewhere takes the written-off goods with it.
    transfers.insertRow(columnIndexes(transfers, {"Data_perem", "Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"}),
                        {at(1), I(paints), I(bucket), I(2)}, nullptr);
    // The warehouse gives 2 more, 4 - 2 = 2. Lines with a claim count against the department of
    // the item's latest transfer, now the paints: household returns to 12 and paints has 2 - 2 =
    // 0. A new transfer can therefore change the stock of a department it does not name.
    EXPECT_EQ(2, figures().warehouseStock(bucket));
    EXPECT_EQ(12, figures().departmentStock(bucket, household));
    EXPECT_EQ(0, figures().departmentStock(bucket, paints));
    EXPECT_EQ(paints, figures().lastDepartment(bucket));
    expectFiguresAsInTheFile("the story's end");
}


// Each notice names the goods items whose stock the changes since the last one moved, so that a window listing every
// item redoes only those; after the tables were read anew, all of them.
TEST_F(ShopFiguresTest, TellWhichItemsStockMayHaveChanged)
{
    open();
    QSignalSpy told(dm->figures, &ShopFigures::stockChanged);
    QCoreApplication::processEvents();
    // Reads the latest notice and empties the spy, so each call speaks only of what came since the
    // one before. No notice at all gives a text of its own, distinct from the empty text of a
    // notice that names no goods.
    const auto last = [&] {
        if (told.isEmpty())
            return std::string("nothing told");
        const QList<QVariant> notice = told.takeLast();
        told.clear();
        QList<qint64> list = notice[0].value<QList<qint64>>();
        // Order and repetition in the notice carry no meaning, so both are removed before
        // comparing.
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        QStringList names;
        // Goods are written as positions in items, which keeps the expected texts free of keys. A
        // key not among them would show as 4, one past the last position.
        for (const qint64 item : list)
            names << QString::number(std::find(items.begin(), items.end(), item) - items.begin());
        // When the second argument is set the notice concerns all goods, and the list beside it is
        // ignored.
        return (notice[1].toBool() ? QStringLiteral("all") : names.join(',')).toStdString();
    };
    EXPECT_EQ("all", last()) << "once the tables are followed";

    SharedTable& transfers = table("Peremesh_tovar");
    SharedTable& sales = table("Prodaza");
    SharedTable& acts = table("Sostav_likvidac_braka");
    const Slot moved = transfers.insertRow(columnIndexes(transfers, {"Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"}),
                                           {I(departments[0]), I(items[2]), I(5)}, nullptr);
    const qint64 transfer = transfers.key(moved);
    const Slot line = acts.insertRow(columnIndexes(acts, {"ID_Tovar", "Kol_likvid"}), {I(items[0]), I(1)}, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ("0,2", last()) << "one notice for both";

    // The sale leaves its own ID_Tovar empty, so the item can only be found through the transfer,
    // which holds items[2].
    sales.insertRow(columnIndexes(sales, {"Kolichestvo realiz", "Nom_Nakl_perem"}), {I(1), I(transfer)}, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ("2", last()) << "a sale names its transfer's item";

    acts.updateRow(line, columnIndexes(acts, {"ID_Tovar"}), {I(items[3])}, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ("0,3", last()) << "the item the line left and the one it names now";

    table("Bonus").insertRow(columnIndexes(table("Bonus"), {"Nachisl_bonus", "Kod_Pokupatel"}), {I(5), I(clients[0])},
                             nullptr);
    QCoreApplication::processEvents();
    // The empty text means that a notice did come, with no goods in it.
    EXPECT_EQ("", last()) << "an accrual moves no stock";

    dm->ADOConnection1->reloadTables();
    QCoreApplication::processEvents();
    EXPECT_EQ("all", last());
}

}
