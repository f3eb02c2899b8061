/*
 * Runs the real program as a child process with "--set-password", pipes the password lines to it
 * and checks the exit code, the error output and the settings file. ConfigHome points
 * XDG_CONFIG_HOME of the test process at a temporary folder and setPassword hands the same folder
 * to the child, so what the child writes can be read back here through UserSettings and Settings.
 * A ConfigHome therefore has to exist before either side is used. The refusals share one
 * parameterised test.
 */
#include "EnvironmentVariable.h"
#include "PasswordHash.h"
#include "Settings.h"
#include "UserSettings.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
struct CommandRun {
    // The child's own exit code, or -1 when it crashed.
    int exitCode;
    QString err;
};

// The program's "--set-password" with `input` piped to it, its settings under `configHome`.
CommandRun setPassword(const QString& configHome, const QStringList& role, const QByteArray& input,
                const QByteArray& environmentHash = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    // Removed first and put back only on request, so a hash set in the surrounding environment
    // cannot decide the outcome.
    environment.remove(QStringLiteral("TROVEL_WAREHOUSE_PASSWORD_HASH"));
    if (!environmentHash.isEmpty())
        environment.insert(QStringLiteral("TROVEL_WAREHOUSE_PASSWORD_HASH"), QString::fromLatin1(environmentHash));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TROVEL_PROGRAM), QStringList{QStringLiteral("--set-password")} + role);
    program.write(input);
    // Ends the child's input. Without it a child given fewer than two lines would go on waiting
    // for the rest.
    program.closeWriteChannel();
    program.waitForFinished(60000);
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardError())};
}

unsigned modeOf(const QString& path)
{
    struct stat status{};
    // The mask drops the file type and keeps the permission bits: 0100600 becomes 0600. A path
    // that cannot be examined gives 0, which matches neither mode expected below.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// A settings folder of the test's own, which this test program reads too, and no hash in the environment.
class ConfigHome {
public:
    QString path() const { return dir_.path(); }

private:
    // Declared first because home_ is initialised from its path; members are destroyed in reverse,
    // so the folder outlives both variables.
    QTemporaryDir dir_;
    EnvironmentVariable home_{"XDG_CONFIG_HOME", dir_.path().toLocal8Bit()};
    EnvironmentVariable hash_{"TROVEL_WAREHOUSE_PASSWORD_HASH", QByteArray()};
};

struct Refusal {
    const char* name;
    QStringList role;
    const char* input;
    // 1 when the password is refused, 2 when the role is missing, unknown or given more than once.
    int exitCode;
    // Only a part of the error output; the test looks for it anywhere in the text.
    const char* message;
};
void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }
}

// Two lines through a pipe: the hash of the password goes into the settings file, readable by the user alone, and
// the login accepts that password from then on; the password itself appears nowhere.
TEST(SetPassword, WritesTheHashOfThePasswordTypedTwiceIntoTheUsersSettingsFile)
{
    const ConfigHome home;
    const CommandRun run = setPassword(home.path(), {QStringLiteral("warehouse")}, "Новый ключ 7\nНовый ключ 7\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(UserSettings::filePath())) << run.err.toStdString();
    // The message may name the file but must not echo the password; a fragment is enough to find
    // it.
    EXPECT_FALSE(run.err.contains(QStringLiteral("ключ 7")));
    EXPECT_EQ(modeOf(UserSettings::filePath()), 0600u);
    EXPECT_EQ(modeOf(home.path() + QStringLiteral("/trovel")), 0700u);
    QFile file(UserSettings::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Новый ключ"));

    // Loaded in this process after the child has ended, so the hash has gone through the file.
    const Roles roles = Settings::load().roles;
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("Новый ключ 7"), roles.warehouse.passwordHash));
    EXPECT_FALSE(PasswordHash::matches(QStringLiteral("1"), roles.warehouse.passwordHash));
    // Nothing was written for sales, so its login still takes the initial "2".
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("2"), roles.sales.passwordHash)) << "the other role is untouched";

    // Lines ending in "\r\n" are taken too: the hash must match "Зал" without the carriage return.
    // The second run also has to keep the warehouse hash that the first one wrote.
    ASSERT_EQ(setPassword(home.path(), {QStringLiteral("sales")}, "Зал\r\nЗал\r\n").exitCode, 0);
    const Roles both = Settings::load().roles;
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("Новый ключ 7"), both.warehouse.passwordHash));
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("Зал"), both.sales.passwordHash));
}

// The environment's hash still wins over the file; the command says so.
TEST(SetPassword, TheEnvironmentVariableStillWins)
{
    const ConfigHome home;
    const QByteArray environmentHash = PasswordHash::make(QStringLiteral("из окружения"));
    const CommandRun run =
        setPassword(home.path(), {QStringLiteral("warehouse")}, "из файла\nиз файла\n", environmentHash);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("TROVEL_WAREHOUSE_PASSWORD_HASH"))) << run.err.toStdString();

    // The hash went to the child's environment only, so this process still sees the file's
    // password. The variable is set here just afterwards, and the same call then gives the other
    // one; swapping the two checks would lose the first.
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("из файла"), Settings::load().roles.warehouse.passwordHash));
    const EnvironmentVariable set("TROVEL_WAREHOUSE_PASSWORD_HASH", environmentHash);
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("из окружения"), Settings::load().roles.warehouse.passwordHash));
}

class SetPasswordRefusal : public testing::TestWithParam<Refusal> {};

// What cannot be taken changes nothing: no settings file is written.
TEST_P(SetPasswordRefusal, SaysWhyAndWritesNothing)
{
    const Refusal& c = GetParam();
    const ConfigHome home;
    const CommandRun run = setPassword(home.path(), c.role, c.input);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(UserSettings::filePath()));
}

// A single line "ключ" is compared with an empty second one and counts as a mismatch, while "\n\n"
// and no input at all both count as an empty password. The role cases pipe a valid pair, so only
// the role can be the cause.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SetPasswordRefusal,
    testing::Values(Refusal{"mismatch", {"warehouse"}, "ключ\nключи\n", 1, "Пароли не совпадают"},
                    Refusal{"oneLineOnly", {"sales"}, "ключ\n", 1, "Пароли не совпадают"},
                    Refusal{"empty", {"warehouse"}, "\n\n", 1, "Пустой пароль не принимается"},
                    Refusal{"nothing", {"warehouse"}, "", 1, "Пустой пароль не принимается"},
                    Refusal{"unknownRole", {"admin"}, "ключ\nключ\n", 2, "Укажите роль"},
                    Refusal{"noRole", {}, "ключ\nключ\n", 2, "Укажите роль"},
                    Refusal{"twoRoles", {"warehouse", "sales"}, "ключ\nключ\n", 2, "Укажите роль"}),
    [](const auto& info) { return std::string(info.param.name); });
