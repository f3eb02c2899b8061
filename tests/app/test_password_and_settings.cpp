#include "HashCommand.h"
#include "PasswordHash.h"
#include "Settings.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sstream>

TEST(PasswordHash, MatchesOnlyTheSamePasswordAndRejectsMalformedHashes)
{
    const QByteArray hash = PasswordHash::make(QStringLiteral("Ключ"));
    ASSERT_TRUE(hash.startsWith("$argon2id$"));
    EXPECT_FALSE(hash.contains("Ключ"));
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("Ключ"), hash));
    EXPECT_FALSE(PasswordHash::matches(QStringLiteral("ключ"), hash));
    EXPECT_FALSE(PasswordHash::matches(QStringLiteral("Ключ "), hash));
    EXPECT_FALSE(PasswordHash::matches(QStringLiteral("Ключ"), QByteArray()));
    EXPECT_FALSE(PasswordHash::matches(QStringLiteral("Ключ"), "Ключ"));
    EXPECT_NE(PasswordHash::make(QStringLiteral("Ключ")), hash) << "each hash has its own salt";
}

TEST(HashPasswordCommand, PrintsAHashOfTheLineReadAndNeverThePassword)
{
    std::istringstream in("s3cret пароль\r\n");
    std::ostringstream out, err;
    ASSERT_EQ(hashPasswordCommand(in, out, err), 0);
    std::string line = out.str();
    ASSERT_EQ(line.back(), '\n');
    line.pop_back();
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("s3cret пароль"), QByteArray::fromStdString(line)));
    EXPECT_EQ(out.str().find("s3cret"), std::string::npos);
    EXPECT_TRUE(err.str().empty());
}

TEST(HashPasswordCommand, FailsOnEmptyInput)
{
    std::istringstream in("");
    std::ostringstream out, err;
    EXPECT_EQ(hashPasswordCommand(in, out, err), 1);
    EXPECT_TRUE(out.str().empty());
    EXPECT_FALSE(err.str().empty());
}

namespace {
// Sets or unsets the settings' variables for one test and restores them afterwards.
class Environment {
public:
    Environment(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const char* name : names) {
            saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
        for (const auto& [name, value] : values)
            qputenv(name, value);
    }
    ~Environment()
    {
        for (const auto& s : saved_)
            s.wasSet ? (void)qputenv(s.name, s.value) : (void)qunsetenv(s.name);
    }

private:
    static constexpr const char* names[] = {"XDG_DATA_HOME", "TROVEL_DATABASE", "TROVEL_WAREHOUSE_LOGIN",
                                           "TROVEL_WAREHOUSE_PASSWORD_HASH", "TROVEL_SALES_LOGIN",
                                           "TROVEL_SALES_PASSWORD_HASH", "TROVEL_SIGNATORY_RESPONSIBLE",
                                           "TROVEL_SIGNATORY_STOREKEEPER", "TROVEL_SIGNATORY_DIRECTOR"};
    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> saved_;
};
}

TEST(Settings, DefaultsAreTheXdgDataFileAndLogins1And2WithHashesOf1And2)
{
    const Environment environment({});
    const Settings settings = Settings::fromEnvironment();
    EXPECT_EQ(settings.databasePath, QDir::homePath() + QStringLiteral("/.local/share/trovel/magazin.db"));
    EXPECT_EQ(settings.roles.warehouse.login, QStringLiteral("1"));
    EXPECT_EQ(settings.roles.sales.login, QStringLiteral("2"));
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("1"), settings.roles.warehouse.passwordHash));
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("2"), settings.roles.sales.passwordHash));
    EXPECT_FALSE(PasswordHash::matches(QStringLiteral("2"), settings.roles.warehouse.passwordHash));
}

TEST(Settings, EveryVariableOverridesItsDefault)
{
    const Environment environment({{"TROVEL_DATABASE", "/srv/shop/magazin.db"},
                                   {"TROVEL_WAREHOUSE_LOGIN", "Склад"},
                                   {"TROVEL_WAREHOUSE_PASSWORD_HASH", "$argon2id$w"},
                                   {"TROVEL_SALES_LOGIN", "Зал"},
                                   {"TROVEL_SALES_PASSWORD_HASH", "$argon2id$s"}});
    const Settings settings = Settings::fromEnvironment();
    EXPECT_EQ(settings.databasePath, QStringLiteral("/srv/shop/magazin.db"));
    EXPECT_EQ(settings.roles.warehouse.login, QStringLiteral("Склад"));
    EXPECT_EQ(settings.roles.warehouse.passwordHash, QByteArray("$argon2id$w"));
    EXPECT_EQ(settings.roles.sales.login, QStringLiteral("Зал"));
    EXPECT_EQ(settings.roles.sales.passwordHash, QByteArray("$argon2id$s"));
}

TEST(Settings, TheDatabaseFollowsAnAbsoluteXdgDataHomeAndIgnoresARelativeOne)
{
    {
        const Environment environment({{"XDG_DATA_HOME", "/data/home"}});
        EXPECT_EQ(Settings::fromEnvironment().databasePath, QStringLiteral("/data/home/trovel/magazin.db"));
    }
    {
        const Environment environment({{"XDG_DATA_HOME", "relative/dir"}});
        EXPECT_EQ(Settings::fromEnvironment().databasePath,
                  QDir::homePath() + QStringLiteral("/.local/share/trovel/magazin.db"));
    }
}

// A signatory variable that is set wins over the default, even when it is empty.
TEST(Settings, SignatoriesAreTakenFromTheEnvironment)
{
    const Environment environment({{"TROVEL_SIGNATORY_DIRECTOR", "Смирнов С.С."}, {"TROVEL_SIGNATORY_STOREKEEPER", ""}});
    const reports::Signatories names = Settings::fromEnvironment().signatories;
    EXPECT_EQ(names.director, QStringLiteral("Смирнов С.С."));
    EXPECT_EQ(names.storekeeper, QString());
    EXPECT_EQ(names.responsible, reports::Signatories{}.responsible);
    EXPECT_EQ(signatoriesFromEnvironment().director, names.director);
}
