/*
 * Opens the data module over databases prepared by the fixture and checks what it holds, reports
 * and writes. A test first puts rows or damage in through the fixture's store, then builds the
 * module with open() or directly, and reads the outcome from the datasets, from the collected
 * errors or through the store again. The store and the module are separate users of one database,
 * so what the store reads back is what was really written. Tests that apply to both back-ends take
 * the back-end as a parameter; those that damage the file or expect SQLite's wording run on the
 * default fixture.
 */
#include "ShopFixture.h"

#include "SchemaSql.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <set>

namespace {

// Every dataset with its columns in order: name, then "h" for hidden, "r" for read-only, "L" lookup, "C" calculated.
const char* const catalogue[][2] = {
    {"AdoTovat", "Naimenovanie_tovara ID_Tovar:hr Kolichestvo Cena_realiz ID_Kategori:h ID_Vid_tovara:h Vid:rL Kategor:rL"},
    {"AdoKategor", "ID_Kategori:hr Наименование_категории_товара ID_Vid_tovara:h"},
    {"AdoVid", "ID_Vid_tovara:hr Наименование_вида_товара"},
    {"AdoPostavshik", "ID_Postavshik:r Naimenovanie_organizac Telephone_organizac Adress_organizac FIO_postav Bank_rekviziti"},
    {"AdoKatTov", "ID_Kategori:hr Наименование_категории_товара ID_Vid_tovara:h"},
    {"AdoVidTov", "ID_Vid_tovara:r Наименование_вида_товара"},
    {"AdoOtdel", "Nom_Otdel:r Naimenovanie_otdela"},
    {"AdoPrihod", "ID_Nakladnaya Data_postupl_tovara ID_Prihoda:hr Perechen_naimen_tovara Summa_postavki ID_Postavshik:h Postavshik:rL"},
    {"AdoSostPr", "Kod_Sostav_prihoda:r Kolichestvo_postavki Cena_postavki ID_Tovar ID_Prihoda Naimen:rL Summ:rC"},
    {"AdoPeremesh", "ID_Nakl:hr Data_perem Nom_Otdel:h ID_Tovar Kolichestvo_perem_tov Otdel:rL Tovar:rL"},
    {"AdoLikvid", "Nom_Akt_spisaniya:r Data_oforml_akta FIO_otvetstv Summa_ocenki ID_Forma_likvid Form:rL"},
    {"AdoFormLikvid", "ID_Forma_likvid:r Naimen_formi_likvid"},
    {"AdoSostLikvid", "Nom_Akt_spisaniya ID_Tovar Nom_Akt_likvid:r Kol_likvid Nom_Pritenziya Kod_Pokupatel Tovar:rL Pokupatel:rL"},
    {"AdoKlBaza", "Kod_Pokupatel:r FIO Birthday Adress Telephone Nom_disk_karti Kolichestvo_bonusov Procent Balans_bonusov:rC"},
    {"AdoPretenz", "Nom_Pritenziya:r Soderzanie_pretenz Data_pretenz Kod_Pokupatel Pokupatel:rL"},
    {"AdoProd", "ID_Prodaza:r Kolichestvo_realiz Data_prodazi Summa_prodazi Nom_Nakl_perem ID_Tovar Nomer_pl_dok Naim_pl_dok NaimenT:rL"},
    {"AdoBonus", "ID_Nachisl:r Nachisl_bonus Data_nachisl Kod_Pokupatel ID_Prodaza Nom_Nakl_perem ID_Tovar Vremya_nachisl pokupatel:rL"},
    {"AdoProdaz", "ID_Prodaza:r Kolichestvo_realiz Data_prodazi Summa_prodazi Nom_Nakl_perem ID_Tovar Nomer_pl_dok Naim_pl_dok nn:rL"},
};

// Built with the fixture's default back-end: tests on it remove the database file by its path or
// compare SQLite's own error texts.
class DataModuleTest : public ::testing::Test, public ShopFixture {};

// The data module's paths that every back-end takes alike.
class DataModuleOn : public ::testing::TestWithParam<Backend>, public ShopFixture {
public:
    // GetParam is static in GoogleTest, so it can be called here while the bases are still being
    // built.
    DataModuleOn() : ShopFixture(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Backends, DataModuleOn, testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return backendName(info.param); });

TEST_P(DataModuleOn, HoldsTheCatalogueInOrderAndOpensEveryDataset)
{
    TfmDM& dm = open();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // Stops the test on a mismatch: the loop below indexes the catalogue by dataset number and
    // would run past its end.
    ASSERT_EQ(std::size(catalogue), dm.datasets().size());
    for (size_t i = 0; i < dm.datasets().size(); ++i) {
        const Dataset& d = *dm.datasets()[i];
        QStringList columns;
        for (int f = 0; f < d.fieldCount(); ++f) {
            const Field& field = d.field(f);
            // The letters are joined in the fixed order h, r, L, C, so a read-only lookup is "rL"
            // and the catalogue must spell it that way.
            QString flags = QString(field.hidden() ? "h" : "") + (field.readOnly() ? "r" : "") +
                            (field.isLookup() ? "L" : "") + (field.isCalculated() ? "C" : "");
            // Blanks in a column name become underscores because the blank separates columns in
            // the catalogue line. A column without flags gets no colon.
            columns << QString(field.name()).replace(' ', '_') + (flags.isEmpty() ? "" : ":" + flags);
        }
        EXPECT_EQ(catalogue[i][0], d.name().toStdString());
        EXPECT_EQ(catalogue[i][1], columns.join(' ').toStdString()) << catalogue[i][0];
        EXPECT_TRUE(d.active()) << catalogue[i][0];
        // The source's name is the dataset's with "ds" in place of "Ado", but AdoTovat belongs to
        // dsTovar, hence the second replacement.
        const QString source = "ds" + d.name().mid(3).replace("Tovat", "Tovar");
        ASSERT_NE(nullptr, dm.dataSource(source)) << source.toStdString();
        // Compares addresses: the source must point at this very dataset, not at another one over
        // the same table.
        EXPECT_EQ(&d, dm.dataSource(source)->dataset());
    }
}

TEST_F(DataModuleTest, AMissingTableOrColumnClosesOnlyThatDataset)
{
    // One table goes entirely and another loses a column, so both failures are met in a single
    // opening.
    store->execute("DROP TABLE \"Bonus\"; ALTER TABLE \"Pretenziya\" DROP COLUMN \"Data_pretenz\"");
    TfmDM& dm = open();
    // The errors come in the order of the datasets, not in the order of the damage: AdoPretenz
    // stands before AdoBonus in the catalogue.
    EXPECT_EQ("AdoPretenz: Field 'Data_pretenz' not found\nAdoBonus: no such table: Bonus",
              errors.join('\n').toStdString());
    for (Dataset* d : dm.datasets())
        EXPECT_EQ(d != dm.AdoBonus && d != dm.AdoPretenz, d->active()) << d->name().toStdString();
    // Activating the dataset by hand afterwards gives the same text as the opening did.
    EXPECT_EQ("AdoBonus: no such table: Bonus", errorOf([&] { dm.AdoBonus->setActive(true); }));
}

TEST_F(DataModuleTest, AMissingFileIsReportedOnceWithTheLineThatMakesOne)
{
    // The fixture's connection is let go before its file is removed; the store must not be used
    // after this in the test.
    store.reset();
    QFile::remove(path);
    TfmDM& dm = open();
    ASSERT_EQ(1, errors.size()) << errors.join('\n').toStdString();
    EXPECT_EQ(QStringLiteral("Cannot open the database file '%1': unable to open database file\n"
                             "A new database file is made with: trovel-db init '%1'")
                  .arg(path)
                  .toStdString(),
              errors[0].toStdString());
    for (Dataset* d : dm.datasets())
        EXPECT_FALSE(d->active()) << d->name().toStdString();
    EXPECT_FALSE(QFile::exists(path)) << "the program must never create the database";
}

struct ServerRefusal {
    const char* name;
    const char* source; // %1: the test server's connection keywords but the database
    // A part of the message, searched with contains: the text around it is left open.
    const char* error;
};
// GoogleTest finds this by the argument's type and prints the case's name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const ServerRefusal& c, std::ostream* out) { *out << c.name; }

class DataModuleServerRefusal : public ::testing::TestWithParam<ServerRefusal> {};

// A server the module cannot connect to is told once: each dataset would only say the same again.
TEST_P(DataModuleServerRefusal, IsReportedOnceAndEveryDatasetStaysClosed)
{
    QString source = QString::fromUtf8(GetParam().source);
    // A source without the mark names its own server, so the "unreachable" case needs no running
    // one.
    if (source.contains("%1")) {
        const TempDir dir;
        const QString working = emptyDataSource(Backend::Postgres, dir);
        // Keeps what stands before " dbname=" and drops the rest, so the case can name a database
        // of its own. This relies on the helper writing dbname after the connection keywords, with
        // a blank before it.
        source = source.arg(working.left(working.indexOf(" dbname=")));
    }
    // Declared before the module, which is destroyed first: its callback holds a reference to this
    // list.
    QStringList errors;
    const TfmDM dm(source, [&](const QString& m) { errors << m; });
    // Stops here unless there is exactly one message, since the next line reads the first.
    ASSERT_EQ(1, errors.size()) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors[0].contains(GetParam().error)) << errors[0].toStdString();
    for (const Dataset* d : dm.datasets())
        EXPECT_FALSE(d->active()) << d->name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Server, DataModuleServerRefusal,
    testing::Values(ServerRefusal{"unreachable", "host=/nonexistent/trovel dbname=shop",
                                  "Cannot connect to the database 'shop' on the server '/nonexistent/trovel'"},
                    ServerRefusal{"missingDatabase", "%1 dbname=no_such_shop", "\"no_such_shop\" does not exist"},
                    ServerRefusal{"unknownUser", "%1 user=nobody_here dbname=postgres", "\"nobody_here\" does not exist"}),
    [](const auto& info) { return std::string(info.param.name); });

