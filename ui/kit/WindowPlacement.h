#pragma once

class QMenuBar;
class QSize;
class QWidget;

// Moves a top-level window, sized already, to the middle of the screen it will appear on.
void centreOnScreen(QWidget* window);

// Sizes a top-level window by its outer size, frame and title bar included, as window designs state it. The window
// system draws its own frame outside the client area, so the client area gets the outer size less the classic frame
// of a sizeable window: 4 pixels on each side and a 19-pixel title bar.
void setOuterSize(QWidget* window, QSize outerSize);

// Sizes a top-level window by its client area, as window designs state it for a window with a menu bar: the menu bar
// lies outside the client area, so the window is taller by the menu bar's height at that width. Call it once the menu
// is complete, since the bar's height depends on its items.
void setClientSize(QWidget* window, QSize clientSize, const QMenuBar* menuBar);
