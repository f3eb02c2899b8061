/*
 * Exercises the warehouse window's menu for backup, restore and password change over a full
 * Program and a demo shop on disk. Warehouse builds that set-up; a test queues steps for the
 * dialogs and answers for the questions in its ScriptedUi, then clicks the menu, which runs the
 * whole exchange before it returns. Queuing therefore comes before the click. Results are read
 * from the recorded messages, the database files and the user's settings, which live in a
 * temporary folder. A restart is a callback that only counts, so the program can still be
 * inspected after a restore.
 */
#include "DemoShop.h"
#include "EnvironmentVariable.h"
#include "PasswordHash.h"
#include "Program.h"
#include "ProgramSettings.h"
#include "SchemaSql.h"
#include "ScriptedUi.h"
#include "ShopBackup.h"
#include "TempDir.h"
#include "TestDatabases.h"
#include "UserInput.h"
#include "UserSettings.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Chooses this file in the file dialog; an empty path cancels it.
ScriptedUi::Step choosing(const QString& path)
{
    // The path is captured by value because the step runs later, when the dialog opens and the
    // caller's argument may be gone.
    return [path](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        // Any other kind of dialog is rejected too, so an unexpected one is not accepted by
        // accident.
        if (!files || path.isEmpty())
            return int(QDialog::Rejected);
        files->selectFile(path);
        return int(QDialog::Accepted);
    };
}

// The whole program over the demo shop, the warehouse's workspace open, a settings folder of the test's own; a
// restart only counted.
struct Warehouse {
    Warehouse()
    {
        // The shop has to be filled before the Program is built, since its constructor reads the
        // tables.
        createDatabase(shop, fillDemoShop);
        program = std::make_unique<Program>(defaultRolesOver(shop));
        // The role is passed as a pointer into the login window's own roles, so a password changed
        // from the menu can reach the next login of the same run. The callback captures this, so a
        // Warehouse must stay where it was built.
        program->fKsklad->setShop({shop, &program->fAvtoriz->roles().warehouse, [this] { ++restarts; }});
        program->fKsklad->show();
    }

    // Empty when the line is hidden, whatever text it still holds, so one comparison covers both
    // visibility and wording.
    QString reminder() const
    {
        const auto* line = program->fKsklad->findChild<QLabel*>(QStringLiteral("backupReminder"));
        return line->isVisible() ? line->text() : QString();
    }

    // The order of the members matters: the settings folder exists before the variable that names
    // it, dir before shop, and both the variable and the ui before the program. Destruction runs
    // the other way, so the program goes while its files and ui are still there.
    QTemporaryDir configHome;
    EnvironmentVariable config{"XDG_CONFIG_HOME", configHome.path().toLocal8Bit()};
    TempDir dir;
    QString shop = dir.file(QStringLiteral("magazin.db"));
    ScriptedUi ui;
    std::unique_ptr<Program> program;
    int restarts = 0;
};
}

TEST(BackupMenu, WritesAConsistentCopyWhereChosenAndRemembersTheDate)
{
    Warehouse w;
    EXPECT_EQ(w.reminder(), QStringLiteral("Резервных копий ещё не было"));
    const QString copy = w.dir.file(QStringLiteral("копия.db"));
    w.ui.steps.push_back(choosing(copy));
    clickMenu(w.program->fKsklad.get(), QStringLiteral("Склад"), QStringLiteral("Резервная копия…"));

    // Rows are compared, not bytes, as a consistent copy need not have the same file layout.
    EXPECT_EQ(everyRow(copy), everyRow(w.shop));
    EXPECT_EQ(w.ui.texts(), "Резервная копия записана в файл " + copy.toStdString() + ".");
    EXPECT_LE(UserSettings::lastBackup().secsTo(QDateTime::currentDateTime()), 60);
    EXPECT_EQ(w.reminder(), QString()) << "the reminder goes once a copy is made";
    // A backup, unlike a restore, leaves the program connected and working.
    EXPECT_TRUE(w.program->fmDM->ADOConnection1->connected());
}

