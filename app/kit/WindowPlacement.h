#pragma once

class QWidget;

// Moves a top-level window, sized already, to the middle of the screen it will appear on.
void centreOnScreen(QWidget* window);
