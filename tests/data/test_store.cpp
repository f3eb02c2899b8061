#include "TempDir.h"

#include "ShopFixture.h"

#include "DataError.h"
#include "SchemaSql.h"
#include "SqliteStore.h"
#include "TestDatabases.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <limits>
#include <map>
#include <sqlite3.h>

namespace {

struct ExpectedColumn {
    const char* table;
    const char* column;
    const char* declared;
};

// The fifteen tables exactly as the shop's database holds them, columns in order.
const ExpectedColumn expectedSchema[] = {
    {"Tovar", "Naimenovanie_tovara", "VARCHAR(35)"}, {"Tovar", "ID_Tovar", "INTEGER"},
    {"Tovar", "Kolichestvo", "INTEGER"}, {"Tovar", "Cena_realiz", "MONEY"}, {"Tovar", "ID_Kategori", "INTEGER"},
    {"Tovar", "ID_Vid_tovara", "INTEGER"},
    {"Kategoria_tovara", "ID_Kategori", "INTEGER"},
    {"Kategoria_tovara", "Наименование категории товара", "VARCHAR(35)"},
    {"Kategoria_tovara", "ID_Vid_tovara", "INTEGER"},
    {"Vid_tovara", "ID_Vid_tovara", "INTEGER"}, {"Vid_tovara", "Наименование вида товара", "VARCHAR(30)"},
    {"Postavshik", "ID_Postavshik", "INTEGER"}, {"Postavshik", "Naimenovanie_organizac", "TEXT"},
    {"Postavshik", "Telephone_organizac", "TEXT"}, {"Postavshik", "Adress_organizac", "TEXT"},
    {"Postavshik", "FIO_postav", "TEXT"}, {"Postavshik", "Bank_rekviziti", "TEXT"},
    {"Otdel", "Nom_Otdel", "INTEGER"}, {"Otdel", "Naimenovanie_otdela", "TEXT"},
    {"Prihod", "ID_Nakladnaya", "INTEGER"}, {"Prihod", "Data_postupl_tovara", "DATETIME"},
    {"Prihod", "ID_Prihoda", "INTEGER"}, {"Prihod", "Perechen_naimen_tovara", "VARCHAR(100)"},
    {"Prihod", "Summa_postavki", "MONEY"}, {"Prihod", "ID_Postavshik", "INTEGER"},
    {"Sostav_prihoda", "Kod_Sostav_prihoda", "INTEGER"}, {"Sostav_prihoda", "Kolichestvo_postavki", "INTEGER"},
    {"Sostav_prihoda", "Cena_postavki", "MONEY"}, {"Sostav_prihoda", "ID_Tovar", "INTEGER"},
    {"Sostav_prihoda", "ID_Prihoda", "INTEGER"},
    {"Peremesh_tovar", "ID_Nakl", "INTEGER"}, {"Peremesh_tovar", "Data_perem", "DATETIME"},
    {"Peremesh_tovar", "Nom_Otdel", "INTEGER"}, {"Peremesh_tovar", "ID_Tovar", "INTEGER"},
    {"Peremesh_tovar", "Kolichestvo_perem_tov", "INTEGER"},
    {"Likvidaciya_braka", "Nom_Akt_spisaniya", "INTEGER"}, {"Likvidaciya_braka", "Data_oforml_akta", "DATETIME"},
    {"Likvidaciya_braka", "FIO_otvetstv", "VARCHAR(25)"}, {"Likvidaciya_braka", "Summa_ocenki", "MONEY"},
    {"Likvidaciya_braka", "ID_Forma_likvid", "INTEGER"},
    {"Forma_likvidac", "ID_Forma_likvid", "INTEGER"}, {"Forma_likvidac", "Naimen_formi_likvid", "TEXT"},
    {"Sostav_likvidac_braka", "Nom_Akt_spisaniya", "INTEGER"}, {"Sostav_likvidac_braka", "ID_Tovar", "INTEGER"},
    {"Sostav_likvidac_braka", "Nom_Akt_likvid", "INTEGER"}, {"Sostav_likvidac_braka", "Kol_likvid", "INTEGER"},
    {"Sostav_likvidac_braka", "Nom_Pritenziya", "INTEGER"}, {"Sostav_likvidac_braka", "Kod_Pokupatel", "INTEGER"},
    {"Klientskaya_baza", "Kod_Pokupatel", "INTEGER"}, {"Klientskaya_baza", "FIO", "TEXT"},
    {"Klientskaya_baza", "Birthday", "DATETIME"}, {"Klientskaya_baza", "Adress", "TEXT"},
    {"Klientskaya_baza", "Telephone", "TEXT"}, {"Klientskaya_baza", "Nom_disk_karti", "INTEGER"},
    {"Klientskaya_baza", "Kolichestvo_bonusov", "INTEGER"}, {"Klientskaya_baza", "Procent", "INTEGER"},
    {"Pretenziya", "Nom_Pritenziya", "INTEGER"}, {"Pretenziya", "Soderzanie_pretenz", "VARCHAR(80)"},
    {"Pretenziya", "Data_pretenz", "DATETIME"}, {"Pretenziya", "Kod_Pokupatel", "INTEGER"},
    {"Prodaza", "ID_Prodaza", "INTEGER"}, {"Prodaza", "Kolichestvo realiz", "INTEGER"},
    {"Prodaza", "Data_prodazi", "DATETIME"}, {"Prodaza", "Summa_prodazi", "MONEY"},
    {"Prodaza", "Nom_Nakl_perem", "INTEGER"}, {"Prodaza", "ID_Tovar", "INTEGER"},
    {"Prodaza", "Nomer_pl_dok", "INTEGER"}, {"Prodaza", "Naim_pl_dok", "VARCHAR(20)"},
    {"Bonus", "ID_Nachisl", "INTEGER"}, {"Bonus", "Nachisl_bonus", "INTEGER"}, {"Bonus", "Data_nachisl", "DATETIME"},
    {"Bonus", "Kod_Pokupatel", "INTEGER"}, {"Bonus", "ID_Prodaza", "INTEGER"}, {"Bonus", "Nom_Nakl_perem", "INTEGER"},
    {"Bonus", "ID_Tovar", "INTEGER"}, {"Bonus", "Vremya_nachisl", "DATETIME"},
};

const char* const expectedKeys[][2] = {
    {"Tovar", "ID_Tovar"},           {"Kategoria_tovara", "ID_Kategori"},   {"Vid_tovara", "ID_Vid_tovara"},
    {"Postavshik", "ID_Postavshik"}, {"Otdel", "Nom_Otdel"},                {"Prihod", "ID_Prihoda"},
    {"Sostav_prihoda", "Kod_Sostav_prihoda"}, {"Peremesh_tovar", "ID_Nakl"}, {"Likvidaciya_braka", "Nom_Akt_spisaniya"},
    {"Forma_likvidac", "ID_Forma_likvid"}, {"Sostav_likvidac_braka", "Nom_Akt_likvid"},
    {"Klientskaya_baza", "Kod_Pokupatel"}, {"Pretenziya", "Nom_Pritenziya"}, {"Prodaza", "ID_Prodaza"},
    {"Bonus", "ID_Nachisl"},
};

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.file("magazin.db");
        createDatabase(path);
    }
    TempDir dir;
    QString path;
};

