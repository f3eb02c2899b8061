/*
 * Pumps events in 2 ms steps until the native window is exposed, stops being visible or runs out
 * of time.
 */
#include "OnScreen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

void waitUntilOnScreen(QWidget& window, int limitMs)
{
    const QWindow* handle = window.windowHandle();
    // No native window exists before the widget is first shown.
    if (!handle)
        return;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QCoreApplication::processEvents();
        if (handle->isExposed() || !window.isVisible() || waited.elapsed() >= limitMs)
            return;
        QThread::msleep(2);
    }
}
