#include "TempDir.h"

#include "ChangeFeed.h"
#include "DataError.h"
#include "Schema.h"
#include "SchemaCheck.h"
#include "SchemaSql.h"
#include "SqliteStore.h"
#include "TestDatabases.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <limits>

namespace {

struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

ToolRun trovelDb(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(TROVEL_DB_TOOL), args);
    p.waitForFinished(600000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

qint64 rowCount(const Store& store, const QString& table)
{
    Store::Cursor c = store.select(table, {"rowid"});
    qint64 n = 0;
    while (c.next())
        ++n;
    return n;
}

bool holdsNothing(Backend backend, const QString& source)
{
    if (backend == Backend::Sqlite)
        return !QFile::exists(source) && !QFile::exists(source + "-journal") && !QFile::exists(source + "-wal");
    return Store::open(source)->tableNames().isEmpty();
}

TEST(TrovelDb, EveryCommandHasHelp)
{
    for (const char* command : {"init", "check", "backup", "copy", "generate"}) {
        const ToolRun r = trovelDb({command, "--help"});
        EXPECT_EQ(0, r.exitCode) << command;
        EXPECT_TRUE(r.out.contains("Usage: trovel-db " + QString(command))) << command;
    }
    EXPECT_EQ(0, trovelDb({"--help"}).exitCode);
    const ToolRun unknown = trovelDb({"frobnicate"});
    EXPECT_NE(0, unknown.exitCode);
    EXPECT_TRUE(unknown.err.contains("unknown command"));
}

TEST(TrovelDb, DemoShopMatchesTheSchemaAndInitRefusesAnExistingFile)
{
    TempDir dir;
    const QString path = dir.file("x.db");
    ASSERT_EQ(0, trovelDb({"init", path, "--demo"}).exitCode);
    const ToolRun check = trovelDb({"check", path});
    EXPECT_EQ(0, check.exitCode) << check.out.toStdString() << check.err.toStdString();

    QFile f(path);
    const qint64 size = f.size();
    const ToolRun again = trovelDb({"init", path});
    EXPECT_NE(0, again.exitCode);
    EXPECT_TRUE(again.err.contains("already exists")) << again.err.toStdString();
    EXPECT_EQ(size, QFile(path).size());

    SqliteStore store(path);
    for (const char* table : {"Tovar", "Kategoria_tovara", "Vid_tovara", "Postavshik", "Otdel", "Prihod",
                              "Sostav_prihoda", "Peremesh_tovar", "Likvidaciya_braka", "Forma_likvidac",
                              "Sostav_likvidac_braka", "Klientskaya_baza", "Pretenziya", "Prodaza", "Bonus"})
        EXPECT_GT(rowCount(store, table), 0) << table << " is empty in the demo shop";
}

class TrovelDbOn : public ::testing::TestWithParam<Backend> {};

INSTANTIATE_TEST_SUITE_P(Backends, TrovelDbOn, testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return backendName(info.param); });

// The same commands and the same findings over a file and over a server database.
TEST_P(TrovelDbOn, InitMakesWhatCheckAcceptsAndCheckNamesEveryDeparture)
{
    TempDir dir;
    const QString source = emptyDataSource(GetParam(), dir);
    const ToolRun init = trovelDb({"init", source, "--demo"});
    ASSERT_EQ(0, init.exitCode) << init.err.toStdString();
    const ToolRun clean = trovelDb({"check", source});
    EXPECT_EQ(0, clean.exitCode) << clean.out.toStdString() << clean.err.toStdString();
    const ToolRun again = trovelDb({"init", source});
    EXPECT_NE(0, again.exitCode);
    EXPECT_TRUE(again.err.contains("already")) << again.err.toStdString();

    Store::open(source)->execute(
        "DROP TABLE \"Bonus\"; ALTER TABLE \"Tovar\" DROP COLUMN \"Kolichestvo\"; "
        "ALTER TABLE \"Prodaza\" DROP COLUMN \"Summa_prodazi\"; "
        "ALTER TABLE \"Prodaza\" ADD COLUMN \"Summa_prodazi\" INTEGER; "
        "UPDATE \"Prihod\" SET \"ID_Postavshik\" = 4294967296");
    QStringList departures{"missing table Bonus", "missing column Tovar.Kolichestvo",
                           QString("column Prodaza.Summa_prodazi is declared ") +
                               (GetParam() == Backend::Sqlite ? "INTEGER, expected MONEY" : "integer, expected money_units"),
                           "column Prihod.ID_Postavshik holds "};
    if (GetParam() == Backend::Postgres) {
        Store::open(source)->execute("ALTER TABLE \"Otdel\" DISABLE TRIGGER trovel_row_changed");
        departures << "table Otdel: its trigger trovel_row_changed is disabled";
    }
    const ToolRun check = trovelDb({"check", source});
    EXPECT_EQ(1, check.exitCode);
    for (const QString& line : departures)
        EXPECT_TRUE(check.out.contains(line)) << line.toStdString() << " in\n" << check.out.toStdString();
}

// Each table's trigger on a server must notify every row changed, as init makes it; one change alone, by hand,
// and check names what it spoiled and nothing else.
TEST(TrovelDb, CheckRefusesATriggerThatWouldNotTellEveryChange)
{
    const QString nothing = "CREATE FUNCTION nothing() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RETURN NULL; END$$; ";
    // The trigger of one table made again by hand, from its events on.
    const auto remade = [](const QString& table, const QString& rest) {
        return QString("DROP TRIGGER trovel_row_changed ON \"%1\"; CREATE TRIGGER trovel_row_changed %2")
            .arg(table, rest.arg("\"" + table + "\""));
    };
    const QString tail = ": other terminals would miss its changes";
    QStringList allTables;
    for (const SchemaTable& t : schemaTables())
        allTables << t.name;
    struct Case {
        const char* name;
        QString sql;
        QStringList lines;
    };
    const Case cases[] = {
        {"enabled always", "ALTER TABLE \"Otdel\" ENABLE ALWAYS TRIGGER trovel_row_changed", {}},
        {"enabled only for replicas",
         "ALTER TABLE \"Otdel\" ENABLE REPLICA TRIGGER trovel_row_changed",
         {"table Otdel: its trigger trovel_row_changed is enabled only for replicas" + tail}},
        {"disabled",
         "ALTER TABLE \"Bonus\" DISABLE TRIGGER trovel_row_changed",
         {"table Bonus: its trigger trovel_row_changed is disabled" + tail}},
        {"dropped",
         "DROP TRIGGER trovel_row_changed ON \"Tovar\"",
         {"table Tovar lacks its trigger trovel_row_changed: other terminals would not see its changes"}},
        {"the function made to do nothing",
         "CREATE OR REPLACE FUNCTION trovel_row_changed() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RETURN NULL; END$$",
         {"function trovel_row_changed() is not the one trovel-db writes: other terminals would not see the changes of "
          "tables " +
          allTables.join(", ")}},
        {"re-pointed to another function",
         nothing + remade("Prodaza", "AFTER INSERT OR UPDATE OR DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                     "nothing('ID_Prodaza')"),
         {"table Prodaza: its trigger trovel_row_changed runs nothing() instead of trovel_row_changed()" + tail}},
        {"re-pointed to a function of the same name elsewhere",
         "CREATE SCHEMA elsewhere; CREATE FUNCTION elsewhere.trovel_row_changed() RETURNS trigger LANGUAGE plpgsql AS "
         "$$BEGIN RETURN NULL; END$$; " +
             remade("Klientskaya_baza", "AFTER INSERT OR UPDATE OR DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                        "elsewhere.trovel_row_changed('Kod_Pokupatel')"),
         {"function elsewhere.trovel_row_changed() is not the one trovel-db writes: other terminals would not see the "
          "changes of table Klientskaya_baza"}},
        {"INSERT only",
         remade("Otdel", "AFTER INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION trovel_row_changed('Nom_Otdel')"),
         {"table Otdel: its trigger trovel_row_changed does not fire on UPDATE or DELETE" + tail}},
        {"for each statement",
         remade("Otdel", "AFTER INSERT OR UPDATE OR DELETE ON %1 FOR EACH STATEMENT EXECUTE FUNCTION "
                         "trovel_row_changed('Nom_Otdel')"),
         {"table Otdel: its trigger trovel_row_changed fires once per statement, not for each row" + tail}},
        {"before the change",
         remade("Otdel", "BEFORE INSERT OR UPDATE OR DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION "
                         "trovel_row_changed('Nom_Otdel')"),
         {"table Otdel: its trigger trovel_row_changed does not run after the change" + tail}},
        {"updates of one column only",
         remade("Otdel", "AFTER INSERT OR UPDATE OF \"Naimenovanie_otdela\" OR DELETE ON %1 FOR EACH ROW EXECUTE "
                         "FUNCTION trovel_row_changed('Nom_Otdel')"),
         {"table Otdel: its trigger trovel_row_changed fires on updates of some columns only" + tail}},
        {"a condition",
         remade("Otdel", "AFTER INSERT OR UPDATE OR DELETE ON %1 FOR EACH ROW WHEN (current_user = 'nobody') "
                         "EXECUTE FUNCTION trovel_row_changed('Nom_Otdel')"),
         {"table Otdel: its trigger trovel_row_changed fires only when its WHEN condition holds" + tail}},
        {"another table's key",
         remade("Prihod", "AFTER INSERT OR UPDATE OR DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION "
                          "trovel_row_changed('Nom_Otdel')"),
         {"table Prihod: its trigger trovel_row_changed passes 'Nom_Otdel' instead of the key column 'ID_Prihoda'" +
          tail}},
        {"no argument",
         remade("Prihod", "AFTER INSERT OR UPDATE OR DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION trovel_row_changed()"),
         {"table Prihod: its trigger trovel_row_changed passes 0 arguments instead of the key column 'ID_Prihoda'" +
          tail}},
        {"two faults at once",
         remade("Otdel", "AFTER UPDATE ON %1 FOR EACH STATEMENT EXECUTE FUNCTION trovel_row_changed('Nom_Otdel')"),
         {"table Otdel: its trigger trovel_row_changed does not fire on INSERT or DELETE" + tail,
          "table Otdel: its trigger trovel_row_changed fires once per statement, not for each row" + tail}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString source = emptyDataSource(Backend::Postgres, dir);
        const ToolRun init = trovelDb({"init", source, "--demo"});
        ASSERT_EQ(0, init.exitCode) << init.err.toStdString();
        const ToolRun clean = trovelDb({"check", source});
        ASSERT_EQ(0, clean.exitCode) << clean.out.toStdString();
        Store::open(source)->execute(c.sql);
        const ToolRun check = trovelDb({"check", source});
        EXPECT_EQ(c.lines.isEmpty() ? 0 : 1, check.exitCode) << check.err.toStdString();
        const QString expected = c.lines.isEmpty() ? source + " matches the schema\n" : c.lines.join('\n') + '\n';
        EXPECT_EQ(expected.toStdString(), check.out.toStdString());
    }
}

// A text column altered by hand to hold more than the schema allows is named, and so are the values longer than the
// schema's width, counted in characters: a letter of two bytes or an emoji is one.
TEST_P(TrovelDbOn, CheckCountsTextsLongerThanTheirColumnWhereTheColumnLetsThemIn)
{
    const QString column = "Наименование вида товара";
    const auto widen = [&](const QString& type) {
        if (GetParam() == Backend::Postgres)
            return QString("ALTER TABLE \"Vid_tovara\" ALTER COLUMN \"%1\" TYPE %2").arg(column, type);
        return QString("ALTER TABLE \"Vid_tovara\" RENAME TO \"Vid_old\"; CREATE TABLE \"Vid_tovara\" (\"ID_Vid_tovara\" "
                       "INTEGER PRIMARY KEY AUTOINCREMENT, \"%1\" %2); DROP TABLE \"Vid_old\"")
            .arg(column, type);
    };
    const QString text = GetParam() == Backend::Postgres ? "text" : "TEXT";
    const QString wider = GetParam() == Backend::Postgres ? "character varying(40)" : "VARCHAR(40)";
    const QString expected = GetParam() == Backend::Postgres ? "character varying(30)" : "VARCHAR(30)";
    const QString declared = "column Vid_tovara." + column + " is declared %1, expected " + expected;
    const QString longer = "column Vid_tovara." + column + " holds %1 values longer than 30 characters";
    const QString thirty = QString(30, QChar(0x44F)), thirtyOne = QString(31, QChar(0x44F));
    const QString emoji = QString(29, QChar(0x44F)) + QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        const char* name;
        QString type;
        QStringList values;
        QStringList lines;
    };
    const Case cases[] = {
        {"widened, nothing longer", wider, {thirty, emoji}, {declared.arg(wider)}},
        {"widened, one longer", wider, {thirty, emoji, thirtyOne}, {declared.arg(wider), longer.arg(1)}},
        {"made unlimited, three longer",
         text,
         {thirtyOne, thirty, emoji + "x", QString(35, 'x')},
         {declared.arg(text), longer.arg(3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString shop = freshShop(GetParam(), dir);
        const auto store = Store::open(shop);
        store->execute(widen(c.type));
        for (const QString& value : c.values)
            store->insert("Vid_tovara", {column}, {Value::text(value)});
        const ToolRun check = trovelDb({"check", shop});
        EXPECT_EQ(1, check.exitCode);
        EXPECT_EQ((c.lines.join('\n') + '\n').toStdString(), check.out.toStdString());
    }
}

TEST(TrovelDb, CheckListsADroppedColumnAndAMissingTable)
{
    TempDir dir;
    const QString path = dir.file("x.db");
    createDatabase(path);
    {
        SqliteStore store(path);
        store.execute("ALTER TABLE \"Prodaza\" DROP COLUMN \"Naim_pl_dok\"; DROP TABLE \"Bonus\";"
                      "CREATE TABLE \"Bonus2\" (x); ALTER TABLE \"Otdel\" RENAME TO \"Otdel_old\";"
                      "CREATE TABLE \"Otdel\" (\"Nom_Otdel\" INTEGER PRIMARY KEY AUTOINCREMENT, \"Naimenovanie_otdela\" REAL)");
    }
    const ToolRun r = trovelDb({"check", path});
    EXPECT_NE(0, r.exitCode);
    EXPECT_TRUE(r.out.contains("missing column Prodaza.Naim_pl_dok")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("missing table Bonus")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("column Otdel.Naimenovanie_otdela is declared REAL, expected TEXT")) << r.out.toStdString();
    EXPECT_EQ(3, r.out.trimmed().split('\n').size()) << r.out.toStdString();
}

// Values the program cannot type back and damage SQLite finds are reported too; a checked file is left as it was.
TEST(TrovelDb, CheckReportsValuesOutsideThe32BitRangeAndDamage)
{
    TempDir dir;
    const QString path = dir.file("x.db");
    createDatabase(path);
    {
        SqliteStore store(path);
        store.insert("Tovar", {"ID_Tovar"}, {Value::integer(2147483648LL)});
        store.insert("Prodaza", {"Nom_Nakl_perem"}, {Value::integer(std::numeric_limits<qint64>::min())});
        store.insert("Prodaza", {"Nom_Nakl_perem"}, {Value::integer(-2147483648LL)});
        store.execute("PRAGMA journal_mode=DELETE");
    }
    const ToolRun r = trovelDb({"check", path});
    EXPECT_NE(0, r.exitCode);
    EXPECT_EQ("column Tovar.ID_Tovar holds 1 values outside the 32-bit range\n"
              "column Prodaza.Nom_Nakl_perem holds 1 values outside the 32-bit range\n",
              r.out.toStdString());
    EXPECT_EQ("delete", SqliteStore(path, Store::Options{.readOnly = true}).journalMode().toStdString());

    const QString damaged = dir.file("damaged.db");
    createDatabase(damaged);
    {
        SqliteStore store(damaged);
        store.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                      "INSERT INTO \"Prodaza\" (\"Naim_pl_dok\") SELECT 'чек ' || i FROM n");
    }
    QFile file(damaged);
    file.resize(file.size() - 8192);
    const ToolRun d = trovelDb({"check", damaged});
    EXPECT_NE(0, d.exitCode);
    EXPECT_TRUE(d.out.contains("integrity check: ") || d.err.contains("is damaged")) << d.out.toStdString()
                                                                                      << d.err.toStdString();
}

TEST(TrovelDb, CheckOfAFileThatIsNotADatabaseFails)
{
    TempDir dir;
    const QString path = dir.file("x.db");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("hello, this is not a database, but it is long enough to have a header of a kind......");
    f.close();
    const ToolRun r = trovelDb({"check", path});
    EXPECT_NE(0, r.exitCode);
    EXPECT_TRUE(r.err.contains("not a database")) << r.err.toStdString();
    EXPECT_NE(0, trovelDb({"check", dir.file("missing.db")}).exitCode);
    EXPECT_FALSE(QFile::exists(dir.file("missing.db")));
}

// Whatever a data source holds, the tool's output holds no part of a password: libpq's reasons quote what they could
// not read.
TEST(TrovelDb, NoPartOfAPasswordIsEverPrinted)
{
    for (const char* source : {"postgresql://shop:50%off-s3cret@localhost/db", "postgresql://shop:s3cret@[::1/db",
                               "host=localhost password='s3cret", "postgresql://shop:s3cret@localhost/db",
                               "postgresql:/shop:s3cret@localhost/db"}) {
        const ToolRun r = trovelDb({"check", QString::fromUtf8(source)});
        EXPECT_NE(0, r.exitCode) << source;
        EXPECT_FALSE(r.err.contains("s3") || r.out.contains("s3")) << source << "\n" << r.err.toStdString();
    }
}

TEST(TrovelDb, GenerateIsDeterministicWithValidReferences)
{
    TempDir dir;
    const QString a = dir.file("a.db"), b = dir.file("b.db");
    const ToolRun first = trovelDb({"generate", a, "--scale", "0.002"});
    ASSERT_EQ(0, first.exitCode) << first.err.toStdString();
    EXPECT_TRUE(first.err.contains("100%")) << "no progress shown";
    ASSERT_EQ(0, trovelDb({"generate", "--scale", "0.002", b}).exitCode);
    EXPECT_EQ(0, trovelDb({"check", a}).exitCode);

    SqliteStore sa(a), sb(b);
    EXPECT_EQ(2000, rowCount(sa, "Prodaza"));
    EXPECT_EQ(40, rowCount(sa, "Tovar"));
    auto dump = [](const Store& s) {
        Store::Cursor c = s.select("Bonus", {"ID_Nachisl", "Nachisl_bonus", "ID_Prodaza", "Nom_Nakl_perem", "ID_Tovar"});
        QStringList rows;
        while (c.next())
            rows << QString("%1 %2 %3 %4 %5").arg(c.integer(0)).arg(c.integer(1)).arg(c.integer(2)).arg(c.integer(3)).arg(c.integer(4));
        return rows;
    };
    EXPECT_EQ(dump(sa), dump(sb));

    // Each accrual names an existing sale, and each sale an existing transfer row of the same goods item.
    std::map<qint64, qint64> transferGoods;
    for (Store::Cursor c = sa.select("Peremesh_tovar", {"ID_Nakl", "ID_Tovar"}); c.next();)
        transferGoods[c.integer(0)] = c.integer(1);
    std::map<qint64, std::pair<qint64, qint64>> sales;
    for (Store::Cursor c = sa.select("Prodaza", {"ID_Prodaza", "Nom_Nakl_perem", "ID_Tovar"}); c.next();) {
        ASSERT_TRUE(transferGoods.count(c.integer(1)));
        EXPECT_EQ(transferGoods[c.integer(1)], c.integer(2));
        sales[c.integer(0)] = {c.integer(1), c.integer(2)};
    }
    for (Store::Cursor c = sa.select("Bonus", {"ID_Prodaza", "Nom_Nakl_perem", "ID_Tovar"}); c.next();) {
        ASSERT_TRUE(sales.count(c.integer(0)));
        EXPECT_EQ(sales[c.integer(0)], std::make_pair(c.integer(1), c.integer(2)));
    }
}

TEST(TrovelDb, BackupCopiesWhileAnotherConnectionIsOpen)
{
    TempDir dir;
    const QString path = dir.file("x.db"), copy = dir.file("copy.db");
    ASSERT_EQ(0, trovelDb({"init", path, "--demo"}).exitCode);
    SqliteStore open(path);
    open.insert("Otdel", {"Naimenovanie_otdela"}, {Value::text("Новый отдел")});
    const ToolRun r = trovelDb({"backup", path, copy});
    ASSERT_EQ(0, r.exitCode) << r.err.toStdString();
    EXPECT_EQ(0, trovelDb({"check", copy}).exitCode);
    EXPECT_EQ(rowCount(open, "Otdel"), rowCount(SqliteStore(copy), "Otdel"));
    EXPECT_NE(0, trovelDb({"backup", path, copy}).exitCode) << "overwrote an existing copy";
}

// A shop moved onto a server (or into another file) and back holds every row, key and value as before; the copy
// then gives new rows keys of their own.
TEST_P(TrovelDbOn, CopyThereAndBackKeepsEveryRowAndKey)
{
    TempDir dir;
    const QString demo = dir.file("demo.db"), generated = dir.file("generated.db");
    ASSERT_EQ(0, trovelDb({"init", demo, "--demo"}).exitCode);
    ASSERT_EQ(0, trovelDb({"generate", generated, "--scale", "0.001"}).exitCode);
    for (const QString& shop : {demo, generated}) {
        const QString name = QFileInfo(shop).fileName();
        const QString there = emptyDataSource(GetParam(), dir).replace("magazin.db", "there-" + name);
        const QString back = dir.file("back-" + name);
        const ToolRun out = trovelDb({"copy", shop, there});
        ASSERT_EQ(0, out.exitCode) << out.err.toStdString();
        EXPECT_TRUE(out.err.contains(QRegularExpression("copied Prodaza +\\d+ rows"))) << out.err.toStdString();
        EXPECT_EQ(0, trovelDb({"check", there}).exitCode);
        const ToolRun in = trovelDb({"copy", there, back});
        ASSERT_EQ(0, in.exitCode) << in.err.toStdString();

        const QStringList before = everyRow(shop);
        EXPECT_GT(before.size(), 60);
        EXPECT_EQ(before, everyRow(there)) << shop.toStdString();
        EXPECT_EQ(before, everyRow(back)) << shop.toStdString();

        const auto store = Store::open(there);
        qint64 largest = 0;
        for (Store::Cursor c = store->select("Prodaza", {"ID_Prodaza"}); c.next();)
            largest = std::max(largest, c.integer(0));
        EXPECT_EQ(largest + 1, store->insert("Prodaza", {"Naim_pl_dok"}, {Value::text("Кассовый чек")}));
        EXPECT_EQ(1, store->insert("Bonus", {"Nachisl_bonus"}, {Value::integer(5)}) -
                         qint64(std::count_if(before.begin(), before.end(), [](const QString& r) {
                             return r.startsWith("Bonus ");
                         })));
    }
}

// A copy is refused before anything is written, or undone when the destination refuses a row: the destination is
// left as it was, and the message says why.
TEST_P(TrovelDbOn, CopyRefusalsLeaveNothingHalfMade)
{
    struct Case {
        const char* name;
        std::function<void(const QString& from)> spoilFrom;
        bool toHoldsTables;
        QStringList messageParts;
    };
    const Case cases[] = {
        {"destination in use", [](const QString&) {}, true, {"already"}},
        {"source without a table",
         [](const QString& from) { SqliteStore(from).execute("DROP TABLE \"Bonus\""); },
         false,
         {"does not match the schema", "missing table Bonus", "nothing was copied"}},
        {"source with a column of another kind",
         [](const QString& from) {
             SqliteStore(from).execute("ALTER TABLE \"Otdel\" DROP COLUMN \"Naimenovanie_otdela\"; "
                                      "ALTER TABLE \"Otdel\" ADD COLUMN \"Naimenovanie_otdela\" REAL");
         },
         false,
         {"does not match the schema", "Otdel.Naimenovanie_otdela is declared REAL"}},
        // Written by a program that ignored the width: the destination refuses the row after most tables are in.
        {"row the destination refuses",
         [](const QString& from) {
             SqliteStore(from).execute("PRAGMA ignore_check_constraints = ON; UPDATE \"Prodaza\" SET \"Naim_pl_dok\" "
                                      "= 'Платёжное поручение № 123456' WHERE \"ID_Prodaza\" = 7");
         },
         false,
         {"cannot be added to Prodaza"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString from = dir.file("from.db");
        ASSERT_EQ(0, trovelDb({"init", from, "--demo"}).exitCode);
        c.spoilFrom(from);
        const QString to = emptyDataSource(GetParam(), dir);
        if (c.toHoldsTables) {
            ASSERT_EQ(0, trovelDb({"init", to}).exitCode);
        }
        const ToolRun r = trovelDb({"copy", from, to});
        EXPECT_EQ(1, r.exitCode);
        for (const QString& part : c.messageParts)
            EXPECT_TRUE(r.err.contains(part)) << part.toStdString() << " in " << r.err.toStdString();
        if (c.toHoldsTables) {
            EXPECT_EQ(0, everyRow(to).size());
        } else {
            EXPECT_TRUE(holdsNothing(GetParam(), to));
        }
    }
}

TEST_P(TrovelDbOn, GenerateMakesTheSameRowsOnEitherBackEnd)
{
    TempDir dir;
    const QString file = dir.file("file.db");
    const QString source = emptyDataSource(GetParam(), dir).replace("magazin.db", "other.db");
    ASSERT_EQ(0, trovelDb({"generate", file, "--scale", "0.002"}).exitCode);
    const ToolRun r = trovelDb({"generate", source, "--scale", "0.002"});
    ASSERT_EQ(0, r.exitCode) << r.err.toStdString();
    EXPECT_EQ(everyRow(file), everyRow(source));
    const ToolRun again = trovelDb({"generate", source, "--scale", "0.002"});
    EXPECT_EQ(1, again.exitCode);
    EXPECT_TRUE(again.err.contains("already")) << again.err.toStdString();
}

// Terminals listening on a server hear of the rows their users change, not of a whole shop copied onto it row by row.
TEST(TrovelDb, ACopyOntoAServerIsNotToldRowByRow)
{
    TempDir dir;
    const QString demo = dir.file("demo.db"), server = emptyDataSource(Backend::Postgres, dir);
    ASSERT_EQ(0, trovelDb({"init", demo, "--demo"}).exitCode);
    const auto terminal = Store::open(server);
    const auto feed = terminal->openChangeFeed();
    feed->start({});
    ASSERT_EQ(0, trovelDb({"copy", demo, server}).exitCode);
    Store::open(server)->insert("Otdel", {"Naimenovanie_otdela"}, {Value::text("Новый отдел")});
    // Notices come in the order of the commits: the copy's would come before the row added after it.
    std::vector<RowChange> changes;
    for (int wait = 0; wait < 250 && changes.empty(); ++wait) {
        const ChangeFeed::News news = feed->take();
        ASSERT_TRUE(news.reachable);
        changes = news.changes;
        if (changes.empty())
            QThread::msleep(20);
    }
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ("Otdel", changes.front().table.toStdString());
}

// A server's shop backed up into a file: every row as of one moment, the same keys; the file must be new.
TEST(TrovelDb, BackupOfAServerWritesANewFile)
{
    TempDir dir;
    const QString server = emptyDataSource(Backend::Postgres, dir), file = dir.file("backup.db");
    ASSERT_EQ(0, trovelDb({"init", server, "--demo"}).exitCode);
    Store::open(server)->remove("Tovar", "ID_Tovar", 3);
    const ToolRun r = trovelDb({"backup", server, file});
    ASSERT_EQ(0, r.exitCode) << r.err.toStdString();
    EXPECT_EQ(0, trovelDb({"check", file}).exitCode);
    EXPECT_EQ(everyRow(server), everyRow(file));
    EXPECT_EQ("wal", SqliteStore(file, Store::Options{.readOnly = true}).journalMode().toStdString());

    const ToolRun existing = trovelDb({"backup", server, file});
    EXPECT_EQ(1, existing.exitCode);
    EXPECT_TRUE(existing.err.contains("already exists")) << existing.err.toStdString();
    const QString other = emptyDataSource(Backend::Postgres, dir);
    const ToolRun toServer = trovelDb({"backup", server, other});
    EXPECT_EQ(1, toServer.exitCode);
    EXPECT_TRUE(toServer.err.contains("DEST must be a file path")) << toServer.err.toStdString();
    EXPECT_TRUE(Store::open(other)->tableNames().isEmpty());
}

} // namespace
