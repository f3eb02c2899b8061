#include "ShopFixture.h"

#include "SharedTableIndex.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>

namespace {

constexpr qint64 int64Max = std::numeric_limits<qint64>::max();
constexpr qint64 int64Min = std::numeric_limits<qint64>::min();

// Rows another program may have written: keys and link values anywhere in the 64-bit range. The data module opens
// every dataset over them, and a detail finds exactly its master's rows.
struct LargeValues {
    const char* name;
    qint64 transferKey;              // Peremesh_tovar.ID_Nakl of the one transfer
    std::vector<qint64> otherLinks;  // Prodaza.Nom_Nakl_perem of the sales of other transfers
};

class LargeValuesTest : public ::testing::TestWithParam<LargeValues>, public ShopFixture {};

TEST_P(LargeValuesTest, OpenEveryDatasetAndDetailsFindTheirRows)
{
    const LargeValues& c = GetParam();
    add("Tovar", {"ID_Tovar", "Naimenovanie_tovara"}, {I(c.transferKey), T("Гвозди")});
    add("Peremesh_tovar", {"ID_Nakl", "ID_Tovar"}, {I(c.transferKey), I(c.transferKey)});
    for (qint64 link : c.otherLinks)
        add("Prodaza", {"Nom_Nakl_perem", "ID_Tovar", "Naim_pl_dok"}, {I(link), I(c.transferKey), T("чужая")});
    add("Prodaza", {"Nom_Nakl_perem", "ID_Tovar", "Naim_pl_dok"}, {I(c.transferKey), I(c.transferKey), T("своя")});
    add("Prodaza", {"ID_Tovar", "Naim_pl_dok"}, {I(c.transferKey), T("пустая")});

    TfmDM& dm = open();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(QString::number(c.transferKey) + "|Гвозди", rowsOf(*dm.AdoPeremesh, {"ID_Tovar", "Tovar"}));
    EXPECT_EQ(QString::number(c.transferKey) + "|своя", rowsOf(*dm.AdoProd, {"Nom_Nakl_perem", "Naim_pl_dok"}));
    EXPECT_EQ(int(c.otherLinks.size()) + 2, dm.AdoProdaz->recordCount());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LargeValuesTest,
    ::testing::Values(LargeValues{"largest32BitKey", 2147483647, {1, 2}},
                      LargeValues{"largest64BitKey", int64Max, {1}},
                      LargeValues{"linksSpanningThe64BitRange", 7, {int64Min, -1, 0, 1, int64Max}},
                      LargeValues{"linksAtBothEnds", 1, {int64Min, int64Max}},
                      LargeValues{"negativeKey", -5, {int64Min, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Looking up 0 or a negative value finds only the rows holding it, never the empty links; empty finds only those.
TEST(SharedTableIndex, FindsExactlyTheRowsOfAValueAndKeepsEmptyApart)
{
    ShopFixture shop;
    for (const Value& link : {Value(), I(0), I(-1), Value(), I(0), I(int64Min), I(int64Max), I(3)})
        shop.add("Prodaza", {"Nom_Nakl_perem"}, {link});
    Connection connection(shop.path);
    connection.setConnected(true);
    SharedTable& table = connection.table("Prodaza");
    const int column = table.columnIndex("Nom_Nakl_perem");
    const auto keysOf = [&](const Value& v) {
        QStringList keys;
        for (SharedTable::Slot s : table.index({column}).find({v}))
            keys << QString::number(table.key(s));
        return keys.join(',').toStdString();
    };
    EXPECT_EQ("1,4", keysOf(Value()));
    EXPECT_EQ("2,5", keysOf(I(0)));
    EXPECT_EQ("3", keysOf(I(-1)));
    EXPECT_EQ("6", keysOf(I(int64Min)));
    EXPECT_EQ("7", keysOf(I(int64Max)));
    EXPECT_EQ("", keysOf(I(2)));
}

// Over many rows (several chunks of reading), empty values, values shared by a few rows or by many, rows deleted
// before the index is built, and rows changed, added and deleted after, so that groups of rows sharing a first value
// grow past a few rows and shrink back: each value finds exactly the live rows a look at every row finds, in store
// order.
TEST(SharedTableIndex, FindsWhatALookAtEveryRowFinds)
{
    ShopFixture shop;
    shop.store->execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO \"Prodaza\" (\"Nom_Nakl_perem\", \"ID_Tovar\", \"Kolichestvo realiz\") "
        "SELECT CASE WHEN i % 37 = 0 THEN NULL WHEN i % 2 = 0 THEN (i * 7919) % 503 - 20 ELSE 1000 + i / 6 END, "
        "CASE WHEN i % 11 = 0 THEN NULL ELSE (i * 104729) % 7 END, (i * 31) % 3 FROM n");
    Connection connection(shop.path);
    connection.setConnected(true);
    SharedTable& table = connection.table("Prodaza");
    for (SharedTable::Slot s = 0; s < table.slotCount(); s += 13)
        table.deleteRow(s, nullptr);
    const std::vector<int> columns{table.columnIndex("Nom_Nakl_perem"), table.columnIndex("ID_Tovar"),
                                   table.columnIndex("Kolichestvo realiz")};
    const auto findsWhatALookFinds = [&](const char* after) {
        for (const size_t width : {size_t(1), size_t(2), size_t(3)}) {
            const std::vector<int> indexed(columns.begin(), columns.begin() + qptrdiff(width));
            const SharedTable::Index& index = table.index(indexed);
            std::map<std::vector<std::optional<qint64>>, std::vector<SharedTable::Slot>> expected;
            for (SharedTable::Slot s = 0; s < table.slotCount(); ++s) {
                std::vector<std::optional<qint64>> values;
                for (int c : indexed)
                    values.push_back(table.isNull(s, c) ? std::nullopt : std::optional<qint64>(table.number(s, c)));
                if (table.isAlive(s))
                    expected[values].push_back(s);
                else
                    expected.try_emplace(values);
            }
            ASSERT_GT(expected.size(), size_t(100));
            for (const auto& [values, live] : expected) {
                std::vector<Value> asked;
                for (const auto& v : values)
                    asked.push_back(v ? I(*v) : Value());
                ASSERT_EQ(live, index.find(asked)) << width << " columns " << after;
                ASSERT_EQ(live.empty() ? -1 : qint64(live.front()), index.findFirst(asked))
                    << width << " columns " << after;
            }
        }
    };
    findsWhatALookFinds("once built");

    // One group grows from nothing to forty rows, row by row, then shrinks to ten and grows again; rows leave for
    // the empty group and come back.
    const int link = columns[0], item = columns[1];
    std::vector<SharedTable::Slot> moved;
    for (SharedTable::Slot s = 1; moved.size() < 40; s += 17)
        if (table.isAlive(s)) {
            table.updateRow(s, {link, item}, {I(77777), I(qint64(moved.size() % 3))}, nullptr);
            moved.push_back(s);
        }
    findsWhatALookFinds("after a group grew");
    for (size_t i = 0; i < 30; ++i)
        table.updateRow(moved[i], {link}, {i % 2 ? Value() : I(1000 + qint64(i))}, nullptr);
    table.deleteRow(moved[35], nullptr);
    findsWhatALookFinds("after the group shrank");
    for (int i = 0; i < 12; ++i)
        table.insertRow({link, item}, {I(77777), I(i % 4)}, nullptr);
    for (size_t i = 0; i < 30; i += 2)
        table.updateRow(moved[i], {link, item}, {I(77777), Value()}, nullptr);
    findsWhatALookFinds("after the group grew again");
}

// Building the index of a long table lets whoever waits show progress, as reading it does.
TEST(SharedTableIndex, ReportsProgressWhileBuildingOverALongTable)
{
    ShopFixture shop;
    shop.store->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                        "INSERT INTO \"Prodaza\" (\"Nom_Nakl_perem\") SELECT i % 1000 FROM n");
    Connection connection(shop.path);
    connection.setConnected(true);
    SharedTable& table = connection.table("Prodaza");
    int calls = 0;
    connection.setReadProgress([&] { ++calls; });
    table.index({table.columnIndex("Nom_Nakl_perem")});
    EXPECT_GE(calls, 3);
}

}
