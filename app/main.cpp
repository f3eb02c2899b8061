#include "BusyWaitCursor.h"
#include "CommandLine.h"
#include "FirstStart.h"
#include "HashCommand.h"
#include "PasswordSettings.h"
#include "Program.h"
#include "Settings.h"
#include "SetPasswordCommand.h"
#include "ShopLocale.h"
#include "StartUpWindow.h"
#include "TrovelVersion.h"
#include "Ui.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <iostream>

int main(int argc, char* argv[])
{
    switch (programRequest(argc, argv)) {
    case ProgramRequest::Help: return printUsage(std::cout), 0;
    case ProgramRequest::Version: return printVersion(std::cout), 0;
    case ProgramRequest::HashPassword: return hashPasswordFromStandardInput();
    case ProgramRequest::SetPassword: return setPasswordFromStandardInput(argc - 2, argv + 2);
    case ProgramRequest::Start: break;
    }

    QApplication application(argc, argv);
    if (const int refused = refuseLeftOverArguments(QApplication::arguments().mid(1), std::cerr))
        return refused;
    QApplication::setApplicationName(QStringLiteral("trovel"));
    QApplication::setApplicationVersion(QString::fromLatin1(trovelVersion));
    QApplication::setDesktopFileName(QString::fromLatin1(trovelAppId));
    QApplication::setWindowIcon(QIcon::fromTheme(QString::fromLatin1(trovelAppId))); // installed with the package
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
