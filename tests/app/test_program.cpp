#include "Program.h"
#include "ScriptedUi.h"

#include <QAction>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {
// The default roles over a database file that does not exist.
Settings defaults(const QString& databasePath)
{
    for (const char* name : {"TROVEL_WAREHOUSE_LOGIN", "TROVEL_WAREHOUSE_PASSWORD_HASH", "TROVEL_SALES_LOGIN",
                             "TROVEL_SALES_PASSWORD_HASH"})
        qunsetenv(name);
    Settings settings = Settings::fromEnvironment();
    settings.databasePath = databasePath;
    return settings;
}
}

TEST(StartUp, CreatesEveryWindowHiddenAndWiresTheLoginToTheWorkspacesAndTheMenusToAbout)
{
    ScriptedUi ui;
    const QTemporaryDir folder;
    Program program(defaults(folder.filePath(QStringLiteral("magazin.db"))));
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
    Program program(defaults(missing));

    ASSERT_FALSE(ui.messages.empty());
    EXPECT_TRUE(ui.messages[0].text.contains(missing)) << ui.messages[0].text.toStdString();
    for (const ScriptedUi::Message& message : ui.messages) {
        EXPECT_EQ(message.icon, Ui::Icon::Error);
        EXPECT_EQ(message.caption, applicationTitle());
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_NE(program.fOProgr, nullptr) << "start-up goes on";
}