// What every back-end does alike; `path` is the data source.
class StoreOn : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { path = freshShop(GetParam(), dir); }
    std::unique_ptr<Store> open(const Store::Options& options = Store::Options{}) { return Store::open(path, options); }
    TempDir dir;
    QString path;
};

INSTANTIATE_TEST_SUITE_P(Backends, StoreOn, testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return backendName(info.param); });

// The type the server declares for a column the file declares so.
QString serverType(const QString& fileType)
{
    if (fileType.startsWith("VARCHAR"))
        return "character varying" + fileType.mid(7);
    const std::map<QString, QString> types{
        {"INTEGER", "bigint"}, {"TEXT", "text"}, {"MONEY", "money_units"}, {"DATETIME", "day_count"}};
    return types.at(fileType);
}

TEST_P(StoreOn, NewDatabaseHoldsExactlyTheFifteenTables)
{
    const auto opened = open();
    Store& store = *opened;
    QStringList actual;
    for (const QString& table : store.tableNames())
        for (const StoreColumn& c : store.columns(table))
            actual << table + "." + c.name + " " + c.declaredType + (c.kind == ColumnKind::AutoKey ? " key" : "");
    QStringList expected;
    for (const auto& e : expectedSchema) {
        bool key = false;
        for (const auto& k : expectedKeys)
            key = key || (QString::fromUtf8(k[0]) == e.table && QString::fromUtf8(k[1]) == e.column);
        const QString declared = GetParam() == Backend::Sqlite ? e.declared : serverType(e.declared);
        expected << QString::fromUtf8(e.table) + "." + QString::fromUtf8(e.column) + " " + declared +
                        (key ? " key" : "");
    }
    EXPECT_EQ(expected.join('\n').toStdString(), actual.join('\n').toStdString());
}

