/*
 * Drives start-up from building a Program to an open workspace, over databases in temporary
 * folders. A ScriptedUi stands in for the message boxes and modal windows and records what was
 * asked of it, so it is declared before the Program, whose constructor already reports failures.
 * That constructor also reads the tables, so whatever has to happen during the reading is queued
 * on a timer beforehand and runs when the reading lets events through. The later tests use this to
 * watch the progress bar, log in early or close the login, then compare the outcome with an
 * ordinary start.
 */
#include "BusyWaitCursor.h"
#include "DataError.h"
#include "ProgramSettings.h"
#include "Program.h"
#include "SchemaSql.h"
#include "ScriptedUi.h"
#include "SqliteStore.h"
#include "DemoShop.h"
#include "UserInput.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QGuiApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

#include <gtest/gtest.h>

TEST(StartUp, AWaitForALockedFileShowsTheWaitCursorUntilTheProgramTakesInputAgain)
{
    // The notice belongs to Store as a whole, not to one connection, so it has to be installed
    // before the insert below starts waiting.
    showWaitCursorWhileTheStoreWaits();
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("magazin.db"));
    createDatabase(path);
    SqliteStore other(path);
    // The exclusive transaction stays open to the end of the test, so the second connection cannot
    // get its lock however long it waits.
    other.execute(QStringLiteral("BEGIN EXCLUSIVE"));
    // Ten milliseconds make the wait real but short; the insert then gives up with DataError.
    SqliteStore store(path, Store::Options{.file = {.busyTimeoutMs = 10}});
    EXPECT_THROW(store.insert(QStringLiteral("Otdel"), {}, {}), DataError);
    // ASSERT rather than EXPECT, because the next line dereferences the cursor.
    ASSERT_NE(nullptr, QGuiApplication::overrideCursor());
    EXPECT_EQ(Qt::WaitCursor, QGuiApplication::overrideCursor()->shape());
    // The failed insert leaves the wait cursor up; it is taken down only when events are
    // processed, which is what the name means by taking input again.
    QCoreApplication::processEvents();
    EXPECT_EQ(nullptr, QGuiApplication::overrideCursor());
    // Clears the shared notice, so that later tests in this process do not inherit it.
    Store::setBusyWaitNotice({});
}

TEST(StartUp, CreatesEveryWindowHiddenAndWiresTheLoginToTheWorkspacesAndTheMenusToAbout)
{
    ScriptedUi ui;
    const QTemporaryDir folder;
    // No database is created in the folder, so the login and the menus are shown to work even when
    // the tables could not be opened.
    Program program(defaultRolesOver(folder.filePath(QStringLiteral("magazin.db"))));
    for (const QWidget* window : std::initializer_list<const QWidget*>{
             program.fAvtoriz.get(), program.fKsklad.get(), program.fRZala.get(), program.fOProgr.get()})
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();

    program.fAvtoriz->show();
    // One pair per workspace, the same text in both edits: "1" is for the warehouse and "2" for
    // the sales floor. click() works on a hidden button too, so the second round does not depend
    // on the login still being on screen.
    for (const char* pair : {"1", "2"}) {
        program.fAvtoriz->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QLatin1String(pair));
        program.fAvtoriz->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QLatin1String(pair));
        program.fAvtoriz->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    }
    EXPECT_TRUE(program.fKsklad->isVisible());
    EXPECT_TRUE(program.fRZala->isVisible());

    program.fKsklad->findChild<QAction*>(QStringLiteral("N12"))->trigger();
    program.fRZala->findChild<QAction*>(QStringLiteral("N3"))->trigger();
    // The size is asserted first because the next lines index both entries; one window shown from
    // two menus gives the same pointer twice.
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
    // Opening a missing file must not leave an empty one behind, which the next start would take
    // for a database.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_NE(program.fOProgr, nullptr) << "start-up goes on";
}

struct StartUpCase {
    const char* name;
    bool fileExists;
    size_t errorBoxes; // a connection that fails is told once
};
void PrintTo(const StartUpCase& c, std::ostream* out) { *out << c.name; }

class LoginWhileReading : public ::testing::TestWithParam<StartUpCase> {};

TEST_P(LoginWhileReading, IsOnScreenThroughTheDataModulesOpeningWithItsBarCountingTheTables)
{
    const StartUpCase& c = GetParam();
    ScriptedUi ui;
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("magazin.db"));
    if (c.fileExists)
        createDatabase(path);

    // Looks at the login window each time the reading lets events through.
    std::vector<int> shown;
    // Each look is and-ed in, so a single look at a hidden window or bar makes this false for
    // good. It would stay true with no looks at all, hence the check below that some were made.
    bool onScreen = true;
    int maximum = 0;
    // An interval of zero fires on each pass of event processing, which gives one sample for each
    // time the reading pauses for events.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        // The window is searched for by name because the Program constructor is still running and
        // `program` cannot be used yet.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("fAvtoriz")) {
                const auto* bar = window->findChild<QProgressBar*>(QStringLiteral("ReadingBar"));
                onScreen = onScreen && window->isVisible() && bar->isVisible();
                shown.push_back(bar->value());
                maximum = bar->maximum();
            }
    });
    look.start(0);
    Program program(defaultRolesOver(path), Program::Login::ShownWhileReading);
    // Stopped before anything else processes events: a look after the reading would find the bar
    // hidden and turn onScreen false.
    look.stop();

    EXPECT_TRUE(onScreen);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    // Sorted allows repeats, so 0, 0, 1, 2, 2 passes while 0, 2, 1 does not; several looks may
    // fall on one table.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // The count reaches its maximum with a missing file as well: tables that cannot be opened
    // still move the bar.
    EXPECT_EQ(shown.back(), 15);
    EXPECT_EQ(maximum, 15);
    EXPECT_EQ(ui.messages.size(), c.errorBoxes) << ui.texts();
    EXPECT_TRUE(program.fAvtoriz->isVisible());
    EXPECT_FALSE(program.fAvtoriz->findChild<QProgressBar*>(QStringLiteral("ReadingBar"))->isVisible())
        << "the bar goes once the tables are read";
}

