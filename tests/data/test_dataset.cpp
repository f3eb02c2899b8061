/*
 * Exercises the datasets of a shop's data module over a SQLite store: states and errors,
 * master-detail links, lookups, ordering, and agreement between datasets on one table. Where a
 * test needs rows, it seeds them with add() before open(), so the datasets first show what was
 * read at opening. Changes then go through insert or edit, field writes and post, or a move that
 * posts by itself. Results are read back from the same dataset, from others on the same table, or
 * straight from the store. Rows are compared as text from rowsOf, with a newline between rows and
 * a bar between columns.
 */
#include "ShopFixture.h"
#include "SqliteStore.h"

#include <gtest/gtest.h>

namespace {

// These columns have Cyrillic names in the database itself, so seeding and reading share one
// spelling here.
const QString categoryName = QStringLiteral("Наименование категории товара");
const QString kindName = QStringLiteral("Наименование вида товара");

// GoogleTest builds a new fixture object for each test. Several tests count on tables that start
// empty, for example when the fourth row of Otdel is expected to get key 4.
class DatasetTest : public ::testing::Test, public ShopFixture {};

// --- states and errors

TEST_F(DatasetTest, StatesAndErrors)
{
    // One department and one receipt give the edit cases a row to work on. The tables behind
    // AdoTovat and AdoVidTov stay empty, which the cases for an empty dataset rely on.
    add("Otdel", {"Naimenovanie_otdela"}, {T("Краски")});
    add("Prihod", {"ID_Nakladnaya"}, {I(7)});
    TfmDM& dm = open();
    using S = Dataset::State;
    // The state is the one expected right after the action, before the loop cancels. "no error" is
    // the text errorOf gives when nothing was thrown.
    struct Case {
        const char* name;
        Dataset* dataset;
        std::function<void()> action;
        std::string error;
        S state;
    };
    const Case cases[] = {
        {"post in browse state", dm.AdoSostPr, [&] { dm.AdoSostPr->post(); },
         "AdoSostPr: Dataset not in edit or insert mode", S::Browse},
        {"write in browse state", dm.AdoTovat,
         [&] { dm.AdoTovat->fieldByName("Kolichestvo").setAsInteger(3); },
         "AdoTovat: Dataset not in edit or insert mode", S::Browse},
        {"cancel in browse state", dm.AdoOtdel, [&] { dm.AdoOtdel->cancel(); }, "no error", S::Browse},
        {"unknown column", dm.AdoTovat, [&] { dm.AdoTovat->fieldByName("Ves"); }, "AdoTovat: Field 'Ves' not found",
         S::Browse},
        {"delete on an empty dataset", dm.AdoVidTov, [&] { dm.AdoVidTov->remove(); },
         "AdoVidTov: Cannot perform this operation on an empty dataset", S::Browse},
        {"edit on an empty dataset inserts", dm.AdoVidTov, [&] { dm.AdoVidTov->edit(); }, "no error", S::Insert},
        {"edit twice", dm.AdoOtdel, [&] { dm.AdoOtdel->edit(); dm.AdoOtdel->edit(); }, "no error", S::Edit},
        {"read-only key", dm.AdoPrihod,
         [&] { dm.AdoPrihod->edit(); dm.AdoPrihod->fieldByName("ID_Prihoda").setAsInteger(5); },
         "Field 'ID_Prihoda' cannot be modified", S::Edit},
        {"lookup column", dm.AdoPrihod,
         [&] { dm.AdoPrihod->edit(); dm.AdoPrihod->fieldByName("Postavshik").setAsString("x"); },
         "Field 'Postavshik' cannot be modified", S::Edit},
        {"integer text with a letter", dm.AdoPrihod,
         [&] { dm.AdoPrihod->edit(); dm.AdoPrihod->fieldByName("ID_Nakladnaya").setAsString("12a"); },
         "'12a' is not a valid integer value for field 'ID_Nakladnaya'", S::Edit},
        {"text longer than its column at post", dm.AdoPrihod,
         [&] {
             // 101 characters is one more than the column holds. The dataset stays in Edit after
             // the refusal, so the typed text is still pending and can be corrected.
             dm.AdoPrihod->edit();
             dm.AdoPrihod->fieldByName("Perechen_naimen_tovara").setAsString(QString(101, 'x'));
             dm.AdoPrihod->post();
         },
         "AdoPrihod: Field 'Perechen_naimen_tovara' holds at most 100 characters; the text has 101", S::Edit},
    };
    for (const Case& c : cases) {
        // errorOf runs the action, so this check has to come before the one on the state.
        EXPECT_EQ(c.error, errorOf(c.action)) << c.name;
        EXPECT_EQ(c.state, c.dataset->state()) << c.name;
        // Brings the dataset back to Browse, because several cases share AdoPrihod and AdoVidTov
        // and each expects to start there. After a case that ended in Browse the call does
        // nothing, as the cancel case itself shows.
        c.dataset->cancel();
    }
    // Reads the store directly: the cancel above has already restored the dataset's own view,
    // which could not show whether the long text had been written.
    Store::Cursor stored = store->select("Prihod", {"Perechen_naimen_tovara"});
    ASSERT_TRUE(stored.next());
    EXPECT_TRUE(stored.isNull(0)) << "the refused text reached the database";
}

TEST_F(DatasetTest, AFailedWriteKeepsTheColumnsWrittenBefore)
{
    TfmDM& dm = open();
    Dataset& goods = *dm.AdoTovat;
    goods.insert();
    goods.fieldByName("Naimenovanie_tovara").setAsString("Молоток");
    // The refused write must cost nothing but itself: the row is still being inserted and the name
    // set before it is intact.
    EXPECT_NE("no error", errorOf([&] { goods.fieldByName("Kolichestvo").setAsString("много"); }));
    EXPECT_EQ(Dataset::State::Insert, goods.state());
    EXPECT_EQ("Молоток", goods.fieldByName("Naimenovanie_tovara").asString().toStdString());
    // Empty text is not an invalid number like the word above; it sets the integer column to null.
    goods.fieldByName("Kolichestvo").setAsString("");
    EXPECT_TRUE(goods.fieldByName("Kolichestvo").isNull());
    goods.fieldByName("Naimenovanie_tovara").setAsString("");
    EXPECT_TRUE(goods.fieldByName("Naimenovanie_tovara").isNull()) << "empty text must empty the column";
}

TEST_F(DatasetTest, InsertPostCancelAndDeleteMoveTheCurrentRowAsExpected)
{
    for (const char* name : {"А", "Б", "В"})
        add("Otdel", {"Naimenovanie_otdela"}, {T(name)});
    TfmDM& dm = open();
    Dataset& d = *dm.AdoOtdel;
    // Joins the names with commas, so a row with no name yet shows as an empty entry between two
    // commas.
    auto names = [&] { return rowsOf(d, {"Naimenovanie_otdela"}).replace('\n', ',').toStdString(); };
    auto current = [&] { return d.fieldByName("Naimenovanie_otdela").asString().toStdString(); };

    // Row 1 is Б, so the new row stands between А and Б. Cancelling has to make Б current again,
    // not the row that happens to stand at the new row's position minus one.
    d.moveTo(1);
    d.insert();
    EXPECT_EQ("А,,Б,В", names()) << "a new row goes before the current one";
    d.cancel();
    EXPECT_EQ("А,Б,В", names());
    EXPECT_EQ("Б", current());

    // The row is again inserted before Б, but it is stored with key 4 and the dataset is ordered
    // by key. Posting therefore moves it to the end, and the current row has to move with it.
    d.insert();
    d.fieldByName("Naimenovanie_otdela").setAsString("Г");
    d.post();
    EXPECT_EQ("Г", current()) << "the stored row stays current";
    EXPECT_EQ("А,Б,В,Г", names()) << "in its place in the order, after the rows with lower keys";
    EXPECT_EQ(4, d.fieldByName("Nom_Otdel").asInteger()) << "the store's key is read back";

    // The new row stands before the current Г. If remove() went on to delete after dropping it, Г
    // would vanish from the list.
    d.insert();
    d.remove();
    EXPECT_EQ("А,Б,В,Г", names()) << "delete in insert state only cancels";

    // Г is last, so its removal leaves no row after it and the current row falls back to В.
    // Removing А from the front instead lets Б move up into its place.
    d.last();
    d.remove();
    EXPECT_EQ("В", current()) << "deleting the last row makes the new last row current";
    d.first();
    d.remove();
    EXPECT_EQ("Б", current()) << "deleting a row makes the next row current";

    // Confirms that both deletions reached the table and were not just made in the dataset's list
    // of rows.
    Store::Cursor c = store->select("Otdel", {"Naimenovanie_otdela"});
    QStringList stored;
    while (c.next())
        stored << c.text(0);
    EXPECT_EQ("Б,В", stored.join(',').toStdString());
}

TEST_F(DatasetTest, MovingAwayStoresAChangedRowAndDropsAnUnchangedOne)
{
    add("Otdel", {"Naimenovanie_otdela"}, {T("А")});
    add("Otdel", {"Naimenovanie_otdela"}, {T("Б")});
    TfmDM& dm = open();
    Dataset& d = *dm.AdoOtdel;
    // The new row goes in before А and is dropped when next() is called. А is then current again
    // and the move steps on to Б, which is why the edit below changes Б and not А.
    d.insert();
    d.next();
    EXPECT_EQ(2, d.recordCount()) << "an untouched new row is dropped";
    d.edit();
    // No post() follows: first() has to store the pending row before it leaves it.
    d.fieldByName("Naimenovanie_otdela").setAsString("Б2");
    d.first();
    EXPECT_EQ(Dataset::State::Browse, d.state());
    EXPECT_EQ("А\nБ2", rowsOf(d, {"Naimenovanie_otdela"}).toStdString());

    // Here the move has nowhere to go. A shortcut that returned early when already on the first
    // row would leave the dataset in Edit with the change unstored.
    d.edit();
    d.fieldByName("Naimenovanie_otdela").setAsString("А2");
    d.first(); // already on the first row: the change is stored all the same
    EXPECT_EQ(Dataset::State::Browse, d.state());
    // Reads the table rather than the dataset, since a pending value would look the same there as
    // a stored one.
    Store::Cursor stored = store->select("Otdel", {"Naimenovanie_otdela"});
    ASSERT_TRUE(stored.next());
    EXPECT_EQ("А2", stored.text(0).toStdString());
}

TEST_F(DatasetTest, PostTakesTheTextsOfBoundEdits)
{
    add("Otdel", {"Naimenovanie_otdela"}, {T("А")});
    TfmDM& dm = open();
    // Plays the part of an input control whose text has not reached the field yet. Nothing else
    // writes the column, so the typed name can appear only if post() runs the updater before it
    // stores the row.
    QObject edit;
    dm.AdoOtdel->addRecordUpdater(&edit, [&] { dm.AdoOtdel->fieldByName("Naimenovanie_otdela").setAsString("Набрано"); });
    dm.AdoOtdel->edit();
    dm.AdoOtdel->post();
    EXPECT_EQ("Набрано", rowsOf(*dm.AdoOtdel, {"Naimenovanie_otdela"}).toStdString());
}

// --- master-detail links

TEST_F(DatasetTest, ReceiptLinesFollowTheirReceipt)
{
    // The first receipt gets one line and the second gets two, so the quantities alone tell whose
    // lines are shown.
    const qint64 r1 = add("Prihod", {"ID_Nakladnaya"}, {I(1)});
    const qint64 r2 = add("Prihod", {"ID_Nakladnaya"}, {I(2)});
    add("Sostav_prihoda", {"Kolichestvo_postavki", "ID_Prihoda"}, {I(10), I(r1)});
    add("Sostav_prihoda", {"Kolichestvo_postavki", "ID_Prihoda"}, {I(20), I(r2)});
    add("Sostav_prihoda", {"Kolichestvo_postavki", "ID_Prihoda"}, {I(21), I(r2)});
    TfmDM& dm = open();
    Dataset& lines = *dm.AdoSostPr;
    EXPECT_EQ("10", rowsOf(lines, {"Kolichestvo_postavki"}).toStdString());

    // The link column is filled as soon as the row is inserted, before any field is written. The
    // line therefore belongs to the receipt that was current at that moment, even though it is
    // stored later, when the receipt moves.
    lines.insert();
    EXPECT_EQ(r1, lines.fieldByName("ID_Prihoda").asInteger()) << "the link column comes from the receipt";
    lines.fieldByName("Kolichestvo_postavki").setAsInteger(11);
    dm.AdoPrihod->next(); // the changed line is stored before the receipt moves
    EXPECT_EQ("20\n21", rowsOf(lines, {"Kolichestvo_postavki"}).toStdString());
    // Leaves the lines on row 1, so that the final check for row 0 proves the position was reset
    // and not simply left alone.
    lines.next();
    lines.edit(); // unchanged: dropped when the receipt moves
    dm.AdoPrihod->first();
    EXPECT_EQ(Dataset::State::Browse, lines.state());
    // The 11 was posted by the earlier move to the second receipt; finding it here shows that it
    // was stored under the first.
    EXPECT_EQ("10\n11", rowsOf(lines, {"Kolichestvo_postavki"}).toStdString());
    EXPECT_EQ(0, lines.currentRow()) << "a new selection starts at its first row";
}

TEST_F(DatasetTest, NoDetailRowWithoutAStoredMasterRow)
{
    add("Prihod", {"ID_Nakladnaya"}, {I(1)});
    TfmDM& dm = open();
    // The seeded receipt exists but is no longer current. The pending one has no stored key, so
    // there is nothing a line could link to: the detail shows no rows and refuses new ones.
    dm.AdoPrihod->insert();
    EXPECT_EQ("AdoSostPr: Cannot add a row while AdoPrihod has no stored current row",
              errorOf([&] { dm.AdoSostPr->insert(); }));
    EXPECT_EQ(Dataset::State::Browse, dm.AdoSostPr->state());
    EXPECT_EQ(0, dm.AdoSostPr->recordCount());
    // On an empty dataset edit() turns into an insert, so it must meet the same refusal.
    EXPECT_NE("no error", errorOf([&] { dm.AdoSostPr->edit(); })) << "edit on an empty detail inserts too";
    dm.AdoPrihod->cancel();

    // Neither transfers nor sales were seeded. The accrual hangs on the sale and the sale on the
    // transfer, so both inserts are refused for want of a master row.
    EXPECT_NE("no error", errorOf([&] { dm.AdoProd->insert(); })) << "no transfer row at all";
    EXPECT_NE("no error", errorOf([&] { dm.AdoBonus->insert(); })) << "no sale at all";
}

TEST_F(DatasetTest, ASaleAndItsAccrualTakeTheirLinksFromTheChain)
{
    // The first transfer gets no sales, the second gets two that match it in both columns and one
    // that matches only the transfer number.
    const qint64 t1 = add("Peremesh_tovar", {"ID_Tovar"}, {I(5)});
    const qint64 t2 = add("Peremesh_tovar", {"ID_Tovar"}, {I(6)});
    add("Prodaza", {"Nom_Nakl_perem", "ID_Tovar", "Data_prodazi"}, {I(t2), I(6), Value::dateTime(DateTime{3})});
    add("Prodaza", {"Nom_Nakl_perem", "ID_Tovar", "Data_prodazi"}, {I(t2), I(6), Value::dateTime(DateTime{1})});
    add("Prodaza", {"Nom_Nakl_perem", "ID_Tovar"}, {I(t2), I(5)}); // another goods item: not this transfer row's
    TfmDM& dm = open();
    EXPECT_EQ(0, dm.AdoProd->recordCount());
    dm.AdoPeremesh->next();
    EXPECT_EQ(2, dm.AdoProd->recordCount());

    // The dates count days from 30.12.1899, so 1 shows as 31.12.1899 and 3 as 02.01.1900. They
    // were seeded in the opposite order, so the expected text also proves the sort.
    dm.AdoProd->setIndexFieldNames("Data_prodazi");
    EXPECT_EQ("31.12.1899\n02.01.1900", rowsOf(*dm.AdoProd, {"Data_prodazi"}).toStdString());
    // Both link columns are filled from the current transfer, since a sale is selected by the pair
    // and not by the number alone.
    dm.AdoProd->insert();
    EXPECT_EQ(t2, dm.AdoProd->fieldByName("Nom_Nakl_perem").asInteger());
    EXPECT_EQ(6, dm.AdoProd->fieldByName("ID_Tovar").asInteger());
    dm.AdoProd->fieldByName("Kolichestvo realiz").setAsInteger(1);
    dm.AdoProd->post();
    // The key can be read only after the post, because the store assigns it.
    const qint64 sale = dm.AdoProd->fieldByName("ID_Prodaza").asInteger();

    // The accrual takes three columns from the current sale. Two of them the sale had itself taken
    // from the transfer, so the values pass down two links.
    dm.AdoBonus->insert();
    EXPECT_EQ(sale, dm.AdoBonus->fieldByName("ID_Prodaza").asInteger());
    EXPECT_EQ(t2, dm.AdoBonus->fieldByName("Nom_Nakl_perem").asInteger());
    EXPECT_EQ(6, dm.AdoBonus->fieldByName("ID_Tovar").asInteger());
    dm.AdoBonus->fieldByName("Nachisl_bonus").setAsInteger(9);
    dm.AdoBonus->post();

    dm.AdoPeremesh->first();
    EXPECT_EQ(0, dm.AdoProd->recordCount());
    EXPECT_EQ(0, dm.AdoBonus->recordCount()) << "the accruals follow the sale, which follows the transfer";
    dm.AdoPeremesh->next();
    // The two seeded sales plus the one posted above; the sale for other goods stays out.
    EXPECT_EQ(3, dm.AdoProd->recordCount());
    Q_UNUSED(t1);
}

TEST_F(DatasetTest, ActLinesFollowTheirAct)
{
    const qint64 a1 = add("Likvidaciya_braka", {"FIO_otvetstv"}, {T("Иванов")});
    add("Likvidaciya_braka", {"FIO_otvetstv"}, {T("Петров")});
    add("Sostav_likvidac_braka", {"Nom_Akt_spisaniya", "Kol_likvid"}, {I(a1), I(2)});
    TfmDM& dm = open();
    EXPECT_EQ(1, dm.AdoSostLikvid->recordCount());
    dm.AdoLikvid->next();
    EXPECT_EQ(0, dm.AdoSostLikvid->recordCount());
    dm.AdoSostLikvid->insert();
    // The two acts were added one after the other, so the second one's key is one above the
    // first's.
    EXPECT_EQ(a1 + 1, dm.AdoSostLikvid->fieldByName("Nom_Akt_spisaniya").asInteger());
}

// --- lookups and the calculated sum

TEST_F(DatasetTest, LookupsAreCutToTheirWidthAndEmptyWithoutAMatch)
{
    // Three characters more than the 30 that the lookups in AdoPeremesh and AdoSostPr show. The
    // lookups in AdoProd and AdoProdaz give the name in full, so the width belongs to the lookup
    // column and not to the goods table.
    const QString name33 = QString(33, QChar(0x0416));
    const qint64 goods = add("Tovar", {"Naimenovanie_tovara"}, {Value::text(name33)});
    const qint64 t = add("Peremesh_tovar", {"ID_Tovar"}, {I(goods)});
    add("Prodaza", {"Nom_Nakl_perem", "ID_Tovar"}, {I(t), I(goods)});
    // Three lines without a receipt: one with existing goods, one with a key that matches no
    // goods, and one with no key.
    add("Sostav_prihoda", {"ID_Tovar"}, {I(goods)});
    add("Sostav_prihoda", {"ID_Tovar"}, {I(999)});
    add("Sostav_prihoda", {"ID_Tovar"}, {Value()});
    TfmDM& dm = open();
    EXPECT_EQ(name33, dm.AdoProd->fieldByName("NaimenT").asString());
    EXPECT_EQ(name33, dm.AdoProdaz->fieldByName("nn").asString());
    EXPECT_EQ(name33.left(30), dm.AdoPeremesh->fieldByName("Tovar").asString());

    // The receipt lines without a receipt: select them through an empty master.
    Dataset& lines = *dm.AdoSostPr;
    ASSERT_EQ(3, lines.recordCount());
    // The cut name followed by two empty texts. A missing match and a missing key both give an
    // empty lookup, not an error.
    EXPECT_EQ((name33.left(30) + "\n\n").toStdString(), rowsOf(lines, {"Naimen"}).toStdString());
}

TEST_F(DatasetTest, LookupsSearchTheWholeListTable)
{
    const qint64 kind1 = add("Vid_tovara", {kindName}, {T("Инструмент")});
    const qint64 kind2 = add("Vid_tovara", {kindName}, {T("Сад")});
    const qint64 cat1 = add("Kategoria_tovara", {categoryName}, {T("Молотки")});
    const qint64 cat2 = add("Kategoria_tovara", {categoryName}, {T("Лопаты")});
    add("Tovar", {"Naimenovanie_tovara", "ID_Kategori", "ID_Vid_tovara"}, {T("Молоток"), I(cat1), I(kind1)});
    add("Tovar", {"Naimenovanie_tovara", "ID_Kategori", "ID_Vid_tovara"}, {T("Лопата"), I(cat2), I(kind2)});
    TfmDM& dm = open();
    // AdoKategor shows a single category although two are stored. The second goods row still finds
    // Лопаты below, so lookups must not search the rows a linked dataset happens to show.
    EXPECT_EQ(1, dm.AdoKategor->recordCount());
    EXPECT_EQ("Молоток|Инструмент|Молотки\nЛопата|Сад|Лопаты",
              rowsOf(*dm.AdoTovat, {"Naimenovanie_tovara", "Vid", "Kategor"}).toStdString());

    // The key is changed but not posted, so both the lookup and the linked dataset have to read
    // the pending row, not the stored one.
    dm.AdoTovat->edit();
    dm.AdoTovat->fieldByName("ID_Vid_tovara").setKeyValue(I(kind2));
    EXPECT_EQ("Сад", dm.AdoTovat->fieldByName("Vid").asString().toStdString()) << "the lookup follows the pending key";
    EXPECT_EQ("Сад", dm.AdoVid->fieldByName(kindName).asString().toStdString()) << "the detail follows the pending key";
}

// A scan over a column's texts reads what each row shows: the stored bytes, the pending row as typed, a lookup's
// text, an empty column as nothing; the current row stays where it was.
TEST_F(DatasetTest, EachTextOfAColumnIsHandedOverInTheDatasetsOrder)
{
    const qint64 kind = add("Vid_tovara", {kindName}, {T("Инструмент")});
    add("Tovar", {"Naimenovanie_tovara", "ID_Vid_tovara"}, {T("Молоток"), I(kind)});
    add("Tovar", {"Naimenovanie_tovara"}, {Value()});
    add("Tovar", {"Naimenovanie_tovara", "ID_Vid_tovara"}, {T("Ёлка"), I(kind)});
    TfmDM& dm = open();
    Dataset& goods = *dm.AdoTovat;
    const auto texts = [&](const char* column) {
        // Collects "row:text;" for each call, so a row with an empty column still leaves a trace
        // such as "0:;" and a skipped row would show.
        QString all;
        goods.forEachText(goods.fieldByName(column).index(), [&](int row, QByteArrayView utf8) {
            all += QStringLiteral("%1:%2;").arg(row).arg(QString::fromUtf8(utf8));
        });
        return all.toStdString();
    };
    // The order becomes the row without a name, then Ёлка, then Молоток. This differs from store
    // order, so the row numbers handed over must be those of the dataset.
    goods.setIndexFieldNames("Naimenovanie_tovara");
    goods.moveTo(1);
    EXPECT_EQ("0:;1:Ёлка;2:Молоток;", texts("Naimenovanie_tovara"));
    EXPECT_EQ("0:;1:Инструмент;2:Инструмент;", texts("Vid"));
    // A numeric column is handed over as its digits, and the row without a kind as empty text, not
    // as 0.
    const std::string k = std::to_string(kind);
    EXPECT_EQ("0:;1:" + k + ";2:" + k + ";", texts("ID_Vid_tovara"));
    goods.edit();
    // Row 1 now reads as typed although nothing was posted. The scan must neither move the current
    // row nor end the edit.
    goods.fieldByName("Naimenovanie_tovara").setAsString("Ель");
    EXPECT_EQ("0:;1:Ель;2:Молоток;", texts("Naimenovanie_tovara"));
    EXPECT_EQ(1, goods.currentRow());
    EXPECT_EQ(Dataset::State::Edit, goods.state());
}

TEST_F(DatasetTest, ReceiptLineSumIsExact)
{
    const qint64 r = add("Prihod", {"ID_Nakladnaya"}, {I(1)});
    // Money is held in ten-thousandths: 125000 is 12,50, and three times that is 375000, shown as
    // 37,50. In the next line the missing quantity gives a sum of 0,00.
    add("Sostav_prihoda", {"Kolichestvo_postavki", "Cena_postavki", "ID_Prihoda"}, {I(3), M(125000), I(r)});
    add("Sostav_prihoda", {"Cena_postavki", "ID_Prihoda"}, {M(125000), I(r)});
    // Three times half the largest 64-bit value does not fit in 64 bits. The sum is then left
    // empty instead of wrapping round to a wrong amount.
    add("Sostav_prihoda", {"Kolichestvo_postavki", "Cena_postavki", "ID_Prihoda"},
        {I(3), M(std::numeric_limits<qint64>::max() / 2), I(r)});
    add("Sostav_prihoda", {"Kolichestvo_postavki", "Cena_postavki", "ID_Prihoda"}, {I(7), M(1), I(r)});
    TfmDM& dm = open();
    EXPECT_EQ(QStringLiteral("37,50\u00a0₽\n0,00\u00a0₽\n\n0,00\u00a0₽"), rowsOf(*dm.AdoSostPr, {"Summ"}));
    // Seven times one ten-thousandth shows as 0,00, yet the field holds exactly 7 units: rounding
    // belongs to the display and not to the value. The comma operator moves to the last row before
    // the field is read.
    EXPECT_EQ(Money{7}, (dm.AdoSostPr->last(), dm.AdoSostPr->fieldByName("Summ").asMoney()));
}

// --- ordering

TEST_F(DatasetTest, OrderingByStoredColumns)
{
    // Chosen to tell a Russian ordering from one by character codes, where Ё would come before Б
    // and the lower-case абрамов after Яковлев. Ё ranks with Е here, so Ёжиков precedes Ежов by
    // its third letter, и before о.
    for (const char* fio : {"Ёжиков", "Яковлев", "Ежов", "абрамов", "Елисеев", "Борисов"})
        add("Klientskaya_baza", {"FIO", "Nom_disk_karti"}, {T(fio), I(1)});
    add("Klientskaya_baza", {"Nom_disk_karti"}, {I(1)});
    TfmDM& dm = open();
    Dataset& clients = *dm.AdoKlBaza;
    // Row 1 is Яковлев, which the sort sends to the very end; the current row must be followed by
    // identity and not by position.
    clients.moveTo(1);
    clients.setSort("FIO");
    EXPECT_EQ("\nабрамов\nБорисов\nЁжиков\nЕжов\nЕлисеев\nЯковлев", rowsOf(clients, {"FIO"}).toStdString())
        << "empty first, then as a Russian reader orders names";
    EXPECT_EQ("Яковлев", clients.fieldByName("FIO").asString().toStdString()) << "the current row stays current";
    EXPECT_EQ("FIO", clients.indexFieldNames().toStdString());

    // The card number is 1 throughout, so the result shows what happens to ties: they return to
    // store order, not to the order of the previous sort.
    clients.setSort("Nom_disk_karti");
    EXPECT_EQ("Ёжиков,Яковлев,Ежов,абрамов,Елисеев,Борисов,", rowsOf(clients, {"FIO"}).replace('\n', ',').toStdString())
        << "ties keep store order";

    // Counts resets to tell the two calls apart, since the rows look the same after either one.
    int resets = 0;
    QObject::connect(&clients, &Dataset::rowsReset, [&] { ++resets; });
    clients.setIndexFieldNames("Nom_disk_karti");
    EXPECT_EQ(0, resets) << "the same list again does nothing";
    clients.setSort("Nom_disk_karti");
    EXPECT_EQ(1, resets) << "a sort is always applied";
}

// A value's first row is found through the table's index, yet is the row a reading of every row in the dataset's
// order finds: ties in that order, the pending row by its pending value, a new row where it stands.
TEST_F(DatasetTest, TheFirstRowHoldingAValueIsTheOneAReadingOfEveryRowFinds)
{
    // Card 5 occurs twice, so there is a tie to resolve; 3 and 7 occur once.
    for (const auto& [fio, card] : std::vector<std::pair<const char*, int>>{{"a", 5}, {"b", 3}, {"c", 5}, {"d", 7}})
        add("Klientskaya_baza", {"FIO", "Nom_disk_karti"}, {T(fio), I(card)});
    TfmDM& dm = open();
    Dataset& clients = *dm.AdoKlBaza;
    const int card = clients.fieldByName("Nom_disk_karti").index();
    // Compares firstRowHolding with a plain scan that stops at the first match. The value 42 is
    // never stored, so it covers the -1 result, and 9 is absent until the new row below takes it.
    const auto sameAsReading = [&](const char* when) {
        for (const qint64 value : {3, 5, 7, 9, 42}) {
            int read = -1;
            for (int row = 0; row < clients.recordCount() && read < 0; ++row)
                if (clients.valueAt(row, card) == I(value))
                    read = row;
            EXPECT_EQ(read, clients.firstRowHolding(card, I(value))) << when << ": " << value;
        }
    };
    sameAsReading("in store order");
    EXPECT_EQ(0, clients.firstRowHolding(card, I(5)));
    // The cards now stand as 3, 5, 5, 7, so the first 5 moves from row 0 to row 1.
    clients.setSort("Nom_disk_karti");
    sameAsReading("ordered by the card");
    EXPECT_EQ(1, clients.firstRowHolding(card, I(5))) << "ties in store order";
    // The last row is the one with card 7. Its pending 3 must hide the stored 7, which a search
    // through the table's index alone would still find.
    clients.last();
    clients.edit();
    clients.fieldByName("Nom_disk_karti").setAsInteger(3);
    sameAsReading("a row changed, not yet stored");
    EXPECT_EQ(-1, clients.firstRowHolding(card, I(7))) << "the pending row holds its pending value";
    clients.cancel();
    // The new row takes position 1 and pushes the rows after it down by one: 3, 9, 5, 5, 7.
    // Positions found for stored rows have to allow for that shift.
    clients.moveTo(1);
    clients.insert();
    clients.fieldByName("Nom_disk_karti").setAsInteger(9);
    sameAsReading("a new row");
    EXPECT_EQ(1, clients.firstRowHolding(card, I(9)));
    clients.cancel();
    sameAsReading("the new row dropped");
}

// Equal texts, however many rows repeat them, leave the order to the next column and then to store order.
TEST_F(DatasetTest, OrderingByARepeatedTextThenANumber)
{
    // These rows follow 300 others and so get keys 301 to 306, which tell the equal rows Чек 3
    // apart in the expected text.
    const std::vector<std::pair<const char*, int>> rows{{"Чек", 3}, {"Счёт", 2}, {"Чек", 1}, {"счёт", 9}, {"Чек", 3},
                                                         {"Счёт", 1}};
    for (int i = 0; i < 300; ++i) // enough different texts that the column stops sharing repeated ones
        add("Prodaza", {"Naim_pl_dok", "Nomer_pl_dok"}, {Value::text(QString("д%1").arg(i)), I(0)});
    for (const auto& [text, number] : rows)
        add("Prodaza", {"Naim_pl_dok", "Nomer_pl_dok"}, {T(text), I(number)});
    TfmDM& dm = open();
    Dataset& sales = *dm.AdoProdaz;
    sales.setSort("Naim_pl_dok, Nomer_pl_dok");
    // The filler texts begin with д, which sorts before с and ч, so the rows of interest are the
    // last six.
    const QStringList all = rowsOf(sales, {"Naim_pl_dok", "Nomer_pl_dok", "ID_Prodaza"}).split('\n');
    // The lower-case счёт comes first in spite of its 9: letter case already decides between the
    // texts, so the number is not consulted. The two rows Чек 3 tie in both columns and fall back
    // to store order, 301 before 305.
    EXPECT_EQ("счёт|9|304,Счёт|1|306,Счёт|2|302,Чек|1|303,Чек|3|301,Чек|3|305",
              all.mid(all.size() - 6).join(',').toStdString());
}

TEST_F(DatasetTest, OrderingRefusesColumnsTheTableDoesNotStore)
{
    // Stored as 2 then 1, so a sort that was partly applied before the refusal would show in the
    // rows.
    add("Prihod", {"ID_Nakladnaya"}, {I(2)});
    add("Prihod", {"ID_Nakladnaya"}, {I(1)});
    TfmDM& dm = open();
    // One name is a lookup column that the dataset has but the table does not store; the other
    // exists nowhere. Either way the rows and the recorded order must stay as they were.
    for (const char* name : {"Postavshik", "Nonexistent"}) {
        EXPECT_NE("no error", errorOf([&] { dm.AdoPrihod->setSort(name); })) << name;
        EXPECT_EQ("2\n1", rowsOf(*dm.AdoPrihod, {"ID_Nakladnaya"}).toStdString()) << name;
        EXPECT_EQ("", dm.AdoPrihod->indexFieldNames().toStdString());
    }
    // The same holds for the calculated sum, through the other setter. This dataset starts with an
    // order of its own, which must survive the refusal.
    EXPECT_NE("no error", errorOf([&] { dm.AdoSostPr->setIndexFieldNames("Summ"); }));
    EXPECT_EQ("ID_Prihoda", dm.AdoSostPr->indexFieldNames().toStdString());
}

TEST_F(DatasetTest, OrderingByAColumnWhoseNameHoldsABlank)
{
    const qint64 t = add("Peremesh_tovar", {"ID_Tovar"}, {I(1)});
    for (int q : {5, 2, 9})
        add("Prodaza", {"Nom_Nakl_perem", "ID_Tovar", "Kolichestvo realiz"}, {I(t), I(1), I(q)});
    TfmDM& dm = open();
    // The blank is part of the name. Splitting the list at blanks would look for two columns that
    // do not exist.
    dm.AdoProd->setSort("Kolichestvo realiz");
    EXPECT_EQ("2\n5\n9", rowsOf(*dm.AdoProd, {"Kolichestvo realiz"}).toStdString());
    // Columns are separated by a semicolon here and by a comma with a blank in an earlier sort, so
    // the blank inside the first name must still not end it.
    dm.AdoProdaz->setIndexFieldNames("Kolichestvo realiz;ID_Prodaza");
    EXPECT_EQ("2\n5\n9", rowsOf(*dm.AdoProdaz, {"Kolichestvo realiz"}).toStdString());
}

// --- datasets over the same table agree

TEST_F(DatasetTest, ARowPostedThroughOneDatasetShowsInTheOthersAtOnce)
{
    add("Tovar", {"Naimenovanie_tovara"}, {T("Грабли")});
    add("Vid_tovara", {kindName}, {T("Инструмент")});
    TfmDM& dm = open();
    EXPECT_EQ("", dm.AdoTovat->fieldByName("Vid").asString().toStdString());

    int valuesChanged = 0;
    QObject counting; // ends the connection with the test, before the module closes its datasets
    QObject::connect(dm.AdoTovat, &Dataset::valuesChanged, &counting, [&] { ++valuesChanged; });
    // The new kind is not in what was read at opening, so the goods dataset can show it later only
    // if the post is passed on to the other datasets.
    dm.AdoVidTov->insert();
    dm.AdoVidTov->fieldByName(kindName).setAsString("Сад и огород");
    dm.AdoVidTov->post();
    const qint64 kind = dm.AdoVidTov->fieldByName("ID_Vid_tovara").asInteger();
    // No goods row was touched, but its lookup texts may now differ, so whatever displays them has
    // to be told.
    EXPECT_GT(valuesChanged, 0) << "the goods grid is told its lookups changed";

    dm.AdoTovat->edit();
    dm.AdoTovat->fieldByName("ID_Vid_tovara").setKeyValue(I(kind));
    dm.AdoTovat->post();
    EXPECT_EQ("Сад и огород", dm.AdoTovat->fieldByName("Vid").asString().toStdString());
    EXPECT_EQ("Сад и огород", dm.AdoVid->fieldByName(kindName).asString().toStdString());
}

TEST_F(DatasetTest, OtherDatasetsKeepTheirOrderCurrentRowAndPendingRow)
{
    const qint64 t = add("Peremesh_tovar", {"ID_Tovar"}, {I(1)});
    for (int q : {3, 1, 2})
        add("Prodaza", {"Nom_Nakl_perem", "ID_Tovar", "Kolichestvo realiz"}, {I(t), I(1), I(q)});
    TfmDM& dm = open();
    Dataset& all = *dm.AdoProdaz;
    // The sales now stand as 1, 2, 3 in this dataset, while AdoProd keeps them in store order as
    // 3, 1, 2.
    all.setSort("Kolichestvo realiz");
    all.moveTo(1); // the sale of 2
    all.edit();
    all.fieldByName("Naim_pl_dok").setAsString("Чек");

    // The sale of 0 sorts to the front of the other dataset and pushes its current row from 1 to
    // 2. The sale of 2 has to stay current there, with its edit still pending.
    dm.AdoProd->insert();
    dm.AdoProd->fieldByName("Kolichestvo realiz").setAsInteger(0);
    dm.AdoProd->post();
    EXPECT_EQ("0\n1\n2\n3", rowsOf(all, {"Kolichestvo realiz"}).toStdString());
    EXPECT_EQ(2, all.fieldByName("Kolichestvo realiz").asInteger());
    EXPECT_EQ(Dataset::State::Edit, all.state());
    EXPECT_EQ("Чек", all.fieldByName("Naim_pl_dok").asString().toStdString());
    all.post();

    dm.AdoProd->moveTo(0); // the sale of 3: the new sale took its place after the others
    ASSERT_EQ(3, dm.AdoProd->fieldByName("Kolichestvo realiz").asInteger());
    // The deleted sale stands after the current one in the sorted dataset, so the sale of 2
    // remains current.
    dm.AdoProd->remove();
    EXPECT_EQ("0\n1\n2", rowsOf(all, {"Kolichestvo realiz"}).toStdString());
    EXPECT_EQ(2, all.fieldByName("Kolichestvo realiz").asInteger());
}

// Another dataset on the same table deletes this one's current row: the row that took its place is current, or the new
// last row when it was the last.
struct DeletedCurrentCase {
    const char* name;
    int rows; // of "Инструмент", "Краски", "Посуда"
    // Counted from 0, and made current in both datasets before the deletion. The next field is the
    // row expected afterwards in the shorter list: deleting row 2 of three leaves row 1 current.
    int deleted;
    int current;
    const char* currentName;
    const char* left;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Failures then show the case's name instead of its raw bytes.
void PrintTo(const DeletedCurrentCase& c, std::ostream* out) { *out << c.name; }

class CurrentRowDeletedElsewhere : public DatasetTest, public ::testing::WithParamInterface<DeletedCurrentCase> {};

TEST_P(CurrentRowDeletedElsewhere, TheNeighbourBecomesCurrent)
{
    const DeletedCurrentCase& c = GetParam();
    // Takes the first names of the list, so a case may ask for three rows at most.
    for (const QString& name : QStringList{"Инструмент", "Краски", "Посуда"}.first(c.rows))
        add("Vid_tovara", {kindName}, {Value::text(name)});
    TfmDM& dm = open();
    Dataset& shown = *dm.AdoVidTov;
    // A second dataset on the same connection and table, so that the shown one learns of the
    // deletion from outside and not through its own remove().
    Dataset deleting(QStringLiteral("deleting"), *dm.ADOConnection1, QStringLiteral("Vid_tovara"));
    deleting.setActive(true);
    shown.moveTo(c.deleted);
    deleting.moveTo(c.deleted);
    // Stops the test if the two stand on different rows, since the deletion would then not hit the
    // shown dataset's current row.
    ASSERT_EQ(shown.fieldByName(kindName).asString(), deleting.fieldByName(kindName).asString());
    deleting.remove();

    EXPECT_EQ(c.rows - 1, shown.recordCount());
    EXPECT_EQ(c.current, shown.currentRow());
    EXPECT_EQ(c.currentName, shown.fieldByName(kindName).asString().toStdString());
    EXPECT_EQ(c.left, rowsOf(shown, {kindName}).toStdString());
    // The store is read in name order. The three names were seeded alphabetically, so the text
    // expected from the dataset serves here too.
    EXPECT_EQ(c.left, store->textRows(QStringLiteral("SELECT \"%1\" FROM \"Vid_tovara\" ORDER BY 1").arg(kindName))
                          .join('\n')
                          .toStdString());
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Positions, CurrentRowDeletedElsewhere,
                         ::testing::Values(DeletedCurrentCase{"first", 3, 0, 0, "Краски", "Краски\nПосуда"},
                                           DeletedCurrentCase{"middle", 3, 1, 1, "Посуда", "Инструмент\nПосуда"},
                                           DeletedCurrentCase{"last", 3, 2, 1, "Краски", "Инструмент\nКраски"},
                                           DeletedCurrentCase{"oneLeft", 2, 0, 0, "Краски", "Краски"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sales of a transfer are those whose transfer and goods both equal the transfer's: an empty goods column equals
// no goods, not goods 0, whether the sale was read at opening or posted through another dataset.
struct TwoColumnLinkCase {
    const char* name;
    // An empty Value means no goods, which must be kept apart from a stored 0.
    Value transferGoods;
    Value saleGoods;
    bool selected;
};
void PrintTo(const TwoColumnLinkCase& c, std::ostream* out) { *out << c.name; }

class TwoColumnLink : public DatasetTest, public ::testing::WithParamInterface<TwoColumnLinkCase> {};

TEST_P(TwoColumnLink, SelectsOnlySalesEqualInBothColumns)
{
    const TwoColumnLinkCase& c = GetParam();
    // Two goods rows with keys 1 and 2, the ones the cases refer to.
    add("Tovar", {"Naimenovanie_tovara"}, {T("Грабли")});
    add("Tovar", {"Naimenovanie_tovara"}, {T("Лейка")});
    const qint64 transfer = add("Peremesh_tovar", {"ID_Tovar"}, {c.transferGoods});
    const QStringList sale{"Nom_Nakl_perem", "ID_Tovar", "Kolichestvo realiz"};
    add("Prodaza", sale, {I(transfer), c.saleGoods, I(1)});
    TfmDM& dm = open();
    ASSERT_EQ(1, dm.AdoPeremesh->recordCount());
    EXPECT_EQ(c.selected ? "1" : "", rowsOf(*dm.AdoProd, {"Kolichestvo realiz"}).toStdString()) << "read at opening";

    // AdoProdaz is not bound to the current transfer, so it can take a sale that AdoProd must then
    // judge for itself. This covers the path for changes made after opening, apart from the
    // selection made at opening.
    Dataset& all = *dm.AdoProdaz;
    all.append();
    all.fieldByName("Nom_Nakl_perem").setAsInteger(transfer);
    all.fieldByName("ID_Tovar").setValue(c.saleGoods);
    all.fieldByName("Kolichestvo realiz").setAsInteger(2);
    all.post();
    EXPECT_EQ(c.selected ? "1\n2" : "", rowsOf(*dm.AdoProd, {"Kolichestvo realiz"}).toStdString())
        << "posted through another dataset";
    // Both sales are in the table even in the cases where none is shown, so an empty result means
    // not selected rather than not stored.
    EXPECT_EQ(2, store->rowCount("Prodaza"));
}

// Empty and 0 are tried on both sides of the link, since a null read as the number 0 would make
// either pair match.
INSTANTIATE_TEST_SUITE_P(Goods, TwoColumnLink,
                         ::testing::Values(TwoColumnLinkCase{"emptyAndZero", Value(), I(0), false},
                                           TwoColumnLinkCase{"zeroAndEmpty", I(0), Value(), false},
                                           TwoColumnLinkCase{"otherGoods", I(1), I(2), false},
                                           TwoColumnLinkCase{"sameGoods", I(2), I(2), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatasetTest, RefreshReadsWhatAnotherProgramChanged)
{
    add("Otdel", {"Naimenovanie_otdela"}, {T("А")});
    const qint64 b = add("Otdel", {"Naimenovanie_otdela"}, {T("Б")});
    TfmDM& dm = open();
    dm.AdoOtdel->next();
    // A separate store on the same file plays the other program: its writes do not pass through
    // the open datasets, so nothing tells them of the change.
    SqliteStore other(path);
    other.insert("Otdel", {"Naimenovanie_otdela"}, {T("В")});
    other.update("Otdel", "Nom_Otdel", b, {"Naimenovanie_otdela"}, {T("Б2")});
    EXPECT_EQ(2, dm.AdoOtdel->recordCount()) << "a snapshot until refreshed";
    // Refreshing brings in the new row and the changed name, and Б stays current under its new
    // text Б2.
    dm.AdoOtdel->refresh();
    EXPECT_EQ("А\nБ2\nВ", rowsOf(*dm.AdoOtdel, {"Naimenovanie_otdela"}).toStdString());
    EXPECT_EQ("Б2", dm.AdoOtdel->fieldByName("Naimenovanie_otdela").asString().toStdString());
}

} // namespace
