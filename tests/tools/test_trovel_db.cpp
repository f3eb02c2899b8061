#include "TempDir.h"

#include "SchemaCheck.h"
#include "SchemaSql.h"
#include "SqliteStore.h"
#include "TestDatabases.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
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

TEST(TrovelDb, EveryCommandHasHelp)
{
    for (const char* command : {"init", "check", "backup", "generate"}) {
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
        departures << "table Otdel lacks its trigger trovel_row_changed";
    }
    const ToolRun check = trovelDb({"check", source});
    EXPECT_EQ(1, check.exitCode);
    for (const QString& line : departures)
        EXPECT_TRUE(check.out.contains(line)) << line.toStdString() << " in\n" << check.out.toStdString();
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

} // namespace
