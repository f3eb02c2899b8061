#pragma once

#include <QObject>
#include <QString>

class DBGrid;
class QAction;
class QMenu;
class QPoint;

// A grid's "Экспорт в Excel…", in its context menu and on Ctrl+E (while the grid or its open cell has the focus):
// the rows in the grid's order as they stand (a title click's order too), the columns shown, left to right as the
// header shows them, titled as shown; the file named after the grid's window (exportToSpreadsheet()). The rows are
// read without moving the dataset: its current row, its state and what is typed into a pending row stay as they were,
// a new row not stored yet is left out. Owned by its grid.
class GridExport : public QObject {
    Q_OBJECT
public:
    explicit GridExport(DBGrid* grid);

    QAction* action() const { return action_; }
    QMenu* menu() const { return menu_; }
    // Pops the context menu up at a point of the screen, without waiting for the choice.
    void popUpMenu(const QPoint& globalPos);
    // Exports now; returns the path written, empty when nothing was.
    QString run();

private:
    DBGrid* grid_;
    QAction* action_;
    QMenu* menu_;
};
