// Deleting a row that stored rows refer to, and changing a row as it was read, on both back-ends: what the store
// holds decides, whoever stored it.
#include "RowAsRead.h"
#include "Schema.h"
#include "ShopFixture.h"

#include <gtest/gtest.h>

namespace {

// TestWithParam runs each test once per back-end, and GetParam() hands that back-end to the
// fixture. The tests add rows and look at the outcome through the fixture's own store, beside the
// data module that open() gives, so a check does not rest on what a dataset believes.
class ReferredRowsTest : public ::testing::TestWithParam<Backend>, public ShopFixture {
public:
    ReferredRowsTest() : ShopFixture(GetParam()) {}

    // Every row of every table as the store holds it, one table a line.
    std::string everything() const
    {
        QStringList tables;
        for (const SchemaTable& t : schemaTables()) {
            QStringList names;
            for (const SchemaColumn& c : t.columns)
                names << c.name;
            // Columns are asked for in the schema's order, so that column c of the cursor can be
            // read with the kind the schema gives at the same index.
            Store::Cursor cursor = store->select(t.name, names);
            QStringList rows;
            while (cursor.next()) {
                QStringList cells;
                for (int c = 0; c < int(t.columns.size()); ++c) {
                    const Value v = cursor.value(c, t.columns[size_t(c)].kind);
                    // Null is tested first, so that an empty cell is told apart from a zero or an
                    // empty text. An integer is what remains once the other kinds are ruled out.
                    cells << (v.isNull()       ? QStringLiteral("NULL")
                              : v.isText()     ? v.asText()
                              : v.isDateTime() ? QString::number(v.asDateTime().days)
                              : v.isMoney()    ? QString::number(v.asMoney().units)
                                               : QString::number(v.asInteger()));
                }
                rows << cells.join(',');
            }
            // Sorted so that comparing two snapshots tells of contents alone, not of the order in
            // which the store handed out the rows.
            std::sort(rows.begin(), rows.end());
            tables << t.name + ": " + rows.join('|');
        }
        return tables.join('\n').toStdString();
    }

