/*
 * Checks how passwords are hashed and compared, and how Settings::load merges environment
 * variables, the user's settings file and built-in defaults. Loading takes a hash as it finds it;
 * passwordSettingsProblem judges afterwards whether it can be used, so several tests load a
 * malformed hash on purpose. The variables belong to the whole process, so each test that loads
 * settings first builds an Environment, which clears them, points the settings file at a temporary
 * folder and puts everything back at the end.
 */
#include "HashCommand.h"
#include "PasswordCheckAhead.h"
#include "PasswordHash.h"
#include "PasswordSettings.h"
#include "Settings.h"
#include "UserSettings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include <sys/stat.h>

TEST(PasswordHash, MatchesOnlyTheSamePasswordAndRejectsMalformedHashes)
{
    const QByteArray hash = PasswordHash::make(QStringLiteral("Ключ"));
    ASSERT_TRUE(hash.startsWith("$argon2id$"));
    EXPECT_FALSE(hash.contains("Ключ"));
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("Ключ"), hash));
    EXPECT_FALSE(PasswordHash::matches(QStringLiteral("ключ"), hash));
    EXPECT_FALSE(PasswordHash::matches(QStringLiteral("Ключ "), hash));
    // An empty hash matches no password, which is what lets a blank setting close a role's login.
    EXPECT_FALSE(PasswordHash::matches(QStringLiteral("Ключ"), QByteArray()));
    // Clear text stored in place of a hash does not match even itself, so there is no fallback to
    // plain comparison.
    EXPECT_FALSE(PasswordHash::matches(QStringLiteral("Ключ"), "Ключ"));
    EXPECT_NE(PasswordHash::make(QStringLiteral("Ключ")), hash) << "each hash has its own salt";
}

