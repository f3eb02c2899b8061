#include "Eventually.h"
#include "ShopFixture.h"
#include "SilentProxy.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>

// The server out of reach under a running terminal, and a terminal started while it is: the program's thread never
// waits on the network, a post fails at once and keeps its row, and everything works again once the server is back.
namespace {

const QString nameColumn = QStringLiteral("Naimenovanie_otdela");

class ServerOutage : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testServerCanStop())
            GTEST_SKIP() << "the server TROVEL_TEST_POSTGRES names is not this test's to stop or relay";
    }

    QStringList stored() const
    {
        return Store::open(source)->textRows(
            QStringLiteral("SELECT \"Naimenovanie_otdela\" FROM \"Otdel\" ORDER BY \"Nom_Otdel\""));
    }

    // The private cluster listens on a Unix socket in the folder its data source names.
    QString serverSocket() const
    {
        static const QRegularExpression host(QStringLiteral("host=(\\S+)"));
        return host.match(source).captured(1) + QStringLiteral("/.s.PGSQL.5432");
    }

    TempDir dir;
    QString source = testServerCanStop() ? freshShop(Backend::Postgres, dir) : QString();
    QStringList errors;
};

// How long the program's thread went without handling its events, the longest gap between the ticks of a timer.
class ThreadWatch {
public:
    ThreadWatch()
    {
        clock_.start();
        tick_.setInterval(20);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, clock_.elapsed() - last_);
            last_ = clock_.elapsed();
        });
        tick_.start();
    }
    qint64 longestGapMs() const { return longest_; }

private:
    QElapsedTimer clock_;
    QTimer tick_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

TEST_F(ServerOutage, ASilentServerIsToldThePostFailsAtOnceKeepingItsRowAndGoesThroughOnceItSpeaks)
{
    SilentProxy proxy(serverSocket());
    // Connecting may take 3 s: a wait for it on the program's thread would show in the watch.
    const QString viaProxy = source.section(QStringLiteral(" dbname="), 1, 1).prepend(
        QStringLiteral("host=127.0.0.1 port=%1 user=trovel connect_timeout=3 dbname=").arg(proxy.port()));
    TfmDM dm(viaProxy, [&](const QString& m) { errors << m; });
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    Connection& connection = *dm.ADOConnection1;
    Dataset& departments = *dm.AdoOtdel;
    QStringList told;
    QObject::connect(&connection, &Connection::serverReachableChanged,
                     [&](bool reachable) { told << (reachable ? "back" : "away"); });

    ThreadWatch watch;
    proxy.silence();
    ASSERT_TRUE(eventually([&] { return !connection.serverReachable(); }, 30000));

    const QString name = QStringLiteral("Пока связи нет");
    departments.append();
    departments.fieldByName(nameColumn).setAsString(name);
    QElapsedTimer posting;
    posting.start();
    const std::string error = errorOf([&] { departments.post(); });
    EXPECT_LT(posting.elapsed(), 2500) << "not the 3 s of connecting, nor the 9 s of waiting for an answer";
    EXPECT_NE(std::string::npos, error.find("AdoOtdel: The connection to the database '")) << error;
    EXPECT_NE(std::string::npos, error.find("cannot be reached now")) << error;
    EXPECT_EQ(Dataset::State::Insert, departments.state());
    EXPECT_EQ(name, departments.fieldByName(nameColumn).asString());
    EXPECT_LT(watch.longestGapMs(), 2500) << "the program's thread waited on the silent server";

    proxy.speak();
    ASSERT_TRUE(eventually([&] { return connection.serverReachable(); }, 30000));
    departments.post();
    EXPECT_EQ(QStringList{name}, stored());
    EXPECT_EQ(QStringList({"away", "back"}), told);
    EXPECT_LT(watch.longestGapMs(), 2500);
}

TEST_F(ServerOutage, ATerminalStartedWithoutTheServerOpensItsTablesOnceTheServerIsUp)
{
    Store::open(source)->insert(QStringLiteral("Otdel"), {nameColumn}, {Value::text(QStringLiteral("Бакалея"))});
    stopTestServer(QStringLiteral("fast"));
    TfmDM dm(source, [&](const QString& m) { errors << m; });
    ASSERT_EQ(1, errors.size()) << "told once: " << errors.join('\n').toStdString();
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("Нет связи с сервером"))) << errors.front().toStdString();
    EXPECT_FALSE(dm.ADOConnection1->serverReachable());
    EXPECT_FALSE(dm.AdoOtdel->active());

    startTestServer();
    ASSERT_TRUE(eventually([&] { return dm.AdoProd->active(); }, 30000));
    EXPECT_TRUE(dm.ADOConnection1->serverReachable());
    EXPECT_EQ(1, errors.size());
    EXPECT_EQ(QStringLiteral("Бакалея"), dm.AdoOtdel->fieldByName(nameColumn).asString());

    dm.AdoOtdel->append();
    dm.AdoOtdel->fieldByName(nameColumn).setAsString(QStringLiteral("Молочный"));
    dm.AdoOtdel->post();
    EXPECT_EQ(QStringList({"Бакалея", "Молочный"}), stored());
    // And it hears the others as any terminal does.
    Store::open(source)->insert(QStringLiteral("Otdel"), {nameColumn}, {Value::text(QStringLiteral("Овощи"))});
    EXPECT_TRUE(eventually([&] { return dm.AdoOtdel->recordCount() == 3; }));
}

} // namespace