TEST_P(StoreOn, ValuesRoundTripExactly)
{
    const auto opened = open();
    Store& store = *opened;
    const qint64 maxUnits = std::numeric_limits<qint64>::max();
    const qint64 minUnits = std::numeric_limits<qint64>::min();
    const DateTime midnight = DateTime::fromDate(QDate(2026, 12, 15));
    const DateTime withTime = DateTime::fromDateAndTime(QDate(2026, 12, 15), QTime(17, 45, 30));
    const DateTime timeOnly = DateTime::fromDateAndTime(QDate(1899, 12, 30), QTime(9, 5));

    struct Row {
        Value quantity, amount, date, transferNote, goods, paymentName;
    };
    const Row rows[] = {
        {Value::integer(2147483647), Value::money(Money{maxUnits}), Value::dateTime(midnight), Value::integer(-2147483648LL),
         Value::integer(0), Value::text("Кассовый чек")},
        {Value::integer(-1), Value::money(Money{minUnits}), Value::dateTime(withTime), {}, {}, Value::text("")},
        {Value(), Value::money(Money{1}), Value::dateTime(timeOnly), Value::integer(1), Value(), Value()},
        {Value::integer(0), Value::money(Money{-1}), Value(), Value(), Value::integer(7), Value::text("a \"b\" 'c'")},
    };
    const QStringList columns{"Kolichestvo realiz", "Summa_prodazi", "Data_prodazi", "Nom_Nakl_perem", "ID_Tovar",
                              "Naim_pl_dok"};
    const ColumnKind kinds[] = {ColumnKind::Integer, ColumnKind::Money, ColumnKind::DateTime,
                                ColumnKind::Integer, ColumnKind::Integer, ColumnKind::Text};
    std::vector<qint64> keys;
    for (const Row& r : rows)
        keys.push_back(store.insert("Prodaza", columns, {r.quantity, r.amount, r.date, r.transferNote, r.goods, r.paymentName}));
    EXPECT_EQ((std::vector<qint64>{1, 2, 3, 4}), keys);

    Store::Cursor cursor = store.select("Prodaza", QStringList{"ID_Prodaza"} + columns);
    for (const Row& r : rows) {
        ASSERT_TRUE(cursor.next());
        const Value expected[] = {r.quantity, r.amount, r.date, r.transferNote, r.goods, r.paymentName};
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(cursor.value(i + 1, kinds[i]) == expected[i]) << "column " << i;
    }
    EXPECT_FALSE(cursor.next());
    EXPECT_EQ(QTime(17, 45, 30), withTime.time());
    EXPECT_TRUE(midnight.isMidnight());
    EXPECT_EQ(QDate(1899, 12, 30), timeOnly.date());
}

TEST_P(StoreOn, CyrillicColumnNamesWorkForEveryOperation)
{
    const auto opened = open();
    Store& store = *opened;
    const QString name = QStringLiteral("Наименование категории товара");
    const qint64 a = store.insert("Kategoria_tovara", {name, "ID_Vid_tovara"}, {Value::text("Молотки"), Value::integer(1)});
    const qint64 b = store.insert("Kategoria_tovara", {name}, {Value::text("Дрели")});
    store.update("Kategoria_tovara", "ID_Kategori", a, {name}, {Value::text("Кувалды")});
    store.remove("Kategoria_tovara", "ID_Kategori", b);
    Store::Cursor c = store.select("Kategoria_tovara", {name, "ID_Vid_tovara"});
    ASSERT_TRUE(c.next());
    EXPECT_EQ(QStringLiteral("Кувалды"), c.text(0));
    EXPECT_FALSE(c.next());
}

