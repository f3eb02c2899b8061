#pragma once

#include <string>

class DBGrid;
class QWidget;

// What a screen shows, read as text for comparing.

// The shown columns of a grid, "«title»:width:cell alignment:title font and alignment" each, one a line; the width
// of a column that declares none is "default".
std::string columnsOf(DBGrid* grid);

// The texts a grid shows in its visible columns, one line per row, "|" between cells.
std::string shown(DBGrid* grid);
// The texts a grid shows for its dataset's current row.
std::string currentLine(DBGrid* grid);

// The commands of a menu bar, "name caption" each, "*" after one with a picture, "," between them.
std::string commandsOf(const QWidget* menuBar);

// The design names of the controls Tab visits, "," between them: from `first` (given the focus) until the focus comes
// back to it, at most `most` of them. Tab is pressed on the window: inside a grid it would move between the cells.
std::string tabOrder(QWidget* first, int most = 20);
