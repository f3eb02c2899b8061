#pragma once

class QWidget;

// Lets the window system's events through until the shown window is on screen (exposed), for at most `limitMs`: work
// that takes every core starts after it, so that the window system is not kept waiting to show it.
void waitUntilOnScreen(QWidget& window, int limitMs);
