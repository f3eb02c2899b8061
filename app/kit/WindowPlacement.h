#pragma once

class QSize;
class QWidget;

// Moves a top-level window, sized already, to the middle of the screen it will appear on.
void centreOnScreen(QWidget* window);

// Sizes a top-level window by its outer size, frame and title bar included, as window designs state it. The window
// system draws its own frame outside the client area, so the client area gets the outer size less the classic frame
// of a sizeable window: 4 pixels on each side and a 19-pixel title bar.
void setOuterSize(QWidget* window, QSize outerSize);