    // Makes the row with this key current.
    static void moveToKey(Dataset& d, qint64 key)
    {
        // FAIL returns from this function only, which must therefore be void. The caller carries
        // on with the row that was current before.
        for (int r = 0; r < d.recordCount(); ++r)
            if (d.keyAt(r) == key) {
                d.moveTo(r);
                return;
            }
        FAIL() << "no row " << key << " in " << d.name().toStdString();
    }
};

// Two rows in each table that can be referred to; the first of each is referred to by rows stored once the data
// module has read the tables, as another program or terminal stores them.
TEST_P(ReferredRowsTest, ARowReferredToIsKeptAndTheMessageNamesWhatRefersToIt)
{
    // These rows are added before open(), so the data module reads them. The test counts on keys 1
    // and 2 being given in the order of adding.
    for (const char* name : {"Хозтовары", "Инструмент"})
        add("Vid_tovara", {"Наименование вида товара"}, {T(name)});
    for (const char* name : {"Кисти", "Клей"})
        add("Kategoria_tovara", {"Наименование категории товара"}, {T(name)});
    for (const char* name : {"Кисть малая", "Клей обойный"})
        add("Tovar", {"Naimenovanie_tovara"}, {T(name)});
    for (const char* name : {"ООО Ромашка", "ИП Лютиков"})
        add("Postavshik", {"Naimenovanie_organizac"}, {T(name)});
    for (const char* name : {"Обои", "Краски"})
        add("Otdel", {"Naimenovanie_otdela"}, {T(name)});
    for (const char* name : {"Иванова Анна", "Петров Олег"})
        add("Klientskaya_baza", {"FIO"}, {T(name)});
    // 17 and 9 go into ID_Nakladnaya, which is not the key: the receipt lines and the cases below
    // still refer to the receipts by keys 1 and 2.
    for (int number : {17, 9})
        add("Prihod", {"ID_Nakladnaya"}, {I(number)});
    for (const char* name : {"Сидоров", "Кузнецова"})
        add("Likvidaciya_braka", {"FIO_otvetstv"}, {T(name)});
    TfmDM& dm = open();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // From here on the rows arrive after the tables were read, so a refusal that looked only at
    // rows already in memory would miss them. This third goods row refers to kind 1 and category
    // 1, and accounts for the count of one in both their messages.
    add("Tovar", {"Naimenovanie_tovara", "ID_Vid_tovara", "ID_Kategori"}, {T("Валик"), I(1), I(1)});
    for (int i = 0; i < 3; ++i)
        add("Prodaza", {"ID_Tovar", "Kolichestvo realiz"}, {I(1), I(i + 1)});
    add("Peremesh_tovar", {"ID_Tovar", "Nom_Otdel"}, {I(1), I(1)});
    add("Sostav_prihoda", {"ID_Tovar", "ID_Prihoda"}, {I(1), I(1)});
    add("Sostav_likvidac_braka", {"ID_Tovar", "Nom_Akt_spisaniya"}, {I(1), I(1)});
    add("Prihod", {"ID_Nakladnaya", "ID_Postavshik"}, {I(21), I(1)});
    add("Bonus", {"Kod_Pokupatel", "Nachisl_bonus"}, {I(1), I(5)});
    add("Bonus", {"Kod_Pokupatel", "Nachisl_bonus"}, {I(1), I(7)});
    add("Pretenziya", {"Kod_Pokupatel"}, {I(1)});
    // Taken after the last row is added and before the first deletion is tried, so that a later
    // difference can only come from a refused deletion.
    const std::string before = everything();

    struct Case {
        Dataset* dataset;
        const char* refused;
    };
    // The number in brackets counts the referring rows of one table. Goods row 1 has three sales
    // from the loop above and one row in each of the other three tables, hence 3, 1, 1, 1; client
    // 1 has two accruals and one claim, hence 2 and 1.
    const Case cases[] = {
        {dm.AdoTovat, "Нельзя удалить: на эту запись ссылаются продажи (3), перемещения (1), строки приходных "
                      "накладных (1), строки актов (1)"},
        {dm.AdoPrihod, "Нельзя удалить: на эту запись ссылаются строки накладной (1)"},
        {dm.AdoLikvid, "Нельзя удалить: на эту запись ссылаются строки акта (1)"},
        {dm.AdoPostavshik, "Нельзя удалить: на эту запись ссылаются приходные накладные (1)"},
        {dm.AdoOtdel, "Нельзя удалить: на эту запись ссылаются перемещения (1)"},
        {dm.AdoKlBaza, "Нельзя удалить: на эту запись ссылаются начисления бонусов (2), претензии (1)"},
        {dm.AdoVidTov, "Нельзя удалить: на эту запись ссылаются товары (1)"},
        {dm.AdoKatTov, "Нельзя удалить: на эту запись ссылаются товары (1)"},
    };
    for (const Case& c : cases) {
        Dataset& d = *c.dataset;
        moveToKey(d, 1);
        EXPECT_EQ(c.refused, errorOf([&] { d.remove(); })) << d.name().toStdString();
        // A refusal leaves the dataset where it was: still on row 1 and browsing, so that the user
        // can go on from there.
        EXPECT_EQ(1, d.keyAt(d.currentRow())) << d.name().toStdString();
        EXPECT_EQ(Dataset::State::Browse, d.state()) << d.name().toStdString();
    }
    EXPECT_EQ(before, everything());

    // The second row of each, which nothing refers to, goes.
    for (const Case& c : cases) {
        Dataset& d = *c.dataset;
        moveToKey(d, 2);
        EXPECT_EQ("no error", errorOf([&] { d.remove(); })) << d.name().toStdString();
        // Both counts ask the store by key. The referred row is still there and the other is gone,
        // so the deletion reached the store and took the right row.
        EXPECT_EQ(1, store->countRows(d.tableName(), store->keyColumn(d.tableName()), I(1), 5));
        EXPECT_EQ(0, store->countRows(d.tableName(), store->keyColumn(d.tableName()), I(2), 5));
    }
}

// Four sales name goods 7 and one names goods 8, with no goods rows behind them. A bound of 10
// leaves the count at 4, a bound of 3 cuts it to 3. A caller that gets the bound back knows only
// that there are at least that many.
TEST_P(ReferredRowsTest, CountingStopsAtTheBoundGiven)
{
    for (int i = 0; i < 4; ++i)
        add("Prodaza", {"ID_Tovar"}, {I(7)});
    add("Prodaza", {"ID_Tovar"}, {I(8)});
    EXPECT_EQ(4, store->countRows("Prodaza", "ID_Tovar", I(7), 10));
    EXPECT_EQ(3, store->countRows("Prodaza", "ID_Tovar", I(7), 3));
    EXPECT_EQ(0, store->countRows("Prodaza", "ID_Tovar", I(9), 10));
    // All five sales leave this column empty, so a search that matched null with null would count
    // 5.
    EXPECT_EQ(0, store->countRows("Prodaza", "Kolichestvo realiz", Value(), 10)) << "an empty column refers to nothing";
}

// A row read for a change, then changed or deleted by another program (the fixture's own store): the change is
// refused even where nothing has told this program, and a row unchanged passes.
TEST_P(ReferredRowsTest, ARowAsReadIsRefusedOnceChangedOrDeletedElsewhere)
{
    for (const char* name : {"Обои", "Краски", "Плитка"})
        add("Otdel", {"Naimenovanie_otdela"}, {T(name)});
    TfmDM& dm = open();
    Dataset& d = *dm.AdoOtdel;
    const std::string refused = "AdoOtdel: " + rowChangedElsewhere().toStdString();

    d.moveTo(0);
    // RowAsRead has to be made before the store changes the row, since what it saw at this moment
    // is what the check compares with. The same order holds for the two cases below.
    const RowAsRead unchanged(d);
    EXPECT_EQ("no error", errorOf([&] { unchanged.requireUnchanged(); }));

    d.moveTo(1);
    const RowAsRead changed(d);
    store->update("Otdel", store->keyColumn("Otdel"), 2, {"Naimenovanie_otdela"}, {T("Краски и лаки")});
    EXPECT_EQ(refused, errorOf([&] { changed.requireUnchanged(); }));

    d.moveTo(2);
    const RowAsRead deleted(d);
    store->remove("Otdel", store->keyColumn("Otdel"), 3);
    EXPECT_EQ(refused, errorOf([&] { deleted.requireUnchanged(); }));
    // After the refusal the dataset has let go of the deleted row too: three were read and two
    // remain.
    EXPECT_EQ(2, d.recordCount());
}

INSTANTIATE_TEST_SUITE_P(Backends, ReferredRowsTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return backendName(info.param); });

}