// A password checked ahead gives the answer of its own pair only: another password, another hash, or the pair after
// forget() is worked out again, and a pair asked for while another is under way is answered too.
TEST(PasswordCheckAhead, AnswersEachPairAsPasswordHashDoesWhetherCheckedAheadOrNot)
{
    const QByteArray hash = PasswordHash::make(QStringLiteral("Ключ"));
    const QByteArray otherHash = PasswordHash::make(QStringLiteral("Касса"));
    PasswordCheckAhead check;
    // Polls every 5 ms for up to 30 s and returns the last state, so a check that never finishes
    // fails the ASSERT instead of hanging the run.
    const auto waitForAnswer = [&](const QString& password, const QByteArray& h) {
        QDeadlineTimer deadline(30000);
        while (!check.answered(password, h) && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return check.answered(password, h);
    };

    check.checkSoon(QStringLiteral("Ключ"), hash);
    ASSERT_TRUE(waitForAnswer(QStringLiteral("Ключ"), hash));
    EXPECT_TRUE(check.matches(QStringLiteral("Ключ"), hash));
    // Only the first pair was checked ahead. These three differ from it in the password, the hash
    // or both, so reusing the ready answer for a partly equal pair would fail here.
    EXPECT_FALSE(check.matches(QStringLiteral("Ключ "), hash));
    EXPECT_FALSE(check.matches(QStringLiteral("Ключ"), otherHash));
    EXPECT_TRUE(check.matches(QStringLiteral("Касса"), otherHash));

    check.checkSoon(QStringLiteral("ключ"), hash);
    ASSERT_TRUE(waitForAnswer(QStringLiteral("ключ"), hash));
    // A pair counts as answered once its verdict is known, even when the verdict is that the
    // password is wrong.
    EXPECT_FALSE(check.matches(QStringLiteral("ключ"), hash));
    EXPECT_TRUE(check.matches(QStringLiteral("Ключ"), hash));

    check.forget();
    // After forget() the verdict is gone although the same pair was answered a moment ago; nothing
    // has asked for it again.
    EXPECT_FALSE(check.answered(QStringLiteral("ключ"), hash));

    // Asked for one after another faster than they are checked: whichever is asked for last is answered right,
    // waited for or worked out at once.
    for (const char* typed : {"К", "Кл", "Клю", "Ключ"})
        check.checkSoon(QString::fromUtf8(typed), hash);
    // There is no wait before this call, so a check of an earlier prefix may still be running.
    // matches() must give the verdict of its own pair, not that of whichever check ends first.
    EXPECT_TRUE(check.matches(QStringLiteral("Ключ"), hash));
    EXPECT_FALSE(check.matches(QStringLiteral("Клю"), hash));
}

// The input ends in a carriage return and a line feed, and the hash must match the password
// without either, while the space inside it stays. The newline that ends the output is taken off
// before the line is used as a hash.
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

// With nothing to hash the command returns 1 and writes only to the error stream, so output
// redirected to a file holds nothing that could be taken for a hash.
TEST(HashPasswordCommand, FailsOnEmptyInput)
{
    std::istringstream in("");
    std::ostringstream out, err;
    EXPECT_EQ(hashPasswordCommand(in, out, err), 1);
    EXPECT_TRUE(out.str().empty());
    EXPECT_FALSE(err.str().empty());
}

namespace {
// Sets or unsets the settings' variables for one test and restores them afterwards; the user's settings file is a
// new one of the test's own, empty at first.
class Environment {
public:
    // The order matters: every listed variable is saved and cleared, then the temporary settings
    // folder is set, and the caller's values come last, so they can override even XDG_CONFIG_HOME.
    Environment(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const char* name : names) {
            // qgetenv gives an empty array both for an unset variable and for one set to nothing,
            // so wasSet is kept beside the value. Both must be read before the variable is
            // cleared.
            saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
        qputenv("XDG_CONFIG_HOME", configHome_.path().toLocal8Bit());
        for (const auto& [name, value] : values)
            qputenv(name, value);
    }
    // Members are destroyed after this body, so XDG_CONFIG_HOME has its old value back before the
    // temporary folder is deleted.
    ~Environment()
    {
        for (const auto& s : saved_)
            s.wasSet ? (void)qputenv(s.name, s.value) : (void)qunsetenv(s.name);
    }

private:
    // Only these names are cleared and restored. A variable that a test sets, through the
    // constructor or with qputenv, must be listed here, or it leaks into the tests that run later
    // in the same process.
    static constexpr const char* names[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "TROVEL_DATABASE",
                                           "TROVEL_WAREHOUSE_LOGIN", "TROVEL_WAREHOUSE_PASSWORD_HASH",
                                           "TROVEL_SALES_LOGIN", "TROVEL_SALES_PASSWORD_HASH",
                                           "TROVEL_SIGNATORY_RESPONSIBLE", "TROVEL_SIGNATORY_STOREKEEPER",
                                           "TROVEL_SIGNATORY_DIRECTOR"};
    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> saved_;
    QTemporaryDir configHome_;
};
}

TEST(Settings, DefaultsAreTheXdgDataFileAndLogins1And2WithHashesOf1And2)
{
    const Environment environment({});
    const Settings settings = Settings::load();
    EXPECT_EQ(settings.databasePath, QDir::homePath() + QStringLiteral("/.local/share/trovel/magazin.db"));
    EXPECT_EQ(settings.roles.warehouse.login, QStringLiteral("1"));
    EXPECT_EQ(settings.roles.sales.login, QStringLiteral("2"));
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("1"), settings.roles.warehouse.passwordHash));
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("2"), settings.roles.sales.passwordHash));
    // Guards against the two roles' default hashes being swapped or shared.
    EXPECT_FALSE(PasswordHash::matches(QStringLiteral("2"), settings.roles.warehouse.passwordHash));
}

TEST(Settings, EveryVariableOverridesItsDefault)
{
    // The two hashes are far too short to be real: load() must hand them over unchanged, without
    // checking them.
    const Environment environment({{"TROVEL_DATABASE", "/srv/shop/magazin.db"},
                                   {"TROVEL_WAREHOUSE_LOGIN", "Склад"},
                                   {"TROVEL_WAREHOUSE_PASSWORD_HASH", "$argon2id$w"},
                                   {"TROVEL_SALES_LOGIN", "Зал"},
                                   {"TROVEL_SALES_PASSWORD_HASH", "$argon2id$s"}});
    const Settings settings = Settings::load();
    EXPECT_EQ(settings.databasePath, QStringLiteral("/srv/shop/magazin.db"));
    EXPECT_EQ(settings.roles.warehouse.login, QStringLiteral("Склад"));
    EXPECT_EQ(settings.roles.warehouse.passwordHash, QByteArray("$argon2id$w"));
    EXPECT_EQ(settings.roles.sales.login, QStringLiteral("Зал"));
    EXPECT_EQ(settings.roles.sales.passwordHash, QByteArray("$argon2id$s"));
}