TEST_P(StoreOn, TextLongerThanItsColumnIsRefusedNamingTheColumn)
{
    const auto opened = open();
    Store& store = *opened;
    try {
        store.insert("Tovar", {"Naimenovanie_tovara"}, {Value::text(QString(36, QChar(0x416)))});
        FAIL() << "a 36-character name was stored";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().contains("Naimenovanie_tovara")) << e.what();
    }
    EXPECT_NO_THROW(store.insert("Tovar", {"Naimenovanie_tovara"}, {Value::text(QString(35, QChar(0x416)))}));
    Store::Cursor c = store.select("Tovar", {"ID_Tovar"});
    ASSERT_TRUE(c.next());
    EXPECT_FALSE(c.next()) << "the refused row was half-written";
}

TEST_P(StoreOn, UpdatingARowAnotherProgramDeletedOrChangedFails)
{
    const auto opened = open();
    Store& store = *opened;
    const QString name = "Naimenovanie_otdela";
    const qint64 gone = store.insert("Otdel", {name}, {Value::text("Краски")});
    open()->remove("Otdel", "Nom_Otdel", gone);
    EXPECT_THROW(store.update("Otdel", "Nom_Otdel", gone, {name}, {Value::text("Лаки")}), DataError);

    // Updated only while it holds what was read, empty included.
    const qint64 key = store.insert("Otdel", {}, {});
    const Store::Expected empty{{name}, {Value()}};
    store.update("Otdel", "Nom_Otdel", key, {name}, {Value::text("Лаки")}, empty);
    try {
        store.update("Otdel", "Nom_Otdel", key, {name}, {Value::text("Клей")}, empty);
        ADD_FAILURE() << "a changed row was overwritten";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().contains("another program has changed or deleted the row of Otdel")) << e.message().toStdString();
    }
    store.update("Otdel", "Nom_Otdel", key, {name}, {Value::text("Клей")}, {{name}, {Value::text("Лаки")}});
    EXPECT_EQ(QStringList{"Клей"}, store.textRows("SELECT \"Naimenovanie_otdela\" FROM \"Otdel\""));
}

struct OpenFailure {
    const char* name;
    std::function<void(const QString& path)> prepare;
    const char* message; // %1: the file's path
};

class StoreOpenFailure : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(StoreOpenFailure, GivesAClearError)
{
    TempDir dir;
    const QString path = dir.file("magazin.db");
    GetParam().prepare(path);
    try {
        SqliteStore store(path);
        FAIL() << "opened";
    } catch (const DataError& e) {
        EXPECT_EQ(QString::fromUtf8(GetParam().message).arg(path).toStdString(), e.what());
    }
    if (GetParam().name == std::string("missing")) {
        EXPECT_FALSE(QFile::exists(path)) << "opening created the file";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreOpenFailure,
    ::testing::Values(OpenFailure{"missing", [](const QString&) {},
                                  "Cannot open the database file '%1': unable to open database file\n"
                                  "A new database file is made with: trovel-db init '%1'"},
                      OpenFailure{"directory", [](const QString& p) { QDir().mkpath(p); },
                                  "'%1' is a folder, not a database file"},
                      OpenFailure{"notADatabase",
                                  [](const QString& p) {
                                      QFile f(p);
                                      f.open(QIODevice::WriteOnly);
                                      f.write(QByteArray(4096, 'x'));
                                  },
                                  "'%1' is not a database: file is not a database"}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged file names itself like every other open error, whether the damage shows at opening or at reading.
TEST_F(StoreTest, ADamagedFileIsNamedInItsError)
{
    {
        SqliteStore store(path);
        store.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                      "INSERT INTO \"Prodaza\" (\"Naim_pl_dok\") SELECT 'чек ' || i FROM n");
    }
    QFile file(path);
    ASSERT_GT(file.size(), 64 * 1024);
    ASSERT_TRUE(file.resize(file.size() / 2));
    const std::string error = errorOf([&] {
        SqliteStore store(path);
        for (Store::Cursor c = store.select("Prodaza", {"Naim_pl_dok"}); c.next();) {
        }
    });
    EXPECT_NE(std::string::npos, error.find("The database file '" + path.toStdString() + "' is damaged")) << error;
}

TEST_F(StoreTest, AFileThatStaysLockedGivesAClearErrorAndStoresNothing)
{
    SqliteStore store(path, Store::Options{.file = {.busyTimeoutMs = 50}});
    sqlite3* other = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.toUtf8().constData(), &other));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr));
    try {
        store.insert("Otdel", {"Naimenovanie_otdela"}, {Value::text("Краски")});
        FAIL() << "wrote through a lock";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().contains("locked")) << e.what();
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Store::Cursor c = store.select("Otdel", {"Nom_Otdel"});
    EXPECT_FALSE(c.next());
}

