/*
 * Launches a detached copy of the program, then ends this one whether or not the launch worked.
 */
#include "Restart.h"

#include "Ui.h"

#include <QCoreApplication>
#include <QProcess>

void restartProgram()
{
    // arguments() begins with the program's own name, which mid(1) drops.
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1)))
        errorReport(QStringLiteral("Программа не запустилась заново сама: запустите её снова"));
    QCoreApplication::quit();
}