TEST(BackupMenu, CancellingTheFileDialogWritesNothing)
{
    Warehouse w;
    w.ui.steps.push_back(choosing(QString()));
    clickMenu(w.program->fKsklad.get(), QStringLiteral("Склад"), QStringLiteral("Резервная копия…"));
    EXPECT_TRUE(w.ui.messages.empty()) << w.ui.texts();
    // Cancelling must not count as a backup, or the reminder would go away without a copy.
    EXPECT_FALSE(UserSettings::lastBackup().isValid());
    EXPECT_EQ(w.reminder(), QStringLiteral("Резервных копий ещё не было"));
}

// What was typed and saved after the copy is in the kept file only; the program closes its connection before the
// file changes, so that no row it read can reach the restored file, and starts again.
TEST(RestoreMenu, ReplacesTheShopWithTheCopyKeepingTheReplacedFileBesideIt)
{
    Warehouse w;
    const QString copy = w.dir.file(QStringLiteral("copy.db"));
    // Made directly, not through the menu, and before the row below is typed, so the copy cannot
    // contain it.
    ASSERT_TRUE(ShopBackup::backup(w.shop, copy));
    Dataset& departments = *w.program->fmDM->AdoOtdel;
    // The new row is filled in but not posted. That is why the restore asks a second question, and
    // why the first Yes alone would not put the row into the file.
    departments.append();
    departments.fieldByName(QStringLiteral("Naimenovanie_otdela"))
        .setAsString(QStringLiteral("Набран до восстановления"));

    w.ui.steps.push_back(choosing(copy));
    w.ui.answers = {Ui::Answer::Yes, Ui::Answer::Yes}; // restore; save what is typed
    clickMenu(w.program->fKsklad.get(), QStringLiteral("Склад"), QStringLiteral("Восстановить из копии…"));

    // In order: the confirmation, the question about unsaved changes and the report of success.
    // The size is asserted because the checks below index all three.
    ASSERT_EQ(w.ui.messages.size(), 3u) << w.ui.texts();
    EXPECT_TRUE(
        w.ui.messages[0].text.startsWith(QStringLiteral("Заменить базу данных магазина %1 копией от ").arg(w.shop)))
        << w.ui.texts();
    EXPECT_EQ(w.ui.messages[1].text, QStringLiteral("Сохранить изменения?"));
    EXPECT_TRUE(w.ui.messages[2].text.startsWith(QStringLiteral("База данных восстановлена из копии")));
    EXPECT_EQ(w.restarts, 1);
    EXPECT_FALSE(w.program->fmDM->ADOConnection1->connected());

    EXPECT_EQ(everyRow(w.shop), everyRow(copy));
    // The replaced file is kept in the shop's own folder under a name that varies, hence the
    // pattern.
    const QStringList kept = QDir(w.dir.file(QString())).entryList({QStringLiteral("magazin.before-restore-*.db")});
    ASSERT_EQ(kept.size(), 1);
    const QStringList keptRows = everyRow(w.dir.file(kept[0]));
    EXPECT_EQ(keptRows.filter(QStringLiteral("Набран до восстановления")).size(), 1);
    EXPECT_EQ(everyRow(w.shop).filter(QStringLiteral("Набран до восстановления")).size(), 0);
    // If the copy has n rows, the kept file has n + 1: the typed row was saved before the file was
    // set aside, and nothing else changed.
    EXPECT_EQ(keptRows.size(), everyRow(copy).size() + 1);
}

namespace {
struct Refused {
    const char* name;
    // A function rather than a path, because the folder and the shop exist only once the test's
    // Warehouse is built. It may also prepare the program, as the last case does.
    std::function<QString(const TempDir& dir, const QString& shop)> copy;
    std::vector<Ui::Answer> answers;
    // The beginning of the first message, with {copy} and {shop} standing for paths known only at
    // run time.
    const char* firstMessage;
};
void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }
}

class RestoreRefused : public testing::TestWithParam<Refused> {};

