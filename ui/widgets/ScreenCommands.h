#pragma once

#include <QString>

class DBGrid;
class Dataset;
class QDialog;
class QWidget;

// The one-step behaviours of screens. Each runs as one user command and reports its own failure.

// Open-on-show: connects the dataset's connection and opens the dataset; both do nothing when already done. A failure
// is reported and the screen opens all the same, showing no rows.
void openOnShow(Dataset& dataset);

// Menu command that opens another screen: shows it modally when the program gave one (a screen shown alone, as in a
// test, has none); nothing otherwise.
void showScreen(QDialog* screen);

// Close command: a screen shown modally ends its showing with Cancel; any other window is hidden. Nothing is posted
// or cancelled.
void closeScreen(QWidget* window);

// Delete confirmation: nothing on an empty list; otherwise "Удалить текущую запись?" captioned "Удаление" (Yes / No,
// no icon), and Yes deletes the current row.
void confirmAndDelete(Dataset& dataset);

// Title-click sort: orders the dataset by the clicked column, ascending; the same column again changes nothing. A
// column the table does not store (lookup, calculated) cannot order the rows: the error is reported, the order stays.
void titleClickSort(Dataset& dataset, const QString& field);
// Runs the title-click sort on every title click of the grid, over the grid's dataset.
void sortOnTitleClick(DBGrid* grid);
