// The baseline of the start-up timings: a Qt program that only shows one small window, built and started as the
// program is.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Пустое окно"));
    window.setFixedSize(346, 324);
    window.show();
    return QApplication::exec();
}
