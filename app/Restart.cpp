#include "Restart.h"

#include <QCoreApplication>
#include <QProcess>

void restartProgram()
{
    QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    QCoreApplication::quit();
}
