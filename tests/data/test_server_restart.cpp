#include "Eventually.h"
#include "ShopFixture.h"

#include <gtest/gtest.h>

// The server stopped under a running connection: every post the data layer acknowledged is there afterwards, a post
// meeting the stopped server fails and keeps its row, and the same connection works again once the server is back.
namespace {

const QString nameColumn = QStringLiteral("Naimenovanie_otdela");

class ServerStops : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testServerCanStop())
            GTEST_SKIP() << "the server TROVEL_TEST_POSTGRES names is not this test's to stop";
        departments.setActive(true);
    }

    void post(const QString& name)
    {
        departments.append();
        departments.fieldByName(nameColumn).setAsString(name);
        departments.post();
    }

    // What the server holds, read through a connection of its own.
    QStringList stored() const
    {
        const auto store = Store::open(source);
        Store::Cursor rows = store->select(QStringLiteral("Otdel"), {nameColumn});
        QStringList names;
        while (rows.next())
            names << rows.text(0);
        return names;
    }

    TempDir dir;
    QString source = testServerCanStop() ? freshShop(Backend::Postgres, dir) : QString();
    Connection connection{source};
    Dataset departments{QStringLiteral("AdoOtdel"), connection, QStringLiteral("Otdel")};
};

class ServerRestart : public ServerStops, public ::testing::WithParamInterface<const char*> {};

TEST_P(ServerRestart, KeepsEveryAcknowledgedPostAndPostsAgainThroughTheSameConnection)
{
    int readAnew = 0;
    QObject::connect(&connection.table("Otdel"), &SharedTable::reloaded, [&] { ++readAnew; });
    QStringList acknowledged;
    for (int i = 1; i <= 20; ++i) {
        acknowledged << QStringLiteral("Отдел %1").arg(i);
        post(acknowledged.last());
    }
    stopTestServer(QString::fromLatin1(GetParam()));
    startTestServer();
    acknowledged << QStringLiteral("После перезапуска");
    post(acknowledged.last());
    EXPECT_EQ(acknowledged, stored());

    // Listening again too: once everything was read anew, another program's row shows without asking, told by the
    // feed and not by another reading anew.
    ASSERT_TRUE(eventually([&] { return readAnew == 1; }, 15000)) << "read anew once the feed is back";
    Store::open(source)->insert(QStringLiteral("Otdel"), {nameColumn}, {Value::text(QStringLiteral("С другой кассы"))});
    EXPECT_TRUE(eventually([&] { return departments.recordCount() == 22; })) << departments.recordCount();
    EXPECT_EQ(1, readAnew);
}

INSTANTIATE_TEST_SUITE_P(Modes, ServerRestart, testing::Values("immediate", "fast"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(ServerStops, APostWhileTheServerIsDownFailsKeepsItsRowAndGoesThroughOnceItIsBack)
{
    const QString name = QStringLiteral("Пока сервер стоит");
    stopTestServer(QStringLiteral("fast"));
    departments.append();
    departments.fieldByName(nameColumn).setAsString(name);
    const std::string error = errorOf([&] { departments.post(); });
    EXPECT_NE(std::string::npos, error.find("AdoOtdel: The connection to the database '")) << error;
    EXPECT_NE(std::string::npos, error.find("is lost and cannot be made again")) << error;
    EXPECT_EQ(Dataset::State::Insert, departments.state());
    EXPECT_EQ(name, departments.fieldByName(nameColumn).asString());
    startTestServer();
    departments.post();
    EXPECT_EQ(QStringList{name}, stored());
}

} // namespace
