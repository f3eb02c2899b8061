/*
 * Gives the store a callback that overrides the cursor and queues a zero-delay timer to undo it,
 * one restore for each override.
 */
#include "BusyWaitCursor.h"

#include "Store.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

void showWaitCursorWhileTheStoreWaits()
{
    Store::setBusyWaitNotice([] {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QTimer::singleShot(0, [] { QGuiApplication::restoreOverrideCursor(); });
    });
}
