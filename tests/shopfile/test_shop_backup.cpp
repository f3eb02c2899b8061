/*
 * Checks backing up a shop's database file, restoring it from a copy and turning down files that
 * are no copy. Each test builds a demo shop in its own scratch folder and compares files by their
 * rows, by their bytes or by the names left in the folder. A cancelled backup returns false, while
 * a failed backup or restore throws DataError. In both cases the tests look at what is left on
 * disk.
 */
#include "DataError.h"
#include "DemoShop.h"
#include "SchemaSql.h"
#include "ShopBackup.h"
#include "SqliteStore.h"
#include "TempDir.h"
#include "TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <vector>

namespace {
QString demoShop(const TempDir& dir)
{
    const QString path = dir.file(QStringLiteral("magazin.db"));
    createDatabase(path, fillDemoShop);
    return path;
}

// A file that cannot be opened gives the same empty bytes as an empty one, so a missing file has
// to be checked with QFileInfo::exists.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sorted by name, so the result can be compared with one fixed string, in which a leftover under
// an unexpected name shows up as well.
std::string filesIn(const TempDir& dir)
{
    return QDir(dir.file(QString())).entryList(QDir::Files, QDir::Name).join(QLatin1Char(' ')).toStdString();
}

// The store is a temporary, closed again at the end of the statement, so no connection of this
// helper stays on the file.
void addDepartment(const QString& shop, const char* name)
{
    SqliteStore(shop).insert(QStringLiteral("Otdel"), {QStringLiteral("Naimenovanie_otdela")},
                             {Value::text(QString::fromUtf8(name))});
}
}

TEST(ShopBackup, TheCopyHoldsEveryRowPassesTheCheckAndIsReportedPageByPage)
{
    const TempDir dir;
    const QString shop = demoShop(dir), copy = dir.file(QStringLiteral("copy.db"));
    SqliteStore other(shop); // the program on the file meanwhile
    std::vector<std::pair<int, int>> steps;
    // The callback gets the pages done and the page count; returning true lets the copy go on,
    // false cancels it.
    ASSERT_TRUE(ShopBackup::backup(shop, copy, [&steps](int done, int count) {
        steps.emplace_back(done, count);
        return true;
    }));
    // The copy has to be complete as a single file. The -shm and -wal names are SQLite's side
    // files in WAL mode and are expected for the shop alone. The folder is listed before everyRow
    // opens the copy, which might add such files.
    EXPECT_EQ(filesIn(dir), "copy.db magazin.db magazin.db-shm magazin.db-wal");
    EXPECT_EQ(everyRow(copy), everyRow(shop));
    // Two empty lists would be equal too, so this makes sure that there were rows to compare.
    EXPECT_GT(everyRow(copy).size(), 20);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().first, steps.back().second) << "the last step reports every page done";

    QProcess check;
    check.start(QStringLiteral(TROVEL_DB_TOOL), {QStringLiteral("check"), copy});
    check.waitForFinished(60000);
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
}

// However the copy ends short of done, the destination is as it was: no file where there was none, the old file
// where there was one, and nothing left beside it.
TEST(ShopBackup, ACancelledOrFailedCopyLeavesNoFileBehind)
{
    const TempDir dir;
    const QString shop = demoShop(dir), fresh = dir.file(QStringLiteral("fresh.db")),
                  older = dir.file(QStringLiteral("older.db"));
    QFile oldFile(older);
    ASSERT_TRUE(oldFile.open(QIODevice::WriteOnly));
    // Not a database on purpose: the bytes show at once whether the old file was touched.
    oldFile.write("an older copy");
    oldFile.close();
    const auto cancel = [](int, int) { return false; };
    EXPECT_FALSE(ShopBackup::backup(shop, fresh, cancel));
    EXPECT_FALSE(ShopBackup::backup(shop, older, cancel));
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_EQ(bytesOf(older), QByteArray("an older copy"));

    const QString nowhere = dir.file(QStringLiteral("no such folder/copy.db"));
    // Here the destination cannot be created; in the next call the source does not exist, and the
    // destination must not appear either.
    EXPECT_THROW(ShopBackup::backup(shop, nowhere), DataError);
    EXPECT_THROW(ShopBackup::backup(dir.file(QStringLiteral("missing.db")), fresh), DataError);
    // The exact list also rules out a partly written file under a temporary name.
    EXPECT_EQ(filesIn(dir), "magazin.db magazin.db-shm magazin.db-wal older.db");
}