// A copy that does not pass the check, or a restore not confirmed, changes nothing: the shop's file, its
// connection and what is typed stay as they were.
TEST_P(RestoreRefused, LeavesTheShopAsItWas)
{
    const Refused& c = GetParam();
    Warehouse w;
    const QString copy = c.copy(w.dir, w.shop);
    // Taken after the case has made its copy and typed its row, so the comparison below covers the
    // restore attempt alone.
    const QByteArray before = bytesOf(w.shop);
    w.ui.steps.push_back(choosing(copy));
    w.ui.answers = {c.answers.begin(), c.answers.end()};
    clickMenu(w.program->fKsklad.get(), QStringLiteral("Склад"), QStringLiteral("Восстановить из копии…"));
    ASSERT_FALSE(w.ui.messages.empty());
    const QString expected = QString::fromUtf8(c.firstMessage)
                                 .replace(QStringLiteral("{copy}"), copy)
                                 .replace(QStringLiteral("{shop}"), w.shop);
    EXPECT_TRUE(w.ui.messages[0].text.startsWith(expected)) << w.ui.texts();
    // Compared byte for byte: a refused restore may not even rewrite the same rows.
    EXPECT_EQ(bytesOf(w.shop), before);
    EXPECT_EQ(w.restarts, 0);
    EXPECT_TRUE(w.program->fmDM->ADOConnection1->connected());
    // No file was set aside either, so the refusal came before the replacement began.
    EXPECT_EQ(QDir(w.dir.file(QString())).entryList({QStringLiteral("*before-restore*")}), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Copies, RestoreRefused,
    testing::Values(
        Refused{"notADatabase",
                [](const TempDir& dir, const QString&) {
                    const QString path = dir.file(QStringLiteral("notes.db"));
                    QFile file(path);
                    file.open(QIODevice::WriteOnly);
                    // The name ends in .db but the content is plain text, so the content and not
                    // the extension has to decide.
                    file.write(QByteArray(4096, 'x'));
                    return path;
                },
                {},
                "Файл {copy} не восстановлен: это не копия базы данных магазина."},
        Refused{"anotherSchema",
                [](const TempDir& dir, const QString&) {
                    const QString path = dir.file(QStringLiteral("other.db"));
                    // A genuine SQLite file with a table of a familiar name but a different
                    // column, so being readable is not enough. The temporary store is destroyed at
                    // the end of the statement, which closes the file before it is chosen.
                    SqliteStore(path, Store::Options{.file = {.create = true}})
                        .execute(QStringLiteral("CREATE TABLE Tovar (x INTEGER)"));
                    return path;
                },
                {},
                "Файл {copy} не восстановлен: это не копия базы данных магазина."},
        Refused{"notConfirmed",
                [](const TempDir& dir, const QString& shop) {
                    const QString path = dir.file(QStringLiteral("copy.db"));
                    ShopBackup::backup(shop, path);
                    return path;
                },
                {Ui::Answer::No},
                "Заменить базу данных магазина {shop} копией от "},
        Refused{"typedRowKept",
                [](const TempDir& dir, const QString& shop) {
                    const QString path = dir.file(QStringLiteral("copy.db"));
                    ShopBackup::backup(shop, path);
                    // fmDM is the global data module of the Warehouse's program, already built
                    // when this runs. The row stays unposted, so after the confirmation the
                    // program asks about saving, and Cancel there has to stop the restore.
                    fmDM->AdoOtdel->append();
                    fmDM->AdoOtdel->fieldByName(QStringLiteral("Naimenovanie_otdela")).setAsString(QStringLiteral("x"));
                    return path;
                },
                {Ui::Answer::Yes, Ui::Answer::Cancel}, // restore, then stay with what is typed
                "Заменить базу данных магазина {shop} копией от "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShopFileMenu, OnAServerBackupAndRestoreAreDisabledSayingWhy)
{
    ScriptedUi ui;
    // The window stands alone, without a Program: with a server's address in place of a file path
    // it needs neither a role nor a restart callback for this check.
    TfKsklad fKsklad;
    fKsklad.setShop({QStringLiteral("postgresql://shop@db.example/magazin"), nullptr, {}});
    fKsklad.show();
    // Both actions stay in the menu, disabled, and the tool tip tells the user where backups are
    // made instead.
    for (const char* item : {"backup", "restore"}) {
        auto* action = fKsklad.findChild<QAction*>(QLatin1String(item));
        EXPECT_FALSE(action->isEnabled()) << item;
        EXPECT_EQ(action->toolTip(),
                  QStringLiteral("Резервные копии базы данных на сервере делает программа trovel-db"));
    }
    EXPECT_FALSE(fKsklad.findChild<QLabel*>(QStringLiteral("backupReminder"))->isVisible());
}

namespace {
struct Reminder {
    const char* name;
    int daysAgo; // -1: never
    const char* text;
};
void PrintTo(const Reminder& c, std::ostream* out) { *out << c.name; }
}

class BackupReminder : public testing::TestWithParam<Reminder> {};

TEST_P(BackupReminder, ShowsAtTheWorkspacesStartWhenTheLastCopyIsOlderThanAWeek)
{
    const Reminder& c = GetParam();
    Warehouse w;
    // The Warehouse has already shown the window, with no backup on record. Hiding it and showing
    // it again makes the reminder be worked out from the date stored in between.
    w.program->fKsklad->hide();
    // For "never" this gives tomorrow, but the value is not used: nothing is stored, and the
    // expected text has no {date}.
    const QDateTime when = QDateTime::currentDateTime().addDays(-c.daysAgo);
    if (c.daysAgo >= 0) {
        // The call gives back a text; the test goes on only if it is empty.
        ASSERT_EQ(UserSettings::setLastBackup(when), QString());
    }
    w.program->fKsklad->show();
    const QString date = when.toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(w.reminder(), QString::fromUtf8(c.text).replace(QStringLiteral("{date}"), date));
}

// The limit lies between the second and third ages: 7 days shows nothing, 8 days shows the
// reminder. An empty text means that the line is hidden.
INSTANTIATE_TEST_SUITE_P(
    Ages, BackupReminder,
    testing::Values(Reminder{"never", -1, "Резервных копий ещё не было"}, Reminder{"today", 0, ""},
                    Reminder{"aWeek", 7, ""},
                    Reminder{"eightDays", 8, "Последняя резервная копия: {date} — больше 7 дней назад"},
                    Reminder{"aYear", 365, "Последняя резервная копия: {date} — больше 7 дней назад"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
// Types the three passwords into "Сменить пароль" and presses ОК, as the user does.
ScriptedUi::Step typingPasswords(const char* current, const char* password, const char* again)
{
    // Copies the pointers, not the text, so the arguments must outlive the step; string literals
    // do.
    return [=](QDialog* dialog) {
        typeText(dialog->findChild<QLineEdit*>(QStringLiteral("current")), QString::fromUtf8(current));
        typeText(dialog->findChild<QLineEdit*>(QStringLiteral("password")), QString::fromUtf8(password));
        typeText(dialog->findChild<QLineEdit*>(QStringLiteral("again")), QString::fromUtf8(again));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        // The click has been handled by now, so this is the dialog's own result and not one chosen
        // by the script.
        return dialog->result();
    };
}

bool logsIntoTheWarehouse(Program& program, const char* password)
{
    // Hidden first, so that a visible window afterwards can only come from this login and not from
    // an earlier one.
    program.fKsklad->hide();
    auto* login = program.fAvtoriz.get();
    login->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("1"));
    login->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QString::fromUtf8(password));
    QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    return program.fKsklad->isVisible();
}
}

// The new password holds from the next login of this run and is in the settings file for the next runs.
TEST(PasswordMenu, ChangesTheWarehousePasswordForTheNextLogin)
{
    Warehouse w;
    w.ui.steps.push_back(typingPasswords("1", "Новый 9", "Новый 9"));
    clickMenu(w.program->fKsklad.get(), QStringLiteral("Склад"), QStringLiteral("Сменить пароль…"));
    EXPECT_EQ(w.ui.texts(), "Пароль изменён. Новый пароль действует со следующего входа.");
    // A missing hash becomes an empty one, so the check fails instead of throwing.
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("Новый 9"),
                                      UserSettings::passwordHash(UserSettings::Role::Warehouse).value_or("")));
    // Changing one role writes nothing for the other, which keeps its initial password.
    EXPECT_FALSE(UserSettings::passwordHash(UserSettings::Role::Sales).has_value());
    // Logs in through the same Program without a restart, so the new hash must be in the running
    // login as well as in the file.
    EXPECT_TRUE(logsIntoTheWarehouse(*w.program, "Новый 9"));
    EXPECT_FALSE(logsIntoTheWarehouse(*w.program, "1"));
}

namespace {
struct WrongTurn {
    const char* name;
    const char* current;
    const char* password;
    const char* again;
    const char* message;
    // "1||" means that the first edit still holds "1" and the other two are empty.
    const char* left; // the three edits after the message, "|" between them
};
void PrintTo(const WrongTurn& c, std::ostream* out) { *out << c.name; }
}

class PasswordMenuRefusal : public testing::TestWithParam<WrongTurn> {};

// The dialog says what is wrong and stays open; nothing is written, the old password still logs in.
TEST_P(PasswordMenuRefusal, KeepsTheOldPassword)
{
    const WrongTurn& c = GetParam();
    Warehouse w;
    bool stayedOpen = false;
    QStringList left;
    // The step runs inside clickMenu below, so capturing the locals by reference is sound. What is
    // on screen has to be read here, straight after the click, because the dialog is closed once
    // the step returns.
    w.ui.steps.push_back([&](QDialog* dialog) {
        const int result = typingPasswords(c.current, c.password, c.again)(dialog);
        stayedOpen = dialog->isVisible();
        for (const char* edit : {"current", "password", "again"})
            left << dialog->findChild<QLineEdit*>(QLatin1String(edit))->text();
        return result;
    });
    clickMenu(w.program->fKsklad.get(), QStringLiteral("Склад"), QStringLiteral("Сменить пароль…"));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(left.join(QLatin1Char('|')).toStdString(), c.left) << "what is to be typed again is emptied";
    ASSERT_EQ(w.ui.messages.size(), 1u) << w.ui.texts();
    EXPECT_EQ(w.ui.messages[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(w.ui.messages[0].icon, Ui::Icon::Error);
    // Checks that the file does not exist at all, as a Warehouse starts with an empty settings
    // folder.
    EXPECT_FALSE(QFile::exists(UserSettings::filePath()));
    EXPECT_TRUE(logsIntoTheWarehouse(*w.program, "1"));
}

// Only the edits at fault are emptied: with "2" as the current password the first edit is cleared
// and both "новый" stay, while a mismatch or an empty password keeps "1" and clears the new pair.
INSTANTIATE_TEST_SUITE_P(
    Typing, PasswordMenuRefusal,
    testing::Values(WrongTurn{"wrongCurrent", "2", "новый", "новый", "Текущий пароль введён неверно.", "|новый|новый"},
                    WrongTurn{"mismatch", "1", "новый", "новые", "Пароли не совпадают.", "1||"},
                    WrongTurn{"empty", "1", "", "", "Пустой пароль не принимается.", "1||"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PasswordMenu, IsRefusedWhileTheEnvironmentSetsThePassword)
{
    Warehouse w;
    // Set after the program was built, so the menu has to look at the environment when it is
    // chosen. The hash is of the usual "1", which shows that the variable's presence matters and
    // not a different password.
    const EnvironmentVariable set("TROVEL_WAREHOUSE_PASSWORD_HASH", PasswordHash::make(QStringLiteral("1")));
    clickMenu(w.program->fKsklad.get(), QStringLiteral("Склад"), QStringLiteral("Сменить пароль…"));
    // The refusal comes before the dialog opens, so the user is not asked for passwords that could
    // not take effect.
    EXPECT_TRUE(w.ui.shown.empty());
    EXPECT_EQ(w.ui.texts(), "Пароль этой роли задаёт переменная окружения TROVEL_WAREHOUSE_PASSWORD_HASH: он меняется "
                            "там, а не в программе.");
    EXPECT_FALSE(QFile::exists(UserSettings::filePath()));
}
