#include "DemoShop.h"
#include "EnvironmentVariable.h"
#include "FirstStart.h"
#include "Program.h"
#include "ProgramSettings.h"
#include "SchemaCheck.h"
#include "SchemaSql.h"
#include "ScriptedUi.h"
#include "SqliteStore.h"
#include "UserSettings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A user who never ran the program: empty data and settings folders of the test's own, no database named.
struct NewUser {
    QTemporaryDir dataHome, configHome;
    EnvironmentVariable data{"XDG_DATA_HOME", dataHome.path().toLocal8Bit()};
    EnvironmentVariable config{"XDG_CONFIG_HOME", configHome.path().toLocal8Bit()};
    EnvironmentVariable database{"TROVEL_DATABASE", QByteArray()};
    QString shopFile() const { return dataHome.path() + QStringLiteral("/trovel/magazin.db"); }
};

// Presses the first-start dialog's button with this caption, as the user does.
ScriptedUi::Step pressing(const char* caption)
{
    return [caption](QDialog* dialog) {
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QString::fromUtf8(caption))
                QTest::mouseClick(button, Qt::LeftButton);
        return dialog->result();
    };
}

// Chooses this file in the file dialog.
ScriptedUi::Step choosing(const QString& path)
{
    return [path](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        files->selectFile(path);
        return int(QDialog::Accepted);
    };
}

void logIn(TfAvtoriz& login, const char* name, const char* password)
{
    login.findChild<QLineEdit*>(QStringLiteral("Edit1"))->clear();
    login.findChild<QLineEdit*>(QStringLiteral("Edit2"))->clear();
    QTest::keyClicks(login.findChild<QLineEdit*>(QStringLiteral("Edit1")), QString::fromUtf8(name));
    QTest::keyClicks(login.findChild<QLineEdit*>(QStringLiteral("Edit2")), QString::fromUtf8(password));
    QTest::mouseClick(login.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
}
}

// The whole first start of a new user: the dialog, the demo shop made in ~/.local/share/trovel, the program over it
// and the warehouse's login with 1/1.
TEST(FirstStart, TheDemoShopIsMadeInTheUsersDataFolderAndTheLoginOpensIt)
{
    const NewUser user;
    ScriptedUi ui;
    QString title;
    ui.steps.push_back([&title](QDialog* dialog) {
        title = dialog->windowTitle();
        return pressing("Создать демонстрационный магазин")(dialog);
    });
    Settings settings = defaultRolesOver(Settings::load().databasePath);
    ASSERT_EQ(settings.databasePath, user.shopFile());

    settings.databasePath = firstStartDataSource(settings.databasePath);
    EXPECT_EQ(title, QStringLiteral("Первый запуск"));
    ASSERT_EQ(settings.databasePath, user.shopFile());
    EXPECT_EQ(schemaProblems(SqliteStore(user.shopFile())), QStringList());

    Program program(settings);
    EXPECT_TRUE(ui.messages.empty()) << ui.texts();
    program.fAvtoriz->show();
    logIn(*program.fAvtoriz, "1", "1");
    EXPECT_TRUE(program.fKsklad->isVisible());
    EXPECT_GT(program.fmDM->AdoTovat->recordCount(), 0) << "the demo shop's goods are read";
}

TEST(FirstStart, AnEmptyShopHasTheTablesAndNoRows)
{
    const NewUser user;
    ScriptedUi ui;
    ui.steps.push_back(pressing("Создать пустой магазин"));
    ASSERT_EQ(firstStartDataSource(user.shopFile()), user.shopFile());
    const SqliteStore store(user.shopFile());
    EXPECT_EQ(schemaProblems(store), QStringList());
    EXPECT_EQ(store.rowCount(QStringLiteral("Tovar")), 0);
}

TEST(FirstStart, ExitCreatesNothing)
{
    const NewUser user;
    ScriptedUi ui;
    ui.steps.push_back(pressing("Выход"));
    EXPECT_EQ(firstStartDataSource(user.shopFile()), QString());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(user.shopFile()).absolutePath()));
    EXPECT_FALSE(QFileInfo::exists(UserSettings::filePath()));
    EXPECT_TRUE(ui.messages.empty());
}

// A file chosen is used from now on, remembered in the settings file; TROVEL_DATABASE still wins over it. Cancelling
// the file dialog asks again.
TEST(FirstStart, AFileChosenIsUsedAndRemembered)
{
    const NewUser user;
    const QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("shop.db"));
    createDatabase(chosen, fillDemoShop);
    ScriptedUi ui;
    ui.steps = {pressing("Выбрать файл…"), [](QDialog*) { return int(QDialog::Rejected); },
                pressing("Выбрать файл…"), choosing(chosen)};
    EXPECT_EQ(firstStartDataSource(user.shopFile()), chosen);
    EXPECT_EQ(ui.shown.size(), 4u);
    EXPECT_FALSE(QFileInfo::exists(user.shopFile()));
    EXPECT_EQ(Settings::load().databasePath, chosen);
    const EnvironmentVariable named("TROVEL_DATABASE", "/srv/other.db");
    EXPECT_EQ(Settings::load().databasePath, QStringLiteral("/srv/other.db"));
}

// A shop that cannot be made is said in one box, and the question comes again.
TEST(FirstStart, AShopThatCannotBeMadeIsReportedAndAskedAgain)
{
    const NewUser user;
    QFile blocker(user.dataHome.path() + QStringLiteral("/trovel"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    ScriptedUi ui;
    ui.steps = {pressing("Создать демонстрационный магазин"), pressing("Выход")};
    EXPECT_EQ(firstStartDataSource(user.shopFile()), QString());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("Магазин не создан: "))) << ui.texts();
    EXPECT_EQ(ui.messages[0].icon, Ui::Icon::Error);
    EXPECT_EQ(ui.shown.size(), 2u);
}

// An existing file, even one that is not a shop (the data module reports it once), and a server are opened as they
// are.
TEST(FirstStart, AnExistingFileOrAServerIsOpenedWithoutAsking)
{
    const NewUser user;
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("notes.db"));
    QFile notes(file);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    ScriptedUi ui;
    for (const QString& source : {file, QStringLiteral("postgresql://shop@db.example/magazin"),
                                  QStringLiteral("host=db.example dbname=magazin")})
        EXPECT_EQ(firstStartDataSource(source), source);
    EXPECT_TRUE(ui.shown.empty());
}

// A file chosen that is no shop: the program still starts, with one box naming the file and why.
TEST(FirstStart, AChosenFileThatCannotBeOpenedGivesOneBox)
{
    const NewUser user;
    const QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("notes.db"));
    QFile notes(chosen);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write(QByteArray(4096, 'x'));
    notes.close();
    ScriptedUi ui;
    ui.steps = {pressing("Выбрать файл…"), choosing(chosen)};
    Settings settings = defaultRolesOver(firstStartDataSource(user.shopFile()));
    ASSERT_EQ(settings.databasePath, chosen);
    Program program(settings);
    ASSERT_EQ(ui.messages.size(), 1u) << ui.texts();
    EXPECT_TRUE(ui.messages[0].text.contains(chosen)) << ui.texts();
    EXPECT_EQ(ui.messages[0].icon, Ui::Icon::Error);
    program.fAvtoriz->show();
    logIn(*program.fAvtoriz, "1", "1");
    EXPECT_TRUE(program.fKsklad->isVisible());
}