TEST(ShopBackup, RestoringPutsTheCopysRowsInTheShopsFileAndKeepsTheReplacedOneBesideIt)
{
    const TempDir dir;
    const QString shop = demoShop(dir), copy = dir.file(QStringLiteral("copy.db"));
    ASSERT_TRUE(ShopBackup::backup(shop, copy));
    // Added after the backup, so that shop and copy differ. Otherwise the checks below would also
    // hold for a restore that did nothing.
    addDepartment(shop, "Отдел после копии");
    const QStringList before = everyRow(shop);
    ASSERT_NE(before, everyRow(copy));
    const QByteArray copyBytes = bytesOf(copy);

    // This connection stays open across the restore and is read again afterwards, so the rows have
    // to arrive in the very file it has open.
    SqliteStore other(shop, Store::Options{.readOnly = true}); // another program reading the file meanwhile
    const QString kept = ShopBackup::keptFileName(shop, QDateTime(QDate(2026, 12, 18), QTime(9, 5, 7)));
    // The kept file lies in the shop's folder, and the moment goes into its name with leading
    // zeros: 9:05:07 on 18 December 2026 gives 20261218-090507.
    EXPECT_EQ(kept, dir.file(QStringLiteral("magazin.before-restore-20261218-090507.db")));
    ShopBackup::restore(shop, copy, kept);

    EXPECT_EQ(everyRow(shop), everyRow(copy));
    EXPECT_EQ(everyRow(kept), before);
    EXPECT_EQ(bytesOf(copy), copyBytes) << "the copy itself is only read";
    EXPECT_EQ(other.rowCount(QStringLiteral("Otdel")), SqliteStore(copy).rowCount(QStringLiteral("Otdel")))
        << "a program on the file sees the restored rows";
    EXPECT_THROW(ShopBackup::restore(shop, copy, kept), DataError) << "an earlier kept file is never overwritten";
    EXPECT_EQ(everyRow(kept), before);
}

// A copy that passes the check but cannot be written into the shop's file (its pages of another size than the WAL
// file's) leaves the file as it was and keeps nothing.
TEST(ShopBackup, ARestoreThatFailsLeavesTheShopsFileAsItWas)
{
    const TempDir dir;
    const QString shop = demoShop(dir), copy = dir.file(QStringLiteral("small-pages.db"));
    createDatabase(copy, fillDemoShop);
    // The order of the statements matters: SQLite does not change the page size of a database in
    // WAL mode, so the journal mode is switched first, and the new size takes effect with VACUUM.
    SqliteStore(copy, Store::Options{.file = {.wal = false}})
        .execute(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA page_size=1024; VACUUM"));
    // Makes sure that the copy passes the check, so the exception below comes from the writing and
    // not from the check.
    ASSERT_EQ(ShopBackup::copyProblems(shop, copy), QStringList());
    addDepartment(shop, "Отдел до восстановления");
    const QStringList before = everyRow(shop);
    const QString kept = dir.file(QStringLiteral("kept.db"));
    EXPECT_THROW(ShopBackup::restore(shop, copy, kept), DataError);
    EXPECT_EQ(everyRow(shop), before);
    EXPECT_FALSE(QFileInfo::exists(kept));
}

namespace {
// The parameters are created before any test runs, when there is no scratch folder yet, so each
// case carries a function that makes its file from within the test.
struct BadCopy {
    const char* name;
    std::function<QString(const TempDir& dir, const QString& shop)> make;
    const char* problem; // the first line, or its start
};
void PrintTo(const BadCopy& c, std::ostream* out) { *out << c.name; }
}

class ShopBackupCopy : public testing::TestWithParam<BadCopy> {};

// A file that is not a copy of a shop is named with its problems; the shop's own file is not taken for a copy.
TEST_P(ShopBackupCopy, ThatCannotBeRestoredIsNamedWithItsProblems)
{
    const TempDir dir;
    const QString shop = demoShop(dir);
    const QString copy = GetParam().make(dir, shop);
    const QStringList problems = ShopBackup::copyProblems(shop, copy);
    // Has to stop the test, since problems[0] is read next.
    ASSERT_FALSE(problems.isEmpty());
    // Comparing the start is enough for "missing table", where the rest of the line is left open.
    EXPECT_TRUE(problems[0].startsWith(QString::fromUtf8(GetParam().problem))) << problems.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Copies, ShopBackupCopy,
    testing::Values(
        BadCopy{"text",
                [](const TempDir& dir, const QString&) {
                    const QString path = dir.file(QStringLiteral("notes.db"));
                    // The local QFile closes when the function returns, so the text is on disk
                    // before the check reads it.
                    QFile file(path);
                    file.open(QIODevice::WriteOnly);
                    file.write("not a database at all, just some text long enough to fill a header........");
                    return path;
                },
                "Это не файл базы данных SQLite."},
        BadCopy{"otherDatabase",
                [](const TempDir& dir, const QString&) {
                    const QString path = dir.file(QStringLiteral("other.db"));
                    // A real SQLite database that even has a table named Otdel, so the file type
                    // alone cannot give it away; the check has to miss the shop's other tables.
                    SqliteStore(path, Store::Options{.file = {.create = true}})
                        .execute(QStringLiteral("CREATE TABLE Otdel (x INTEGER)"));
                    return path;
                },
                "missing table"},
        BadCopy{"missing", [](const TempDir& dir, const QString&) { return dir.file(QStringLiteral("none.db")); },
                "Файла нет."},
        BadCopy{"aFolder", [](const TempDir& dir, const QString&) { return dir.file(QString()); }, "Файла нет."},
        BadCopy{"theShopItself", [](const TempDir&, const QString& shop) { return shop; },
                "Выбран файл самого магазина, а не копия."}),
    [](const auto& info) { return std::string(info.param.name); });

// The other side of the cases above: a check that found problems in everything would fail here.
TEST(ShopBackupCopy, MadeByTheBackupCanBeRestored)
{
    const TempDir dir;
    const QString shop = demoShop(dir), copy = dir.file(QStringLiteral("copy.db"));
    ASSERT_TRUE(ShopBackup::backup(shop, copy));
    EXPECT_EQ(ShopBackup::copyProblems(shop, copy), QStringList());
}