// A column declared as another kind than the schema's is refused at open like a missing one: its values would be
// read and written wrongly (46,5 typed into a REAL price would be stored 10 000 times too large).
struct WrongKind {
    const char* name;
    const char* table;
    const char* column; // declared as `declared` in place of the schema's type
    // An empty string leaves the column without a type.
    const char* declared;
    // The whole report, one line per dataset: a table used by two datasets gives two lines.
    const char* errors;
};
void PrintTo(const WrongKind& c, std::ostream* out) { *out << c.name; }

class WrongKindTest : public DataModuleTest, public ::testing::WithParamInterface<WrongKind> {};

TEST_P(WrongKindTest, ClosesTheDatasetsOverItNamingTableColumnAndBothKinds)
{
    const WrongKind& c = GetParam();
    // Starts from the schema's own statement, so the table differs from a good one in a single
    // declared type.
    QString create = createTableSql(c.table);
    const QString column = Store::quoted(QString::fromUtf8(c.column));
    // The closing quote and the blank in the searched text keep a longer column name from
    // matching; the added 1 steps over that blank to the first letter of the type.
    const qsizetype at = create.indexOf(column + ' ') + column.size() + 1;
    // The type runs to the next blank, comma or line end. For moneyAsReal, MONEY after
    // "Cena_realiz" becomes REAL and the rest of the statement stays.
    create.replace(at, create.indexOf(QRegularExpression("[ ,\\n]"), at) - at, c.declared);
    // The table made anew is empty, so the refusal comes from the declaration alone and not from a
    // value met while reading.
    store->execute(QStringLiteral("DROP TABLE %1; %2").arg(Store::quoted(c.table), create));
    TfmDM& dm = open();
    EXPECT_EQ(c.errors, errors.join('\n').toStdString());
    // Which datasets must be closed is taken from the report just compared. The colon matters:
    // without it "AdoVid" would also be found in "AdoVidTov", and "AdoProd" in "AdoProdaz".
    for (Dataset* d : dm.datasets())
        EXPECT_EQ(!errors.join(' ').contains(d->name() + ':'), d->active()) << d->name().toStdString();
}

