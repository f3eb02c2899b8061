// What "Аналитика" charts, beside what SQL sums on the database file: on the demo shop and on a generated shop of
// scale 0.01 (ten thousand sales over about ten years), over several ranges; and the range presets.
#include "AnalyticsFigures.h"
#include "DatabaseFile.h"
#include "SalesInSql.h"
#include "ShopFixture.h"

#include "DemoShop.h"
#include "Generator.h"
#include "SchemaSql.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using namespace analytics;

// The parameter of the fixture below: each parameterised test runs once per shop.
enum class Shop { Demo, Generated };

// Writes totals the way the SalesInSql answers do, so both sides compare as plain text: 2 sales of
// 5 pieces for 300 become "2,5,300". The cast makes the sum a whole number.
std::string totalsText(const Totals& t)
{
    return std::to_string(t.count) + ',' + std::to_string(t.quantity) + ',' + std::to_string(qint64(t.sum));
}

// The entries "key:rest" of a SalesInSql answer.
std::vector<std::pair<std::string, std::string>> entries(const std::string& answer)
{
    // "3:2,5,300|none:1,1,50" gives the pairs (3; 2,5,300) and (none; 1,1,50). Only the first
    // colon of an entry splits it, so a name may contain colons.
    std::vector<std::pair<std::string, std::string>> list;
    for (const QString& entry : QString::fromStdString(answer).split('|', Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.indexOf(':');
        list.emplace_back(entry.left(colon).toStdString(), entry.mid(colon + 1).toStdString());
    }
    return list;
}

// For lists whose order is not part of the expectation, such as departments and kinds.
std::vector<std::string> sorted(std::vector<std::string> list)
{
    std::sort(list.begin(), list.end());
    return list;
}

class AnalyticsFiguresTest : public ::testing::TestWithParam<Shop> {
protected:
    AnalyticsFiguresTest()
    {
        path = dir.file("shop.db");
        // The file is filled before the data module opens it, so the module loads the shop as it
        // would at start-up.
        createDatabase(path, [](Store& store) {
            if (GetParam() == Shop::Demo)
                fillDemoShop(store);
            else
                generateShop(store, 0.01, {});
        });
        // A message reported by the data module fails the test instead of going unnoticed.
        dm = std::make_unique<TfmDM>(path, [](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        // Delivers events queued while the module was being built, so that a test starts after
        // them.
        QCoreApplication::processEvents();
    }

    // Names by key, as a table on the file holds them.
    std::map<std::string, std::string> names(const char* table, const char* key, const char* name) const
    {
        std::map<std::string, std::string> map;
        // COALESCE is needed because joining text with NULL gives NULL in SQL, which would lose
        // the key of an unnamed row. The name column is quoted since one of them contains spaces.
        for (const auto& [k, v] : entries(fileQuery(path, QStringLiteral("SELECT %1 || ':' || COALESCE(\"%2\", '') FROM %3")
                                                              .arg(QLatin1String(key), QString::fromUtf8(name),
                                                                   QLatin1String(table)))))
            map[k] = v;
        return map;
    }

    // The figures for the range, beside what SQL gives, part by part.
    void expectFiguresAsInTheFile(MonthRange range)
    {
        SCOPED_TRACE(monthLabel(range.first).toStdString() + " — " + monthLabel(range.last).toStdString());
        const Figures f = figuresFor(*dm->analytics, *dm->ADOConnection1, range);

        std::map<int, std::string> months;
        for (const auto& [month, totals] : entries(SalesInSql::byMonth(path)))
            months[std::stoi(month)] = totals;
        // SQL returns no entry for a month without sales, whereas the chart must still have a bar
        // for it with zeros.
        const auto monthText = [&](int month) { return months.count(month) ? months[month] : std::string("0,0,0"); };
        std::vector<std::string> expected, shown;
        // Months are numbered year * 12 + month - 1, so subtracting 12 gives the same month a year
        // earlier: 24322, November 2026, is set beside 24310, November 2025. The order is checked
        // too, as the bars must run through the range without gaps.
        for (int month = range.first; month <= range.last; ++month)
            expected.push_back(monthLabel(month).toStdString() + ':' + monthText(month) + '/' + monthText(month - 12));
        for (const MonthBar& bar : f.months)
            shown.push_back(bar.label.toStdString() + ':' + totalsText(bar.current) + '/' + totalsText(bar.yearBefore));
        EXPECT_EQ(expected, shown) << "by month";

        const auto departments = names("Otdel", "Nom_Otdel", "Naimenovanie_otdela");
        expected.clear();
        shown.clear();
        double percents = 0;
        // The key "none" stands for sales without a department. For other keys at() throws on an
        // unknown one, which fails the test rather than comparing an empty name.
        for (const auto& [key, totals] : entries(SalesInSql::byDepartment(path, range.first, range.last)))
            expected.push_back((key == "none" ? std::string("Без отдела") : departments.at(key)) + ':' + totals);
        for (const Share& share : f.departments) {
            shown.push_back(share.name.toStdString() + ':' + totalsText(share.totals));
            percents += share.percent;
        }
        EXPECT_EQ(sorted(expected), sorted(shown)) << "by department";
        // A range without sales has no shares, and their percentages then add up to 0, not 100.
        if (!f.departments.empty()) {
            EXPECT_NEAR(100.0, percents, 1e-6);
        }

        const auto goods = names("Tovar", "ID_Tovar", "Naimenovanie_tovara");
        // Both rankings are compared unsorted, because here the order is the result being tested.
        for (const bool bySum : {true, false}) {
            expected.clear();
            shown.clear();
            for (const auto& [key, totals] : entries(SalesInSql::topItems(path, range.first, range.last, bySum, topCount)))
                expected.push_back(goods.at(key) + ':' + totals);
            for (const Ranked& item : bySum ? f.topBySum : f.topByQuantity)
                shown.push_back(item.name.section(QStringLiteral(" (№"), 0, 0).toStdString() + ':' + totalsText(item.totals));
            EXPECT_EQ(expected, shown) << (bySum ? "top by sum" : "top by quantity");
        }

    }

    // The stock by kind, which no range changes.
    void expectStockAsInTheFile()
    {
        const Figures f = figuresFor(*dm->analytics, *dm->ADOConnection1, {});
        const auto kinds = names("Vid_tovara", "ID_Vid_tovara", "Наименование вида товара");
        std::vector<std::string> expected, shown;
        for (const auto& [key, stock] : entries(SalesInSql::stockByKind(path)))
            expected.push_back((key == "none" ? std::string("Без вида") : kinds.at(key)) + ':' + stock);
        for (const KindStock& kind : f.stock)
            shown.push_back(kind.name.section(QStringLiteral(" (№"), 0, 0).toStdString() + ':' + std::to_string(kind.stock));
        // Without this, two empty lists would compare equal and the test would pass having checked
        // nothing.
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(sorted(expected), sorted(shown)) << "stock by kind";
    }

    // Members are destroyed in reverse order, so dm goes before the directory that holds its
    // database file.
    TempDir dir;
    QString path;
    std::unique_ptr<TfmDM> dm;
};

TEST_P(AnalyticsFiguresTest, AreWhatSqlSumsOnTheFile)
{
    const auto sold = dm->analytics->monthsWithSales();
    // Stops the test here if there are no sales, since the lines below dereference the optional.
    ASSERT_TRUE(sold.has_value());
    // The middle quarter starts half the span after the first month: for months 100 to 110 it is
    // 105 to 107. On a short history it may run past the last sale, as with 100 to 102, where it
    // is 101 to 103.
    const int span = sold->second - sold->first;
    // All time, the last twelve months with sales, a quarter in the middle, one month, and months without a sale.
    for (const MonthRange range : {MonthRange{sold->first, sold->second}, MonthRange{sold->second - 11, sold->second},
                                   MonthRange{sold->first + span / 2, sold->first + span / 2 + 2},
                                   MonthRange{sold->second, sold->second}, MonthRange{sold->first - 30, sold->first - 1}})
        expectFiguresAsInTheFile(range);
    expectStockAsInTheFile();
}

// GoogleTest allows only letters and digits in these names, so the scale is spelled out in words.
INSTANTIATE_TEST_SUITE_P(Shops, AnalyticsFiguresTest, testing::Values(Shop::Demo, Shop::Generated),
                         [](const auto& info) { return info.param == Shop::Demo ? "Demo" : "ScaleOneHundredth"; });

// Both days are inclusive: from is the first day of a month and to the last day of one.
struct PresetCase {
    const char* name;
    Preset preset;
    QDate from, to;
};

// On 18.12.2026, with the demo shop's sales from September to November 2026 and one made up in March 2024.
TEST(RangePresets, EndWithThisMonth)
{
    TempDir dir;
    const QString path = dir.file("shop.db");
    createDatabase(path, [](Store& store) {
        fillDemoShop(store);
        store.insert(QStringLiteral("Prodaza"), {QStringLiteral("Kolichestvo realiz"), QStringLiteral("Data_prodazi")},
                     {Value::integer(1), Value::dateTime(DateTime::fromDate(QDate(2024, 3, 5)))});
    });
    TfmDM dm(path, [](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    // A fixed day instead of the clock, so the expected ranges do not change with the date of the
    // run.
    const QDate today(2026, 12, 18);
    for (const PresetCase& c : {PresetCase{"месяц", Preset::Month, QDate(2026, 12, 1), QDate(2026, 12, 31)},
                                PresetCase{"квартал", Preset::Quarter, QDate(2026, 10, 1), QDate(2026, 12, 31)},
                                PresetCase{"год", Preset::Year, QDate(2026, 1, 1), QDate(2026, 12, 31)},
                                PresetCase{"всё время", Preset::AllTime, QDate(2024, 3, 1), QDate(2026, 12, 31)}}) {
        SCOPED_TRACE(c.name);
        const auto [from, to] = presetDays(c.preset, today, *dm.analytics);
        EXPECT_EQ(c.from, from);
        EXPECT_EQ(c.to, to);
    }
    // A year that does not end in December, and all time on a shop whose sales lie ahead.
    EXPECT_EQ(std::pair(QDate(2025, 3, 1), QDate(2026, 2, 28)), presetDays(Preset::Year, QDate(2026, 2, 10), *dm.analytics));
    // All time covers both the sales and the current month: here it starts in January 2024, before
    // the first sale in March, and ends with the last sales in November 2026. In the table above
    // it is the end that reaches past the sales, to December.
    EXPECT_EQ(std::pair(QDate(2024, 1, 1), QDate(2026, 11, 30)), presetDays(Preset::AllTime, QDate(2024, 1, 31), *dm.analytics));
}

TEST(MonthRange, OfDaysTakesTheMonthsTheyTouch)
{
    // One day is enough to take in a whole month: 31 January to 1 March gives 24312 to 24314,
    // three months.
    EXPECT_EQ((MonthRange{2026 * 12 + 0, 2026 * 12 + 2}), MonthRange::ofDays(QDate(2026, 1, 31), QDate(2026, 3, 1)));
    // Both days lie in March, so their month numbers are equal; the range is empty only because
    // the days themselves are compared.
    EXPECT_TRUE(MonthRange::ofDays(QDate(2026, 3, 2), QDate(2026, 3, 1)).isEmpty()) << "«с» after «по»";
    EXPECT_EQ("янв 2026", monthLabel(2026 * 12).toStdString());
    // 24311 checks the turn of the year: divided by 12 it gives 2025 with remainder 11, December.
    EXPECT_EQ("дек 2025", monthLabel(2026 * 12 - 1).toStdString());
}

}
