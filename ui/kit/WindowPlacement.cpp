/*
 * Converts window positions and sizes stated for the whole window into what move() and resize()
 * take.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame's rectangle is centred, not the client area's, because move() places the frame's
    // corner.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void setOuterSize(QWidget* window, QSize outerSize)
{
    // An outer size of 408 × 327 gives a client area of 400 × 300.
    window->resize(outerSize - QSize(2 * 4, 2 * 4 + 19));
}

void setClientSize(QWidget* window, QSize clientSize, const QMenuBar* menuBar)
{
    window->resize(clientSize.width(), clientSize.height() + menuBar->heightForWidth(clientSize.width()));
}
