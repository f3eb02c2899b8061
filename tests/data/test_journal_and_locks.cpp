#include "ShopFixture.h"
#include "SqliteStore.h"

#include <QFile>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <sqlite3.h>

namespace {

// The journal mode the file itself records, read by another program.
std::string fileJournalMode(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
    std::string mode = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "?";
    sqlite3_finalize(s);
    sqlite3_close(db);
    return mode;
}

void setFileJournalMode(const QString& path, const char* mode)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, (std::string("PRAGMA journal_mode=") + mode).c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Another program holding the file: a connection of its own with an open transaction.
class OtherProgram {
public:
    OtherProgram(const QString& path, const char* begin)
    {
        sqlite3_open(path.toUtf8().constData(), &db_);
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(db_, begin, nullptr, nullptr, nullptr)) << sqlite3_errmsg(db_);
    }
    ~OtherProgram()
    {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

// Counts the busy waits the store begins.
class CountedWaits {
public:
    CountedWaits() { Store::setBusyWaitNotice([this] { ++count; }); }
    ~CountedWaits() { Store::setBusyWaitNotice({}); }
    int count = 0;
};

TEST(Journal, TheSchemaToolMakesWalFilesAndTheStoreSwitchesOlderFilesToWal)
{
    ShopFixture shop;
    EXPECT_EQ("wal", fileJournalMode(shop.path)) << "trovel-db init";
    EXPECT_EQ("wal", SqliteStore(shop.path, Store::Options{.file = {.wal = false}}).journalMode().toStdString());

    shop.store.reset();
    setFileJournalMode(shop.path, "DELETE");
    ASSERT_EQ("delete", fileJournalMode(shop.path));
    EXPECT_EQ("delete", SqliteStore(shop.path, Store::Options{.file = {.wal = false}}).journalMode().toStdString());
    EXPECT_EQ("wal", SqliteStore(shop.path).journalMode().toStdString());
    EXPECT_EQ("wal", fileJournalMode(shop.path));
}

// Another program holds the file while the data module opens it: at most one busy wait, whatever the lock.
struct LockAtStartUp {
    const char* name;
    const char* journal;   // the file's journal mode
    const char* lock;      // what the other program began
    int waits;
    int errors;            // all of them naming the lock
    const char* modeAfter; // the file's journal mode once the other program lets go
};
void PrintTo(const LockAtStartUp& c, std::ostream* out) { *out << c.name; }

class LockedAtStartUp : public ::testing::TestWithParam<LockAtStartUp>, public ShopFixture {};

TEST_P(LockedAtStartUp, CostsAtMostOneBusyWait)
{
    const LockAtStartUp& c = GetParam();
    add("Otdel", {"Naimenovanie_otdela"}, {T("Краски")});
    store.reset();
    setFileJournalMode(path, c.journal);
    auto other = std::make_unique<OtherProgram>(path, c.lock);
    CountedWaits waits;
    TfmDM& dm = open();
    // The store opens on a thread of its own and tells its wait to the program's thread, queued.
    QCoreApplication::processEvents();
    other.reset();
    EXPECT_EQ(c.waits, waits.count);
    EXPECT_EQ(c.errors, errors.size()) << errors.join('\n').toStdString();
    for (const QString& e : errors)
        EXPECT_TRUE(e.contains("is locked by another program")) << e.toStdString();
    EXPECT_EQ(c.errors == 0, dm.AdoOtdel->active());
    EXPECT_EQ(c.errors == 0 ? 1 : 0, dm.AdoOtdel->recordCount());
    EXPECT_EQ(c.modeAfter, fileJournalMode(path));
}

INSTANTIATE_TEST_SUITE_P(
    Locks, LockedAtStartUp,
    ::testing::Values(
        LockAtStartUp{"writerOnWalFile", "WAL", "BEGIN EXCLUSIVE", 0, 0, "wal"},
        // The switch to WAL gives up at once (waiting for the writer could only deadlock): the file is read in its
        // old journal and switched at a later opening.
        LockAtStartUp{"writerOnRollbackFile", "DELETE", "BEGIN IMMEDIATE", 0, 0, "delete"},
        // Nothing can be read: the connection reports the lock once, after one wait, and the datasets stay closed.
        LockAtStartUp{"exclusiveOnRollbackFile", "DELETE", "BEGIN EXCLUSIVE", 1, 1, "delete"}),
    [](const auto& info) { return std::string(info.param.name); });

// A reader in another program does not hold up a post, nor a writer a read.
TEST(Journal, AReaderInAnotherProgramDoesNotHoldUpAPost)
{
    ShopFixture shop;
    shop.add("Otdel", {"Naimenovanie_otdela"}, {T("Краски")});
    TfmDM& dm = shop.open();
    CountedWaits waits;
    {
        OtherProgram reader(shop.path, "BEGIN; SELECT count(*) FROM \"Otdel\"");
        dm.AdoOtdel->insert();
        dm.AdoOtdel->fieldByName("Naimenovanie_otdela").setAsString("Обои");
        dm.AdoOtdel->post();
    }
    EXPECT_EQ(0, waits.count);
    Store::Cursor c = shop.store->select("Otdel", {"Naimenovanie_otdela"});
    QStringList names;
    while (c.next())
        names << c.text(0);
    EXPECT_EQ("Краски,Обои", names.join(',').toStdString());
}

}
