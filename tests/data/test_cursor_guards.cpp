#include "ShopFixture.h"

#include <gtest/gtest.h>

// Which row is current at the edges, and the state guards the screens normally shield: each case ends on the
// current row's key (or "new" for the pending row, "none" without a row) and the dataset's state.
namespace {

using S = Dataset::State;

std::string where(const Dataset& d)
{
    static const char* const states[] = {"closed", "browse", "insert", "edit"};
    const int row = d.currentRow();
    const std::string key = row < 0 ? "none" : d.keyAt(row) < 0 ? "new" : std::to_string(d.keyAt(row));
    return key + " " + states[int(d.state())];
}

class CursorGuards : public ::testing::Test, public ShopFixture {
protected:
    // Four departments, keys 1 to 4, named so that their order by name is their key order.
    Dataset& departments()
    {
        for (const char* name : {"А", "Б", "В", "Г"})
            add("Otdel", {"Naimenovanie_otdela"}, {T(name)});
        return *open().AdoOtdel;
    }
    void name(Dataset& d, const char* text) { d.fieldByName("Naimenovanie_otdela").setAsString(QString::fromUtf8(text)); }
};

struct Step {
    const char* name;
    std::function<void(Dataset&)> steps;
    const char* where;
};

TEST_F(CursorGuards, CancelLeavesTheCursorOnARealRow)
{
    Dataset& d = departments();
    const Step cases[] = {
        {"append at the end, cancel", [](Dataset& d) { d.last(); d.append(); d.cancel(); }, "4 browse"},
        {"append on the first row, cancel", [](Dataset& d) { d.first(); d.append(); d.cancel(); }, "4 browse"},
        {"insert before the last, cancel", [](Dataset& d) { d.last(); d.insert(); d.cancel(); }, "4 browse"},
        {"insert before the first, cancel", [](Dataset& d) { d.first(); d.insert(); d.cancel(); }, "1 browse"},
        {"edit the last, cancel", [](Dataset& d) { d.last(); d.edit(); d.cancel(); }, "4 browse"},
        {"append, delete", [](Dataset& d) { d.last(); d.append(); d.remove(); }, "4 browse"},
    };
    for (const Step& c : cases) {
        c.steps(d);
        EXPECT_EQ(c.where, where(d)) << c.name;
        EXPECT_EQ(4, d.recordCount()) << c.name;
        EXPECT_FALSE(d.eof()) << c.name;
    }
}

// Rows 0 1 2 3 4 with the new row at 1 (before "Б"): clicking row 3 means "В", whatever becomes of the new row.
TEST_F(CursorGuards, MovingFromANewRowLandsOnTheRowChosen)
{
    Dataset& d = departments();
    const Step cases[] = {
        {"changed new row, row below", [this](Dataset& d) { d.moveTo(1); d.insert(); name(d, "Я"); d.moveTo(3); }, "3 browse"},
        {"unchanged new row, row below", [](Dataset& d) { d.moveTo(1); d.insert(); d.moveTo(3); }, "3 browse"},
        {"changed new row, row above", [this](Dataset& d) { d.moveTo(1); d.insert(); name(d, "Ю"); d.moveTo(0); }, "1 browse"},
        {"unchanged new row, row above", [](Dataset& d) { d.moveTo(1); d.insert(); d.moveTo(0); }, "1 browse"},
        // Rows stored by the cases before: Я (5) and Ю (6) follow in store order.
        {"unchanged new row, last row", [](Dataset& d) { d.moveTo(1); d.insert(); d.moveTo(d.recordCount() - 1); }, "6 browse"},
    };
    for (const Step& c : cases) {
        d.refresh();
        c.steps(d);
        EXPECT_EQ(c.where, where(d)) << c.name;
    }
}

// Another dataset over the same table adds a row: the cursor stays on its row wherever the new one lands, and a
// detail keeps following that row.
struct OtherInsert {
    const char* name;
    int currentRow;    // the row of AdoProd current before
    const char* date;  // of the sale another dataset adds to the same transfer; AdoProd is ordered by date
    const char* where; // AdoProd afterwards
};

TEST_F(CursorGuards, ARowAddedElsewhereDoesNotMoveTheCursor)
{
    add("Peremesh_tovar", {"ID_Tovar"}, {I(5)});
    for (int day : {10, 20, 30})
        add("Prodaza", {"Nom_Nakl_perem", "ID_Tovar", "Data_prodazi"}, {I(1), I(5), Value::dateTime(DateTime{double(day)})});
    add("Bonus", {"ID_Prodaza", "Nom_Nakl_perem", "ID_Tovar", "Nachisl_bonus"}, {I(2), I(1), I(5), I(77)});
    TfmDM& dm = open();
    dm.AdoProd->setIndexFieldNames("Data_prodazi");
    const OtherInsert cases[] = {
        // Each case's sale stays: the rows by date are 10 (1) 20 (2) 30 (3), then 15 (4), 5 (5), 25 (6) join them.
        {"exactly at the current position", 1, "15", "2 browse"},
        {"before the current row", 1, "5", "4 browse"},
        {"after the current row", 1, "25", "1 browse"},
        {"after the last, current", 5, "40", "3 browse"},
    };
    for (const OtherInsert& c : cases) {
        dm.AdoProd->moveTo(c.currentRow);
        const std::string before = where(*dm.AdoProd);
        const int bonusRows = dm.AdoBonus->recordCount();
        dm.AdoProdaz->append();
        dm.AdoProdaz->fieldByName("Nom_Nakl_perem").setAsInteger(1);
        dm.AdoProdaz->fieldByName("ID_Tovar").setAsInteger(5);
        dm.AdoProdaz->fieldByName("Data_prodazi").setAsDateTime(DateTime{QString(c.date).toDouble()});
        dm.AdoProdaz->post();
        EXPECT_EQ(before, where(*dm.AdoProd)) << c.name;
        EXPECT_EQ(c.where, where(*dm.AdoProd)) << c.name;
        EXPECT_EQ(bonusRows, dm.AdoBonus->recordCount()) << c.name;
    }
}

// A master's link column changed while a detail row is pending completes that row first: the detail is never left
// in insert state over a row of another selection.
TEST_F(CursorGuards, AMasterLinkChangeCompletesThePendingDetailRow)
{
    add("Peremesh_tovar", {"ID_Tovar"}, {I(5)});
    add("Prodaza", {"Nom_Nakl_perem", "ID_Tovar", "Naim_pl_dok"}, {I(1), I(6), T("другой товар")});
    TfmDM& dm = open();
    const Step cases[] = {
        {"unchanged new sale", [](Dataset&) {}, "3 browse"},
        {"changed new sale", [&](Dataset&) { dm.AdoProd->fieldByName("Naim_pl_dok").setAsString("чек"); }, "3 browse"},
    };
    for (const Step& c : cases) {
        dm.AdoPeremesh->edit();
        dm.AdoPeremesh->fieldByName("ID_Tovar").setAsInteger(5);
        dm.AdoPeremesh->post();
        dm.AdoPeremesh->edit();
        dm.AdoProd->insert();
        c.steps(*dm.AdoProd);
        dm.AdoPeremesh->fieldByName("ID_Tovar").setAsInteger(6);
        EXPECT_EQ(S::Browse, dm.AdoProd->state()) << c.name;
        EXPECT_EQ("1 browse", where(*dm.AdoProd)) << c.name << ": the sale of goods 6";
        dm.AdoPeremesh->cancel();
    }
    EXPECT_EQ("1|6|другой товар\n1|5|чек", rowsOf(*dm.AdoProdaz, {"Nom_Nakl_perem", "ID_Tovar", "Naim_pl_dok"}))
        << "the changed sale was stored with the links it was entered under";
}

// Edit while editing keeps what was written.
TEST_F(CursorGuards, EditWhileEditingKeepsTheValuesWritten)
{
    Dataset& d = departments();
    const Step cases[] = {
        {"edit, write, edit", [this](Dataset& d) { d.moveTo(1); d.edit(); name(d, "Бе"); d.edit(); d.post(); }, "2 browse"},
        {"insert, write, edit", [this](Dataset& d) { d.last(); d.append(); name(d, "Д"); d.edit(); d.post(); }, "5 browse"},
    };
    for (const Step& c : cases) {
        c.steps(d);
        EXPECT_EQ(c.where, where(d)) << c.name;
    }
    EXPECT_EQ("А\nБе\nВ\nГ\nД", rowsOf(d, {"Naimenovanie_otdela"}));
}

// A master row whose key is 0 or negative shows only its own lines, never the lines without a receipt.
TEST_F(CursorGuards, AZeroOrNegativeMasterKeyNeverSelectsEmptyLinks)
{
    for (qint64 key : {-1, 0, 1})
        add("Prihod", {"ID_Prihoda", "ID_Nakladnaya"}, {I(key), I(key + 100)});
    for (const Value& receipt : {Value(), I(0), I(-1), Value(), I(1), I(0)})
        add("Sostav_prihoda", {"ID_Prihoda"}, {receipt});
    TfmDM& dm = open();
    const struct {
        int row;
        const char* lines;
    } cases[] = {{0, "3"}, {1, "2\n6"}, {2, "5"}};
    for (const auto& c : cases) {
        dm.AdoPrihod->moveTo(c.row);
        EXPECT_EQ(c.lines, rowsOf(*dm.AdoSostPr, {"Kod_Sostav_prihoda"})) << "receipt row " << c.row;
    }
}

}
