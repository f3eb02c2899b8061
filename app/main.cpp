#include "BusyWaitCursor.h"
#include "FirstStart.h"
#include "HashCommand.h"
#include "PasswordSettings.h"
#include "Program.h"
#include "Settings.h"
#include "SetPasswordCommand.h"
#include "ShopLocale.h"
#include "StartUpWindow.h"
#include "Ui.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--hash-password") == 0)
        return hashPasswordFromStandardInput();
    if (argc >= 2 && std::strcmp(argv[1], "--set-password") == 0)
        return setPasswordFromStandardInput(argc - 2, argv + 2);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Project1"));
    useShopLocale();
    // The shop works in Russian: the toolkit's own buttons (Yes, No, Cancel) read in Russian too.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);

    // A password setting the program cannot use stops it before anything opens, rather than leaving a role open.
    Settings settings = Settings::load();
    if (const QString problem = passwordSettingsProblem(settings.roles); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
        errorReport(problem);
        return 1;
    }
    settings.databasePath = firstStartDataSource(settings.databasePath);
    if (settings.databasePath.isEmpty())
        return 0;
    showWaitCursorWhileTheStoreWaits();

    // Reading a big shop's tables takes seconds: a small window shows how far start-up has got until the login shows.
    StartUpWindow startUp;
    startUp.showAtOnce();
    Program program(settings,
                    [&startUp](int tablesDone, int tableCount) { startUp.showProgress(tablesDone, tableCount); });
    startUp.finish();
    // The login window is the main window: closing it ends the program even while workspaces are open.
    QObject::connect(program.fAvtoriz.get(), &TfAvtoriz::closed, &application, &QApplication::quit);
    program.fAvtoriz->show();
    return QApplication::exec();
}