INSTANTIATE_TEST_SUITE_P(Files, LoginWhileReading,
                         testing::Values(StartUpCase{"Database", true, 0}, StartUpCase{"MissingFile", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// Where each dataset stands: open or not, its current row, its row count.
std::vector<std::tuple<QString, bool, int, int>> datasetPlaces(const Program& program)
{
    std::vector<std::tuple<QString, bool, int, int>> places;
    // Rows are listed in the order of datasets(), so comparing two results also compares that
    // order.
    for (const Dataset* d : program.fmDM->datasets())
        places.emplace_back(d->name(), d->active(), d->currentRow(), d->recordCount());
    return places;
}

// The login window while the program's tables are read: the first time the reading lets events through.
TfAvtoriz* loginOnScreen()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("fAvtoriz") && window->isVisible())
            return static_cast<TfAvtoriz*>(window);
    return nullptr;
}
}

struct EarlyLoginCase {
    const char* name;
    const char* pair;
    const char* opened; // the workspaces open once the tables are read
};
void PrintTo(const EarlyLoginCase& c, std::ostream* out) { *out << c.name; }

class EarlyLogin : public ::testing::TestWithParam<EarlyLoginCase> {};

TEST_P(EarlyLogin, LoginPressedBeforeTheTablesAreReadOpensTheWorkspaceOnceTheyAreWithEveryDatasetAsWithoutIt)
{
    const EarlyLoginCase& c = GetParam();
    ScriptedUi ui;
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("magazin.db"));
    createDatabase(path, fillDemoShop);
    std::vector<std::tuple<QString, bool, int, int>> asUsual;
    {
        // The block ends the first program before the second one starts; the check below that the
        // global fmDM is null during the reading relies on that.
        Program program(defaultRolesOver(path));
        asUsual = datasetPlaces(program);
    }

    bool typedWhileReading = false;
    // Queued before the constructor runs, so it fires at the first pause in the reading. A failed
    // ASSERT inside leaves only the lambda, and typedWhileReading then stays false and fails the
    // test below.
    QTimer::singleShot(0, [&] {
        TfAvtoriz* login = loginOnScreen();
        ASSERT_NE(login, nullptr);
        const auto* bar = login->findChild<QProgressBar*>(QStringLiteral("ReadingBar"));
        // Three signs that the reading is still under way: the bar is visible, it is short of its
        // maximum, and the data module's global is not set yet.
        typedWhileReading = bar->isVisible() && bar->value() < bar->maximum() && ::fmDM == nullptr;
        typeInto(child<QLineEdit>(login, "Edit1"), QLatin1String(c.pair));
        typeInto(child<QLineEdit>(login, "Edit2"), QLatin1String(c.pair));
        click(login, "Button1");
    });
    Program program(defaultRolesOver(path), Program::Login::ShownWhileReading);

    EXPECT_TRUE(typedWhileReading);
    QStringList opened;
    for (const QWidget* workspace : {static_cast<QWidget*>(program.fKsklad.get()), static_cast<QWidget*>(program.fRZala.get())})
        if (workspace->isVisible())
            opened << workspace->objectName();
    // Names are joined by a space, so opening both workspaces would give "fKsklad fRZala" and fail
    // each case; the wrong pair expects an empty text.
    EXPECT_EQ(opened.join(QLatin1Char(' ')), QLatin1String(c.opened));
    // An early login must not move a current row or leave a dataset closed, compared with the
    // undisturbed start above.
    EXPECT_EQ(datasetPlaces(program), asUsual);
    EXPECT_TRUE(ui.messages.empty()) << ui.texts();
}

INSTANTIATE_TEST_SUITE_P(Pairs, EarlyLogin,
                         testing::Values(EarlyLoginCase{"Warehouse", "1", "fKsklad"},
                                         EarlyLoginCase{"SalesFloor", "2", "fRZala"},
                                         EarlyLoginCase{"WrongPair", "3", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameterised cases run under the prefix "Pairs/", so this plain test can share their suite
// name.
TEST(EarlyLogin, ClosingTheLoginWhileTheTablesAreReadOpensNoWorkspace)
{
    ScriptedUi ui;
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("magazin.db"));
    createDatabase(path, fillDemoShop);
    QTimer::singleShot(0, [&] {
        TfAvtoriz* login = loginOnScreen();
        ASSERT_NE(login, nullptr);
        typeInto(child<QLineEdit>(login, "Edit1"), QStringLiteral("1"));
        typeInto(child<QLineEdit>(login, "Edit2"), QStringLiteral("1"));
        click(login, "Button1");
        // Closing comes after an accepted pair, so the login already pressed has to be dropped
        // when the reading ends.
        click(login, "Button3");
    });
    Program program(defaultRolesOver(path), Program::Login::ShownWhileReading);

    EXPECT_FALSE(program.fAvtoriz->isVisible()) << "start-up ends the program when it sees the login closed";
    EXPECT_FALSE(program.fKsklad->isVisible());
}