TEST_P(StoreOn, AStoreOpenedReadOnlyRefusesWritesClearly)
{
    const auto opened = open(Store::Options{.readOnly = true});
    Store& store = *opened;
    EXPECT_TRUE(store.isReadOnly());
    try {
        store.insert("Otdel", {"Naimenovanie_otdela"}, {Value::text("Краски")});
        FAIL() << "wrote into a read-only file";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().contains("read-only")) << e.what();
    }
}

TEST_P(StoreOn, MissingTableOrColumnIsNamed)
{
    const auto opened = open();
    Store& store = *opened;
    try {
        store.select("Nonexistent", {"a"});
        FAIL();
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().contains("Nonexistent")) << e.what();
    }
    try {
        store.select("Tovar", {"Kolichestvo", "Ves"});
        FAIL();
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().contains("Ves")) << e.what();
    }
    EXPECT_THROW(store.columns("Nonexistent"), DataError);
}

// Every column asked for is read in its place, the key too, also when one is asked for twice.
TEST_P(StoreOn, SelectReadsTheColumnsInTheOrderAskedFor)
{
    const auto opened = open();
    Store& store = *opened;
    store.insert("Otdel", {"Naimenovanie_otdela"}, {Value::text("Краски")});
    store.insert("Otdel", {"Naimenovanie_otdela"}, {Value()});
    for (const QStringList& columns : {QStringList{"Naimenovanie_otdela", "Nom_Otdel"},
                                       QStringList{"Nom_Otdel", "Naimenovanie_otdela", "Nom_Otdel"}}) {
        QStringList rows;
        for (Store::Cursor c = store.select("Otdel", columns); c.next();) {
            QStringList cells;
            for (int i = 0; i < columns.size(); ++i)
                cells << (c.isNull(i) ? "-" : c.text(i));
            rows << cells.join(' ');
        }
        const QStringList expected = columns.size() == 2 ? QStringList{"Краски 1", "- 2"}
                                                         : QStringList{"1 Краски 1", "2 - 2"};
        EXPECT_EQ(expected, rows) << columns.join(',').toStdString();
    }
    EXPECT_EQ(2, store.expectedRowCount("Otdel"));
}

// A table read row by row while the same store writes elsewhere: the reading goes on with every row.
TEST_P(StoreOn, ReadingGoesOnWhileTheStoreWrites)
{
    const auto opened = open();
    Store& store = *opened;
    store.execute("INSERT INTO \"Otdel\" (\"Naimenovanie_otdela\") SELECT 'Отдел ' || i FROM "
                  "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) SELECT i FROM n) AS n");
    Store::Cursor c = store.select("Otdel", {"Nom_Otdel", "Naimenovanie_otdela"});
    qint64 rows = 0;
    while (c.next()) {
        ++rows;
        EXPECT_EQ(QStringLiteral("Отдел %1").arg(c.integer(0)), c.text(1));
        if (rows == 10)
            store.insert("Tovar", {"Naimenovanie_tovara"}, {Value::text("Гвозди")});
    }
    EXPECT_EQ(3000, rows);
    EXPECT_EQ(1, store.rowCount("Tovar"));
}

