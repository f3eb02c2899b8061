/*
 * Starts the program over unusable or odd data sources and checks that it shows at most one error
 * box and still lets the warehouse log in. Each file case prepares a path in a fresh folder, and
 * only then is Program built over it, with ScriptedUi already in place to collect the messages.
 * The locked case leaves a connection open in heldLock, which the test itself closes once start-up
 * is over. The server test follows the same course with a connection string in place of a file.
 */
#include "Program.h"
#include "ProgramSettings.h"
#include "SchemaSql.h"
#include "ScriptedUi.h"
#include "UserInput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <utility>
#include <sqlite3.h>

// Files that are not what the program expects, one table of cases, and a server that does not answer: each gives its
// clear error (or none), the program goes on, and logging in as the warehouse still opens its workspace.
namespace {

// Uses a connection of its own and closes it before returning, so it holds no lock when the
// program opens the file. sqlite3_exec runs the semicolon-separated statements in order, so one
// call can both rename and create a table.
void run(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Opening with WriteOnly creates the file or cuts it to nothing, so empty bytes leave a file of
// zero length. QFile's destructor flushes and closes it on return.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// One row of the table: prepare gets a path at which nothing exists yet, and boxes is the exact
// number of messages expected from start-up, before the login.
struct HostileFile {
    const char* name;
    std::function<void(const QString& path)> prepare;
    const char* firstError; // a part of the first message; empty: no message at all
    size_t boxes;
    bool offersToMakeOne = false; // the first message says how a new database file is made at the path
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const HostileFile& c, std::ostream* out) { *out << c.name; }

// Another program holding the file locked for the whole start-up.
sqlite3* heldLock = nullptr;

const HostileFile cases[] = {
    {"missing", [](const QString&) {}, "Cannot open the database file", 1, true},
    {"directory", [](const QString& p) { QDir().mkpath(p); }, "' is a folder, not a database file", 1},
    {"empty", [](const QString& p) { writeFile(p, {}); }, "' holds none of the shop's tables: it is not a shop database", 1},
    {"notADatabase", [](const QString& p) { writeFile(p, QByteArray(8192, 'x')); }, "is not a database", 1},
    {"truncated",
     [](const QString& p) {
         createDatabase(p);
         // The recursive query counts from 1 to 3000, and that many rows spread the table over
         // many pages. Cutting the file in half then removes pages the database still refers to,
         // while its header stays readable.
         run(p, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                "INSERT INTO \"Tovar\" (\"Naimenovanie_tovara\") SELECT 'товар ' || i FROM n");
         QFile(p).resize(QFile(p).size() / 2);
     },
     "' is damaged", 1},
    {"missingTable", [](const QString& p) { createDatabase(p); run(p, "DROP TABLE \"Bonus\""); },
     "AdoBonus: no such table: Bonus", 1},
    {"missingColumn",
     [](const QString& p) { createDatabase(p); run(p, "ALTER TABLE \"Tovar\" DROP COLUMN \"Kolichestvo\""); },
     "AdoTovat: Field 'Kolichestvo' not found", 1},
    {"wrongKind",
     [](const QString& p) {
         createDatabase(p);
         // SQLite cannot change a column's declared type in place, so the old table is renamed
         // away and a new one takes its name. The new table has no rows: the declaration alone
         // must bring the error.
         run(p, "ALTER TABLE \"Otdel\" RENAME TO \"x\"; CREATE TABLE \"Otdel\" (\"Nom_Otdel\" INTEGER PRIMARY KEY "
                "AUTOINCREMENT, \"Naimenovanie_otdela\" REAL)");
     },
     "AdoOtdel: Column 'Naimenovanie_otdela' of table 'Otdel' is declared REAL, expected text", 1},
    {"hugeKeys",
     [](const QString& p) {
         createDatabase(p);
         // The largest 32-bit and 64-bit signed keys: a key read into a narrower integer would be
         // cut short here, yet start-up must stay silent.
         run(p, "INSERT INTO \"Tovar\" (\"ID_Tovar\", \"Naimenovanie_tovara\") VALUES (2147483647, 'a'), "
                "(9223372036854775807, 'b'); INSERT INTO \"Bonus\" (\"ID_Nachisl\") VALUES (9223372036854775807)");
     },
     "", 0},
    {"extremeLinks",
     [](const QString& p) {
         createDatabase(p);
         // Links at both ends of the signed 64-bit range, a zero and a NULL, none of which may
         // raise a box at start-up.
         run(p, "INSERT INTO \"Prodaza\" (\"Nom_Nakl_perem\", \"ID_Tovar\") VALUES (-9223372036854775808, "
                "9223372036854775807), (9223372036854775807, -9223372036854775808), (0, NULL);"
                "INSERT INTO \"Peremesh_tovar\" (\"ID_Nakl\", \"ID_Tovar\") VALUES (9223372036854775807, "
                "-9223372036854775808)");
     },
     "", 0},
    {"readOnly",
     [](const QString& p) {
         createDatabase(p);
         QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
     },
     "", 0},
    {"locked",
     [](const QString& p) {
         createDatabase(p);
         // In rollback-journal mode an exclusive transaction keeps readers out as well; in WAL
         // mode they could still read and the case would show no error.
         run(p, "PRAGMA journal_mode=DELETE");
         sqlite3_open(p.toUtf8().constData(), &heldLock);
         sqlite3_exec(heldLock, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
     },
     "is locked by another program", 1},
};

// Relies on defaultRolesOver, with which both callers build their Program, giving the warehouse
// the login and password 1.
void logInAsWarehouse(Program& program)
{
    program.fAvtoriz->show();
    typeInto(child(program.fAvtoriz.get(), "Edit1"), QStringLiteral("1"));
    typeInto(child(program.fAvtoriz.get(), "Edit2"), QStringLiteral("1"));
    click(program.fAvtoriz.get(), "Button1");
}

class HostileFiles : public ::testing::TestWithParam<HostileFile> {};

TEST_P(HostileFiles, GiveAClearErrorAndTheLoginStillOpensAWorkspace)
{
    const HostileFile& c = GetParam();
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("magazin.db"));
    c.prepare(path);
    ScriptedUi ui;
    Program program(defaultRolesOver(path));
    // Closing the connection ends its transaction and frees the file before the login. The
    // exchange leaves heldLock null, so the next case cannot close it twice; for cases that took
    // no lock, sqlite3_close(nullptr) does nothing.
    sqlite3_close(std::exchange(heldLock, nullptr));
    EXPECT_EQ(c.boxes, ui.messages.size()) << ui.texts();
    if (*c.firstError) {
        ASSERT_FALSE(ui.messages.empty());
        const QString& first = ui.messages.front().text;
        EXPECT_TRUE(first.contains(QString::fromUtf8(c.firstError))) << first.toStdString();
        // Compares two booleans, so the hint must be present for the missing file and absent in
        // the other cases that expect an error.
        EXPECT_EQ(c.offersToMakeOne, first.contains(QStringLiteral("\nA new database file is made with: trovel-db "
                                                                   "init '%1'")
                                                        .arg(path)))
            << first.toStdString();
    }

    logInAsWarehouse(program);
    EXPECT_TRUE(program.fKsklad->isVisible());
}

// The case name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, HostileFiles, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A server data source where nothing listens: one error box, not one more for each dataset, and the login still
// opens the warehouse workspace without another.
TEST(HostileServer, AnUnreachableServerGivesOneErrorAndTheLoginStillOpensAWorkspace)
{
    // libpq takes a host that begins with a slash as a folder of Unix sockets. An empty folder
    // therefore fails at once, with no network or name lookup.
    const QTemporaryDir nothingListens;
    ScriptedUi ui;
    Program program(defaultRolesOver(QStringLiteral("host=%1 dbname=magazin").arg(nothingListens.path())));
    ASSERT_EQ(1u, ui.messages.size()) << ui.texts();
    // Said first in the shop's language, with what failed below it for whoever sets the server up.
    EXPECT_TRUE(ui.messages.front().text.startsWith(
        QStringLiteral("Нет связи с сервером: таблицы откроются сами, как только сервер ответит.\nCannot connect to "
                       "the database 'magazin' on the server '%1': ")
            .arg(nothingListens.path())))
        << ui.texts();
    EXPECT_EQ(Ui::Icon::Error, ui.messages.front().icon);

    logInAsWarehouse(program);
    EXPECT_TRUE(program.fKsklad->isVisible());
    EXPECT_EQ("Нет связи с сервером", program.fKsklad->windowTitle().toStdString());
    // Counted again after the login, which must not add a second box.
    EXPECT_EQ(1u, ui.messages.size()) << ui.texts();
}

}
