#include "BusyWaitCursor.h"
#include "DataError.h"
#include "ProgramSettings.h"
#include "Program.h"
#include "SchemaSql.h"
#include "ScriptedUi.h"
#include "SqliteStore.h"
#include "StartUpWindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>

#include <algorithm>

#include <gtest/gtest.h>

TEST(StartUp, AWaitForALockedFileShowsTheWaitCursorUntilTheProgramTakesInputAgain)
{
    showWaitCursorWhileTheStoreWaits();
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("magazin.db"));
    createDatabase(path);
    SqliteStore other(path);
    other.execute(QStringLiteral("BEGIN EXCLUSIVE"));
    SqliteStore store(path, Store::Options{.file = {.busyTimeoutMs = 10}});
    EXPECT_THROW(store.insert(QStringLiteral("Otdel"), {}, {}), DataError);
    ASSERT_NE(nullptr, QGuiApplication::overrideCursor());
    EXPECT_EQ(Qt::WaitCursor, QGuiApplication::overrideCursor()->shape());
    QCoreApplication::processEvents();
    EXPECT_EQ(nullptr, QGuiApplication::overrideCursor());
    Store::setBusyWaitNotice({});
}

TEST(StartUp, CreatesEveryWindowHiddenAndWiresTheLoginToTheWorkspacesAndTheMenusToAbout)
{
    ScriptedUi ui;
    const QTemporaryDir folder;
    Program program(defaultRolesOver(folder.filePath(QStringLiteral("magazin.db"))));
    for (const QWidget* window : std::initializer_list<const QWidget*>{
             program.fAvtoriz.get(), program.fKsklad.get(), program.fRZala.get(), program.fOProgr.get()})
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();

    program.fAvtoriz->show();
    for (const char* pair : {"1", "2"}) {
        program.fAvtoriz->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QLatin1String(pair));
        program.fAvtoriz->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QLatin1String(pair));
        program.fAvtoriz->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    }
    EXPECT_TRUE(program.fKsklad->isVisible());
    EXPECT_TRUE(program.fRZala->isVisible());

    program.fKsklad->findChild<QAction*>(QStringLiteral("N12"))->trigger();
    program.fRZala->findChild<QAction*>(QStringLiteral("N3"))->trigger();
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0], program.fOProgr.get());
    EXPECT_EQ(ui.shown[1], program.fOProgr.get());
}

TEST(StartUp, ReportsEachDataModuleFailureAndGoesOnWithoutCreatingTheDatabase)
{
    ScriptedUi ui;
    const QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("magazin.db"));
    Program program(defaultRolesOver(missing));

    ASSERT_FALSE(ui.messages.empty());
    EXPECT_TRUE(ui.messages[0].text.contains(missing)) << ui.messages[0].text.toStdString();
    for (const ScriptedUi::Message& message : ui.messages) {
        EXPECT_EQ(message.icon, Ui::Icon::Error);
        EXPECT_EQ(message.caption, applicationTitle());
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_NE(program.fOProgr, nullptr) << "start-up goes on";
}

struct StartUpCase {
    const char* name;
    bool fileExists;
    size_t errorBoxes; // a connection that fails is told once
};
void PrintTo(const StartUpCase& c, std::ostream* out) { *out << c.name; }

class StartUpWindowTest : public ::testing::TestWithParam<StartUpCase> {};

TEST_P(StartUpWindowTest, IsOnScreenThroughTheDataModulesOpeningAndCountsItsTablesToFifteenOfFifteen)
{
    const StartUpCase& c = GetParam();
    ScriptedUi ui;
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("magazin.db"));
    if (c.fileExists)
        createDatabase(path);

    StartUpWindow startUp;
    startUp.showAtOnce();
    const auto* bar = startUp.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    ASSERT_NE(bar, nullptr);
    std::vector<int> shown;
    bool onScreen = true;
    Program program(defaultRolesOver(path), [&](int tablesDone, int tableCount) {
        startUp.showProgress(tablesDone, tableCount);
        shown.push_back(bar->value());
        onScreen = onScreen && startUp.isVisible();
    });

    EXPECT_TRUE(onScreen);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(bar->text(), QStringLiteral("Таблиц прочитано: 15 из 15"));

    EXPECT_EQ(ui.messages.size(), c.errorBoxes) << ui.texts();

    startUp.windowHandle()->close();
    EXPECT_TRUE(startUp.isVisible()) << "the user cannot close it";
    startUp.finish();
    EXPECT_FALSE(startUp.isVisible()) << "start-up closes it";
}

INSTANTIATE_TEST_SUITE_P(Files, StartUpWindowTest,
                         testing::Values(StartUpCase{"Database", true, 0}, StartUpCase{"MissingFile", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });
