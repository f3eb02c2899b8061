#include "Program.h"
#include "ScriptedUi.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {
Settings defaults()
{
    for (const char* name : {"TROVEL_WAREHOUSE_LOGIN", "TROVEL_WAREHOUSE_PASSWORD_HASH", "TROVEL_SALES_LOGIN",
                             "TROVEL_SALES_PASSWORD_HASH"})
        qunsetenv(name);
    return Settings::fromEnvironment();
}
}

TEST(StartUp, CreatesEveryWindowHiddenAndWiresTheLoginToTheWorkspacesAndTheMenusToAbout)
{
    ScriptedUi ui;
    Program program(defaults());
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