TEST(Settings, TheDatabaseFollowsAnAbsoluteXdgDataHomeAndIgnoresARelativeOne)
{
    {
        // Each Environment lives in a block of its own, so the first is undone before the second
        // saves and clears the variables.
        const Environment environment({{"XDG_DATA_HOME", "/data/home"}});
        EXPECT_EQ(Settings::load().databasePath, QStringLiteral("/data/home/trovel/magazin.db"));
    }
    {
        const Environment environment({{"XDG_DATA_HOME", "relative/dir"}});
        // A relative XDG_DATA_HOME is treated as if it were unset, so the path does not depend on
        // the folder the program was started from.
        EXPECT_EQ(Settings::load().databasePath,
                  QDir::homePath() + QStringLiteral("/.local/share/trovel/magazin.db"));
    }
}

// A signatory variable that is set wins over the default, even when it is empty.
TEST(Settings, SignatoriesAreTakenFromTheEnvironment)
{
    const Environment environment({{"TROVEL_SIGNATORY_DIRECTOR", "Смирнов С.С."}, {"TROVEL_SIGNATORY_STOREKEEPER", ""}});
    const Signatories names = Settings::load().signatories;
    EXPECT_EQ(names.director, QStringLiteral("Смирнов С.С."));
    // Set to nothing, the storekeeper's name comes out empty, while the responsible person's
    // variable is unset and keeps the default.
    EXPECT_EQ(names.storekeeper, QString());
    EXPECT_EQ(names.responsible, Signatories{}.responsible);
    EXPECT_EQ(signatoriesFromEnvironment().director, names.director);
}

namespace {
// Keeps only the nine permission bits. A path that cannot be examined gives 0, which equals
// neither 0700 nor 0600, so a missing file fails the comparison.
unsigned modeOf(const QString& path)
{
    struct stat status{};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// One combination of sources. Each source has a hash made from a different password, so the
// password that matches shows which source won.
struct Precedence {
    const char* name;
    bool inEnvironment;
    bool inFile;
    const char* password; // the one the warehouse's hash is made from
};
void PrintTo(const Precedence& c, std::ostream* out) { *out << c.name; }
}

class SettingsPrecedence : public testing::TestWithParam<Precedence> {};

// The environment wins over the user's settings file, the file over the built-in defaults: for the database and
// for a password hash alike.
TEST_P(SettingsPrecedence, EnvironmentThenSettingsFileThenDefault)
{
    const Precedence& c = GetParam();
    const QByteArray environmentHash = PasswordHash::make(QStringLiteral("из окружения"));
    // Must exist before UserSettings writes below, or the settings file of the person running the
    // tests would be changed. The variables set later with qputenv are on its list and so are
    // restored too.
    const Environment environment({});
    if (c.inEnvironment) {
        qputenv("TROVEL_DATABASE", "/env/magazin.db");
        qputenv("TROVEL_WAREHOUSE_PASSWORD_HASH", environmentHash);
    }
    if (c.inFile) {
        // The setters return an empty string on success, so a failure stops the case here and its
        // text appears in the output.
        ASSERT_EQ(UserSettings::setDatabasePath(QStringLiteral("/file/magazin.db")), QString());
        ASSERT_EQ(UserSettings::setPasswordHash(UserSettings::Role::Warehouse, PasswordHash::make("из файла")),
                  QString());
    }
    const Settings settings = Settings::load();
    const QString defaultPath = QDir::homePath() + QStringLiteral("/.local/share/trovel/magazin.db");
    EXPECT_EQ(settings.databasePath, c.inEnvironment ? QStringLiteral("/env/magazin.db")
                                     : c.inFile      ? QStringLiteral("/file/magazin.db")
                                                     : defaultPath);
    EXPECT_TRUE(PasswordHash::matches(QString::fromUtf8(c.password), settings.roles.warehouse.passwordHash));
    // hashOrigin is filled only when the hash comes from the settings file. For settingsFile the
    // right side is !true || false, so an origin is expected; for environmentOverFile it is !true
    // || true, so it must be empty although the file holds a hash too.
    EXPECT_EQ(settings.roles.warehouse.hashOrigin.isEmpty(), !c.inFile || c.inEnvironment);
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("2"), settings.roles.sales.passwordHash))
        << "the other role keeps its default";
}

