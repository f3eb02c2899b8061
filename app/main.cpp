#include "BusyWaitCursor.h"
#include "CommandLine.h"
#include "FirstStart.h"
#include "HashCommand.h"
#include "PasswordSettings.h"
#include "Program.h"
#include "Settings.h"
#include "SetPasswordCommand.h"
#include "ShopLocale.h"
#include "TrovelVersion.h"
#include "Ui.h"

#include <QApplication>
#include <QDateTime>
#include <QIcon>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <iostream>

// When start-up ended, for timing it from outside (QT_LOGGING_RULES="trovel.start.info=true").
Q_LOGGING_CATEGORY(trovelStart, "trovel.start", QtWarningMsg)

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
    // The shop's icon, installed with the package, is looked up in the icon theme once the login window is up: the
    // lookup reads the theme's files, and a window on screen is worth more than its icon a moment sooner.
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(QIcon::fromTheme(QString::fromLatin1(trovelAppId))); });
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

    // The login window shows at once; the shop's tables are read behind it while the user types.
    Program program(settings, Program::Login::ShownWhileReading);
    qCInfo(trovelStart, "start-up ended at %lld ms", QDateTime::currentMSecsSinceEpoch());
    // Closed while the tables were read: nothing more to do.
    if (!program.fAvtoriz->isVisible())
        return 0;
    // The login window is the main window: closing it ends the program even while workspaces are open.
    QObject::connect(program.fAvtoriz.get(), &TfAvtoriz::closed, &application, &QApplication::quit);
    return QApplication::exec();
}