// Snapshot readers see the store as it was when they were opened, not when each first reads: a row another program
// commits in between is in none of them.
TEST_P(StoreOn, SnapshotReadersSeeTheStoreAsItWasWhenTheyOpened)
{
    const auto main = open();
    const auto readers = main->openSnapshotReaders(2, Store::Options{});
    ASSERT_EQ(2u, readers.size());
    open()->insert("Otdel", {"Naimenovanie_otdela"}, {Value::text("Позже")});
    for (const auto& reader : readers)
        EXPECT_EQ(0, reader->rowCount("Otdel"));
    EXPECT_EQ(1, main->rowCount("Otdel"));
}

struct ServerFailure {
    const char* name;
    const char* source; // %1: the test server's socket folder and user
    const char* messagePart;
};

class StoreServerFailure : public ::testing::TestWithParam<ServerFailure> {};

// The data source never shows a password: none is taken from it, and the message does not repeat it.
TEST_P(StoreServerFailure, GivesAClearErrorNamingWhatFailed)
{
    TempDir dir;
    const QString working = emptyDataSource(Backend::Postgres, dir);
    const QString server = working.left(working.indexOf(" dbname="));
    static QStringList logged;
    logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });
    QLoggingCategory::setFilterRules(QStringLiteral("trovel.*=true"));
    QString source = QString::fromUtf8(GetParam().source);
    if (source.contains("%1"))
        source = source.arg(server);
    const std::string error = errorOf([&] { Store::open(source); });
    QLoggingCategory::setFilterRules({});
    qInstallMessageHandler(before);
    EXPECT_NE(std::string::npos, error.find(GetParam().messagePart)) << error;
    EXPECT_EQ(std::string::npos, error.find("s3cret")) << error;
    EXPECT_EQ(std::string::npos, error.find("s3")) << "not even a part of it: " << error;
    for (const QString& line : logged)
        EXPECT_FALSE(line.contains("s3")) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Server, StoreServerFailure,
    testing::Values(ServerFailure{"unreachable", "host=/nonexistent/trovel dbname=shop", "Cannot connect to the database 'shop'"},
                    ServerFailure{"missingDatabase", "%1 dbname=no_such_shop", "\"no_such_shop\" does not exist"},
                    ServerFailure{"passwordInTheSource", "%1 dbname=postgres password=s3cret", "~/.pgpass or PGPASSWORD"},
                    ServerFailure{"passwordInAUri", "postgresql://trovel:s3cret@localhost/shop", "~/.pgpass or PGPASSWORD"},
                    // Sources libpq cannot read: its reasons quote what it read, which may be the password.
                    ServerFailure{"badPercentInAUri", "postgresql://shop:50%off-s3cret@localhost/db", "cannot be read: invalid percent-encoded token"},
                    ServerFailure{"unclosedBracket", "postgresql://shop:s3cret@[::1/db", "cannot be read: end of string reached"},
                    ServerFailure{"unclosedQuote", "host=x password='s3cret", "cannot be read: unterminated quoted string"},
                    ServerFailure{"noEqualsSign", "host=x passwords3cret", "cannot be read: missing \"=\""},
                    // Not a server's data source at all, so a file's path: named with the password masked.
                    ServerFailure{"mistypedUri", "postgresql:/trovel:s3cret@localhost/shop",
                                  "Cannot open the database file 'postgresql:/trovel:***@localhost/shop'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateTimeScale, SplitsDaysAndTimeOfDay)
{
    struct Case {
        double days;
        QDate date;
        QTime time;
        double back; // the value the date and time give again
    };
    const Case cases[] = {
        {0.0, QDate(1899, 12, 30), QTime(0, 0), 0.0},
        {2.0, QDate(1900, 1, 1), QTime(0, 0), 2.0},
        {46371.5, QDate(2026, 12, 15), QTime(12, 0), 46371.5},
        {-1.25, QDate(1899, 12, 29), QTime(6, 0), -1.25},
        {0.999999999999, QDate(1899, 12, 31), QTime(0, 0), 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date, DateTime{c.days}.date()) << c.days;
        EXPECT_EQ(c.time, DateTime{c.days}.time()) << c.days;
        EXPECT_DOUBLE_EQ(c.back, DateTime::fromDateAndTime(c.date, c.time).days) << c.days;
    }
}

} // namespace
