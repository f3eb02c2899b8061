#include "ShopFixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <set>

// A child posts through the data layer and prints each key once its post has returned; it is killed with SIGKILL at
// random moments. Every key it printed is in the file afterwards, and the file passes SQLite's integrity check.
// TROVEL_CRASH_KILLS=N kills N times per journal mode (30 by default).
namespace {

int killCount()
{
    const int asked = qEnvironmentVariableIntValue("TROVEL_CRASH_KILLS");
    return asked > 0 ? asked : 30;
}

std::set<qint64> storedKeys(const QString& path, std::string& integrity)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::set<qint64> keys;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT \"ID_Prodaza\" FROM \"Prodaza\"", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        keys.insert(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    integrity = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "no answer";
    sqlite3_finalize(s);
    sqlite3_close(db);
    return keys;
}

class CrashSafety : public ::testing::TestWithParam<const char*> {};

TEST_P(CrashSafety, EveryAcknowledgedRowSurvivesSigkill)
{
    const QString mode = QString::fromLatin1(GetParam());
    ShopFixture shop;
    shop.store->execute(mode == "wal" ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
    shop.store.reset();
    QRandomGenerator random(mode == "wal" ? 50 : 51);
    std::set<qint64> acknowledged;
    int lost = 0;
    for (int kill = 0; kill < killCount(); ++kill) {
        QProcess child;
        child.start(QStringLiteral(CRASH_POSTER), {shop.path, mode});
        ASSERT_TRUE(child.waitForStarted());
        // Every other kill waits for the first post and lands among the posts; the others land anywhere, start-up
        // included.
        if (kill % 2 == 0)
            child.waitForReadyRead(10000);
        QThread::msleep(random.bounded(kill % 2 == 0 ? 0 : 5, kill % 2 == 0 ? 80 : 300));
        // A child that has ended has no pid: kill(0) would kill this whole process group.
        const pid_t pid = pid_t(child.processId());
        ASSERT_TRUE(pid > 0 && child.state() == QProcess::Running)
            << "the child ended by itself before kill " << kill << ": " << child.readAllStandardError().constData();
        ::kill(pid, SIGKILL);
        child.waitForFinished();
        ASSERT_EQ(QProcess::CrashExit, child.exitStatus())
            << "the child ended by itself before kill " << kill << " with code " << child.exitCode();
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) // the last piece has no newline: never acknowledged
            acknowledged.insert(lines[i].toLongLong());
        std::string integrity;
        const std::set<qint64> stored = storedKeys(shop.path, integrity);
        ASSERT_EQ("ok", integrity) << "after kill " << kill;
        for (qint64 key : acknowledged)
            lost += stored.count(key) ? 0 : 1;
        ASSERT_EQ(0, lost) << "after kill " << kill;
    }
    EXPECT_GT(acknowledged.size(), size_t(killCount())) << "the child should post many rows between kills";
    std::printf("%s journal: %d kills, %zu acknowledged rows, %d lost\n", GetParam(), killCount(), acknowledged.size(),
                lost);
}

INSTANTIATE_TEST_SUITE_P(Journals, CrashSafety, ::testing::Values("wal", "rollback"),
                         [](const auto& info) { return std::string(info.param); });

}
