#include "TestRole.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef TEST_MAIN_WINDOWS
#include <QApplication>
using Application = QApplication;
#else
#include <QCoreApplication>
using Application = QCoreApplication;
#endif

// Every test program runs in the shop's locale; windows are drawn on Qt's offscreen platform unless told otherwise. A
// program its own test starts again in another role runs that role's case alone (TestRole.h). The user's settings
// file is one of the program's own, empty at first: tests neither read nor write the real user's.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Application application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    TestRole::takeFrom(argc, argv);
    return RUN_ALL_TESTS();
}