INSTANTIATE_TEST_SUITE_P(Sources, SettingsPrecedence,
                         testing::Values(Precedence{"defaults", false, false, "1"},
                                         Precedence{"settingsFile", false, true, "из файла"},
                                         Precedence{"environment", true, false, "из окружения"},
                                         Precedence{"environmentOverFile", true, true, "из окружения"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The settings file follows an absolute XDG_CONFIG_HOME; a hash it holds that cannot be used is refused as a
// variable's is, naming the file and the key.
TEST(Settings, TheSettingsFileIsTheUsersAloneAndItsHashesAreChecked)
{
    const Environment environment({});
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/trovel");
    EXPECT_EQ(UserSettings::filePath(), folder + QStringLiteral("/trovel.conf"));
    // The setter stores this unusable hash without complaint; it is refused only when the loaded
    // roles are checked. The same call creates the folder and the file whose modes are checked
    // next.
    ASSERT_EQ(UserSettings::setPasswordHash(UserSettings::Role::Sales, "$argon2i$weak"), QString());
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(modeOf(UserSettings::filePath()), 0600);
    // Section 1 is the second line of the message, since the first is the general heading. Only
    // the sales hash is bad, so that line must name the file and the key the hash came from.
    EXPECT_EQ(passwordSettingsProblem(Settings::load().roles).section(QLatin1Char('\n'), 1, 1),
              UserSettings::filePath() + QStringLiteral(", sales/password_hash: это не хэш Argon2id"));
}

// Blanking a password setting locks that role; it never brings back the well-known default password.
TEST(Settings, AnEmptyPasswordHashDisablesThatRolesLoginAndAnUnsetOneKeepsTheDefault)
{
    const Environment environment({{"TROVEL_WAREHOUSE_PASSWORD_HASH", ""}});
    const Settings settings = Settings::load();
    EXPECT_TRUE(settings.roles.warehouse.passwordHash.isEmpty());
    // The empty password is tried too: an empty hash must not be opened by typing nothing, nor by
    // the default 1.
    for (const char* password : {"", "1"})
        EXPECT_FALSE(PasswordHash::matches(QString::fromLatin1(password), settings.roles.warehouse.passwordHash));
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("2"), settings.roles.sales.passwordHash));
    // An empty hash is an accepted setting that closes the role, so it does not stop the program
    // from starting.
    EXPECT_EQ(QString(), passwordSettingsProblem(settings.roles));
}

namespace {
// Shared by the Argon2 cases so that they differ only in what stands before it.
// passwordSettingsProblem is given no password, so this tail need not belong to the parameters it
// is joined to.
const char* const saltAndHash = "$/kWl67mN7aLAJutCkznuvA$LWeQ58vyGh0Gw5XzjLG5mSskJPKd7SIowz5SvtyZwRM";

// The two hashes are checked together, so one row can expect a line for each role, with the
// warehouse's line first.
struct HashSetting {
    const char* name;
    QByteArray warehouse;
    QByteArray sales;
    const char* problems; // the lines naming each variable at fault; empty when both are accepted
};
void PrintTo(const HashSetting& c, std::ostream* out) { *out << c.name; }

// For "m=1024,t=2,p=1" this gives $argon2id$v=19$m=1024,t=2,p=1 followed by the tail, which brings
// its own leading $.
QByteArray argon2id(const char* parameters) { return QByteArray("$argon2id$v=19$") + parameters + saltAndHash; }
}

class PasswordSettings : public ::testing::TestWithParam<HashSetting> {};

// A hash the program cannot use is refused before start-up with one message naming every variable at fault.
TEST_P(PasswordSettings, RefusesWhatCannotBeUsedInOneMessage)
{
    const HashSetting& c = GetParam();
    // The roles are built without a hashOrigin, so the message names the environment variables
    // rather than a settings file and key.
    const QString problem = passwordSettingsProblem({{"1", c.warehouse}, {"2", c.sales}});
    if (!*c.problems) {
        EXPECT_EQ(QString(), problem);
        return;
    }
    // The whole text is compared, heading and closing hint included, so a change of wording in the
    // program must be repeated here. Both sides become std::string so that a mismatch prints as
    // readable text.
    EXPECT_EQ(QStringLiteral("Настройки паролей не приняты, программа не запущена.\n%1\nХэш пароля печатает команда "
                             "«trovel --hash-password»; пустая настройка закрывает вход этой роли.")
                  .arg(QString::fromUtf8(c.problems))
                  .toStdString(),
              problem.toStdString());
}

// The accepted cases sit on the limits themselves: m=65536 with t=2 is the lowest pair and
// m=1048576 with t=4 the highest, so both ends are inclusive. The refused ones step outside one
// parameter at a time, such as t=1 or m=4194304, which is 4 GiB counted in KiB. The truncated case
// keeps 60 characters: the 30 up to p=1, the whole salt and only six characters of the hash, so it
// is still recognised as Argon2id but reported as damaged.
INSTANTIATE_TEST_SUITE_P(
    Hashes, PasswordSettings,
    ::testing::Values(
        HashSetting{"interactiveLimits", argon2id("m=65536,t=2,p=1"), "", ""},
        HashSetting{"sensitiveLimits", argon2id("m=1048576,t=4,p=1"), argon2id("m=262144,t=3,p=1"), ""},
        HashSetting{"freshHash", PasswordHash::make(QStringLiteral("Ключ")), "", ""},
        HashSetting{"otherAlgorithm", "$2y$10$abcdefghijklmnopqrstuuSNy5xUuFvGSV7aT5VvLpEHZPyYH3k/2", "",
                    "TROVEL_WAREHOUSE_PASSWORD_HASH: это не хэш Argon2id"},
        HashSetting{"argon2i", QByteArray("$argon2i$v=19$m=65536,t=2,p=1") + saltAndHash, "",
                    "TROVEL_WAREHOUSE_PASSWORD_HASH: это не хэш Argon2id"},
        HashSetting{"truncated", argon2id("m=65536,t=2,p=1").left(60), "",
                    "TROVEL_WAREHOUSE_PASSWORD_HASH: хэш повреждён"},
        HashSetting{"clearPassword", "1", "", "TROVEL_WAREHOUSE_PASSWORD_HASH: это не хэш Argon2id"},
        HashSetting{"fourGiB", "", argon2id("m=4194304,t=2,p=1"),
                    "TROVEL_SALES_PASSWORD_HASH: память m=4194304 КиБ вне пределов libsodium, от 65536 до 1048576 КиБ"},
        HashSetting{"tooLittleMemory", "", argon2id("m=1024,t=2,p=1"),
                    "TROVEL_SALES_PASSWORD_HASH: память m=1024 КиБ вне пределов libsodium, от 65536 до 1048576 КиБ"},
        HashSetting{"onePass", "", argon2id("m=65536,t=1,p=1"),
                    "TROVEL_SALES_PASSWORD_HASH: число проходов t=1 вне пределов libsodium, от 2 до 4"},
        HashSetting{"manyPasses", "", argon2id("m=65536,t=100,p=1"),
                    "TROVEL_SALES_PASSWORD_HASH: число проходов t=100 вне пределов libsodium, от 2 до 4"},
        HashSetting{"lanes", "", argon2id("m=65536,t=2,p=4"),
                    "TROVEL_SALES_PASSWORD_HASH: параллельность p=4, libsodium считает только p=1"},
        HashSetting{"bothRoles", "x", argon2id("m=65536,t=9,p=1"),
                    "TROVEL_WAREHOUSE_PASSWORD_HASH: это не хэш Argon2id\n"
                    "TROVEL_SALES_PASSWORD_HASH: число проходов t=9 вне пределов libsodium, от 2 до 4"}),
    [](const auto& info) { return std::string(info.param.name); });