// The date and the untyped case change tables that two datasets share, and both datasets are
// refused. REAL is reported by its declaration alone, with no kind named for it.
INSTANTIATE_TEST_SUITE_P(
    Files, WrongKindTest,
    ::testing::Values(
        WrongKind{"moneyAsReal", "Tovar", "Cena_realiz", "REAL",
                  "AdoTovat: Column 'Cena_realiz' of table 'Tovar' is declared REAL, expected money (MONEY)"},
        WrongKind{"integerAsText", "Tovar", "Kolichestvo", "TEXT",
                  "AdoTovat: Column 'Kolichestvo' of table 'Tovar' is text (declared TEXT), expected integer (INTEGER)"},
        WrongKind{"textAsIntegerInADatasetWithoutDeclaredColumns", "Otdel", "Naimenovanie_otdela", "INTEGER",
                  "AdoOtdel: Column 'Naimenovanie_otdela' of table 'Otdel' is integer (declared INTEGER), expected "
                  "text (TEXT)"},
        WrongKind{"dateAsText", "Prodaza", "Data_prodazi", "VARCHAR(10)",
                  "AdoProd: Column 'Data_prodazi' of table 'Prodaza' is text (declared VARCHAR(10)), expected date-time "
                  "(DATETIME)\nAdoProdaz: Column 'Data_prodazi' of table 'Prodaza' is text (declared VARCHAR(10)), "
                  "expected date-time (DATETIME)"},
        WrongKind{"untyped", "Vid_tovara", "Наименование вида товара", "",
                  "AdoVid: Column 'Наименование вида товара' of table 'Vid_tovara' is declared without a type, expected "
                  "text (TEXT)\nAdoVidTov: Column 'Наименование вида товара' of table 'Vid_tovara' is declared without "
                  "a type, expected text (TEXT)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Closing the connection closes the datasets first: none is left pointing at the tables that went with it.
TEST_F(DataModuleTest, ClosingTheConnectionClosesEveryDatasetFirst)
{
    add("Otdel", {"Naimenovanie_otdela"}, {T("Краски")});
    TfmDM& dm = open();
    // Leaves a new row with a written value pending, so the connection is closed in the middle of
    // an insert.
    dm.AdoOtdel->insert();
    dm.AdoOtdel->fieldByName("Naimenovanie_otdela").setAsString("Не сохранять");
    dm.ADOConnection1->setConnected(false);
    for (Dataset* d : dm.datasets())
        EXPECT_FALSE(d->active()) << d->name().toStdString();
    // A field of a closed dataset reads as empty text, not as the value last written. The next
    // line asks the same of a lookup, whose value comes through another table.
    EXPECT_EQ("", dm.AdoOtdel->fieldByName("Naimenovanie_otdela").asString().toStdString());
    EXPECT_EQ("", dm.AdoTovat->fieldByName("Vid").asString().toStdString());
    // Activating one dataset is enough to reach its table again. The stored row returns and the
    // pending one is gone.
    dm.AdoOtdel->setActive(true);
    EXPECT_EQ("Краски", rowsOf(*dm.AdoOtdel, {"Naimenovanie_otdela"}));
}

// A key the store assigns is never written through a dataset, even where the dataset declares it as an integer.
TEST_P(DataModuleOn, NoDatasetWritesARowKey)
{
    // Gives AdoTovat a current row to edit; as the first row of its table it has key 1, which is
    // compared at the end.
    add("Tovar", {"Naimenovanie_tovara"}, {T("Гвозди")});
    TfmDM& dm = open();
    for (Dataset* d : dm.datasets()) {
        // The kind is asked of the table and not of the dataset, whose own declaration may call
        // the key a plain integer.
        const SharedTable& t = dm.ADOConnection1->table(d->tableName());
        for (int f = 0; f < d->fieldCount(); ++f) {
            const Field& field = d->field(f);
            // isStored has to be tested first: lookup and calculated fields have no column in the
            // table, and the index found for them could not be used.
            if (field.isStored() && t.columns()[size_t(t.columnIndex(field.name()))].kind == ColumnKind::AutoKey) {
                EXPECT_TRUE(field.readOnly()) << d->name().toStdString() << "." << field.name().toStdString();
            }
        }
    }
    // The dataset is in edit state, so the refusal comes from the field itself and not from a
    // dataset that is merely browsing.
    dm.AdoTovat->edit();
    EXPECT_EQ("Field 'ID_Tovar' cannot be modified",
              errorOf([&] { dm.AdoTovat->fieldByName("ID_Tovar").setAsInteger(99); }));
    dm.AdoTovat->post();
    EXPECT_EQ("1", dm.AdoTovat->fieldByName("ID_Tovar").asString().toStdString());
}

// Widths count characters, as the store does: twenty characters beyond the 16-bit range fit a column of twenty.
TEST_P(DataModuleOn, TextWidthsCountCharactersNotUtf16Units)
{
    TfmDM& dm = open();
    // The constructor repeats a single QChar, and the emoji needs two, so twenty placeholders are
    // made first and then replaced: 20 characters in 40 UTF-16 units.
    const QString twenty = QString(20, QChar(0x20ac)).replace(QChar(0x20ac), QString::fromUtf8("😀"));
    ASSERT_EQ(40, twenty.size());
    dm.AdoProdaz->insert();
    dm.AdoProdaz->fieldByName("Naim_pl_dok").setAsString(twenty);
    dm.AdoProdaz->post();
    EXPECT_EQ(twenty, dm.AdoProdaz->fieldByName("Naim_pl_dok").asString());
    dm.AdoProdaz->insert();
    // The 21st character goes into the field without complaint; the width is checked when the row
    // is posted.
    dm.AdoProdaz->fieldByName("Naim_pl_dok").setAsString(twenty + "!");
    EXPECT_EQ("AdoProdaz: Field 'Naim_pl_dok' holds at most 20 characters; the text has 21",
              errorOf([&] { dm.AdoProdaz->post(); }));
}

TEST_P(DataModuleOn, ClosingDropsRowsStillPending)
{
    add("Otdel", {"Naimenovanie_otdela"}, {T("Краски")});
    TfmDM& dm = open();
    dm.AdoOtdel->insert();
    dm.AdoOtdel->fieldByName("Naimenovanie_otdela").setAsString("Не сохранять");
    // Leaving a changed new row posts it, so this row is stored and the table now has two.
    dm.AdoOtdel->moveTo(0);
    dm.AdoOtdel->last();
    // The second row is left in edit state, and a new row stays pending in another dataset:
    // closing meets both kinds of unfinished work.
    dm.AdoOtdel->edit();
    dm.AdoOtdel->fieldByName("Naimenovanie_otdela").setAsString("Изменено");
    dm.AdoVidTov->insert();
    dm.AdoVidTov->fieldByName("Наименование вида товара").setAsString("Не сохранять");
    // The local reference hides the fixture's member, hence `this->`. The reference is dead from
    // here on, and the checks go through the store.
    this->dm.reset();

    QStringList stored;
    for (Store::Cursor c = store->select("Otdel", {"Naimenovanie_otdela"}); c.next();)
        stored << c.text(0);
    EXPECT_EQ("Краски,Не сохранять", stored.join(',').toStdString()) << "the move stored the first; the edit was dropped";
    // The new row of AdoVidTov was never posted, so its table must still be empty.
    EXPECT_FALSE(store->select("Vid_tovara", {store->keyColumn("Vid_tovara")}).next());
}

// Rows typed into datasets, posted, changed and deleted reach the store as they are, keys included.
TEST_P(DataModuleOn, PostsEditsAndDeletesRows)
{
    add("Otdel", {"Naimenovanie_otdela"}, {T("Краски")});
    TfmDM& dm = open();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    dm.AdoOtdel->append();
    dm.AdoOtdel->fieldByName("Naimenovanie_otdela").setAsString("Инструмент");
    dm.AdoOtdel->post();
    // The row added before opening took key 1. The dataset shows the new key at once, without a
    // refresh.
    EXPECT_EQ("2", dm.AdoOtdel->fieldByName("Nom_Otdel").asString().toStdString()) << "the key the store assigned";
    dm.AdoProdaz->append();
    dm.AdoProdaz->fieldByName("Kolichestvo realiz").setAsInteger(3);
    // Read with the Russian comma; at 10 000 units to one, the store must hold 12345678.
    dm.AdoProdaz->fieldByName("Summa_prodazi").setAsString("1234,5678");
    dm.AdoProdaz->fieldByName("Data_prodazi").setAsString("15.12.2026 17:45:30");
    dm.AdoProdaz->fieldByName("Naim_pl_dok").setAsString("Чек");
    dm.AdoProdaz->post();
    dm.AdoOtdel->first();
    dm.AdoOtdel->edit();
    dm.AdoOtdel->fieldByName("Naimenovanie_otdela").setAsString("Лаки");
    dm.AdoOtdel->post();
    // The last row is the one appended above, so after its removal the renamed first row is left
    // alone with key 1.
    dm.AdoOtdel->last();
    dm.AdoOtdel->remove();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    QStringList departments;
    for (Store::Cursor c = store->select("Otdel", {"Nom_Otdel", "Naimenovanie_otdela"}); c.next();)
        departments << QString::number(c.integer(0)) + " " + c.text(1);
    EXPECT_EQ("1 Лаки", departments.join(',').toStdString());
    // Reads the columns in their stored form: the amount as an integer count of units, the
    // date-time as a real number of days.
    Store::Cursor sale = store->select("Prodaza", {"Kolichestvo realiz", "Summa_prodazi", "Data_prodazi", "Naim_pl_dok"});
    ASSERT_TRUE(sale.next());
    EXPECT_EQ(3, sale.integer(0));
    EXPECT_EQ(12345678, sale.integer(1));
    // Compared exactly, without a tolerance: the typed text must give the very same double as the
    // date and time put together by fromDateAndTime.
    EXPECT_EQ(DateTime::fromDateAndTime(QDate(2026, 12, 15), QTime(17, 45, 30)).days, sale.real(2));
    EXPECT_EQ(QStringLiteral("Чек"), sale.text(3));
    EXPECT_FALSE(sale.next());
}

// Opening told as one log, in the order things happened: the count of tables done at each progress call, and each
// error as [its dataset] ([connection] for the connection's own).
struct OpeningCase {
    const char* name;
    const char* damage; // statements run on the file first; "missing" removes the file
    // Counts and bracketed names in one line, so a comparison also fixes where an error falls
    // between two counts.
    const char* log;
};
void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }

class OpeningProgress : public DataModuleTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningProgress, CountsTheFifteenTablesUpToTheLastAndReportsEachErrorInItsTurn)
{
    const OpeningCase& c = GetParam();
    // "missing" is a mark for this test and is never run as SQL; an empty string runs nothing and
    // leaves the file whole.
    if (QString(c.damage) == "missing") {
        store.reset();
        QFile::remove(path);
    } else if (*c.damage) {
        store->execute(c.damage);
    }
    // Both callbacks write to this one list, which is what keeps counts and errors in their true
    // order.
    QStringList log;
    std::set<int> totals;
    dm = std::make_unique<TfmDM>(
        path,
        [&](const QString& m) { log << "[" + (m.startsWith("Ado") ? m.section(':', 0, 0) : "connection") + "]"; },
        [&](int done, int total) {
            // Connecting, on a thread of its own, is waited for with the count told again every 50 ms: as many
            // times as it takes, before any table.
            if (!(done == 0 && log == QStringList{"0"}))
                log << QString::number(done);
            // A set keeps distinct values, so the comparison with {15} below proves that the total
            // was the same at each call.
            totals.insert(total);
        });
    EXPECT_EQ(c.log, log.join(' ').toStdString());
    EXPECT_EQ(std::set<int>{15}, totals);
}

// LongTable has one more 4 than Whole: Otdel is read while four tables are done, and its 70 000
// rows add a progress call. In MissingTables the error of AdoOtdel comes after those 4s and before
// the 5, so a table that fails still counts as done.
INSTANTIATE_TEST_SUITE_P(
    Files, OpeningProgress,
    testing::Values(
        OpeningCase{"Whole", "", "0 1 2 3 4 4 4 5 6 7 8 9 10 11 12 13 14 15 15"},
        // Between chunks of a long table, the count stays while the rows are read.
        OpeningCase{"LongTable",
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70000) "
                    "INSERT INTO \"Otdel\"(\"Naimenovanie_otdela\") SELECT 'Отдел ' || i FROM n",
                    "0 1 2 3 4 4 4 4 5 6 7 8 9 10 11 12 13 14 15 15"},
        OpeningCase{"MissingTables", "DROP TABLE \"Otdel\"; DROP TABLE \"Bonus\"",
                    "0 1 2 3 4 4 4 [AdoOtdel] 5 6 7 8 9 10 11 12 13 14 [AdoBonus] 15 15"},
        // The connection's failure is told once; the count still reaches the end.
        OpeningCase{"MissingFile", "missing", "0 [connection] 1 2 3 4 4 4 5 6 7 8 9 10 11 12 13 14 15 15"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another program commits one row to each of four tables, read early to late, while the module opens: every table
// comes from one moment of the file, so the rows are either all in or all out.
class OpeningSnapshot : public ::testing::TestWithParam<std::tuple<Backend, int>>, public ShopFixture {
public:
    // The first part of the parameter chooses the back-end; the second is the count of finished
    // tables at which the other program writes.
    OpeningSnapshot() : ShopFixture(std::get<0>(GetParam())) {}
};

TEST_P(OpeningSnapshot, AWriteCommittedMeanwhileIsWhollyInOrWhollyOut)
{
    const QStringList tables{"Tovar", "Otdel", "Prodaza", "Bonus"};
    // Reads the fixture's current module at the time of the call, so the same function serves both
    // openings.
    const auto rowsHeld = [&](const QString& table) { return dm->ADOConnection1->table(table).slotCount(); };
    std::vector<SharedTable::Slot> before;
    // A first opening, with nobody writing, gives the number of rows to compare with. That module
    // is destroyed before the second one is built.
    open();
    for (const QString& t : tables)
        before.push_back(rowsHeld(t));
    dm.reset();

    // The same count can be told several times during an opening; the flag keeps the rows from
    // being inserted again.
    bool written = false;
    dm = std::make_unique<TfmDM>(path, [&](const QString& m) { errors << m; }, [&](int done, int) {
        if (written || done != std::get<1>(GetParam()))
            return;
        // A single transaction around the four inserts: without it they would be four separate
        // commits, and a mixed result would prove nothing.
        QStringList inserts{"BEGIN"};
        for (const QString& t : tables)
            inserts << "INSERT INTO \"" + t + "\" DEFAULT VALUES";
        // Runs on the fixture's own connection inside the progress call, so the commit is done
        // before the opening goes on to its next step.
        store->execute(inserts.join("; ") + "; COMMIT");
        written = true;
    });
    // If the chosen count were never told, nothing would be written and the tables would agree as
    // "out" without having tested the snapshot.
    ASSERT_TRUE(written);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    QStringList added;
    for (int i = 0; i < tables.size(); ++i)
        added << tables[i] + (rowsHeld(tables[i]) > before[size_t(i)] ? " in" : " out");
    const QString all = added.join(", ");
    // Fails when both words occur, as in "Tovar out, Otdel out, Prodaza in, Bonus in". The blank
    // before each word keeps it from matching inside a table's name.
    EXPECT_TRUE(!all.contains(" in") || !all.contains(" out")) << all.toStdString();
}

// Writes after the first table, about halfway and just before the last, on both back-ends: six
// runs.
INSTANTIATE_TEST_SUITE_P(TablesDoneWhenWritten, OpeningSnapshot,
                         testing::Combine(testing::Values(Backend::Sqlite, Backend::Postgres), testing::Values(1, 8, 14)),
                         [](const auto& info) {
                             // Joins back-end and count, because test names within a suite must
                             // differ.
                             return backendName(std::get<0>(info.param)) + std::to_string(std::get<1>(info.param));
                         });

} // namespace
