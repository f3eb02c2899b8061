#pragma once

#include "DeferredUpdate.h"
#include "DataSource.h"
#include "GridColumn.h"

#include <QPointer>
#include <QTableView>
#include <vector>

class DatasetModel;
class GridExport;
class RowMarkerHeader;

// A data grid: the rows of its data source's dataset in the dataset's order, a marker on the current row, the
// columns a screen declares (or every visible column of the dataset).
//
// Clicking or moving to a row makes it current (a pending row is posted when it has changes and dropped otherwise).
// Unless read-only, cells are edited in place: typing or F2 edits the current row's cell and puts the row into edit
// state through the data source's auto-edit; Enter writes the cell's text into the column; Esc undoes the cell and,
// pressed again, cancels the pending row; Insert inserts a row; Down on the last row adds one; Ctrl+Delete deletes
// the current row after "Delete record?". Failures are reported to the user.
//
// An open cell is handed over to its dataset before anything that ends or leaves the row (Post, a move, Insert,
// Refresh, Delete, a report's scan, a title click, closing the screen), wherever that comes from: the text is written
// into the column and the cell closes. Text the column refuses is reported once and stops that operation; the cell
// stays open with the text and the focus. A cell the user did not change writes nothing. When the row stops being
// edited by other means (Cancel, another row made current elsewhere), the open cell closes unwritten. Another window
// taking the focus (a message box) leaves the cell open.
//
// Its context menu and Ctrl+E export the rows as shown to a spreadsheet file (GridExport.h), read-only or not; the
// right click that opens the menu makes no row current.
//
// The grid follows its dataset once per turn of the event loop, however many rows the dataset stepped through, and
// not at all while the dataset's controls are disabled (Dataset::ControlsDisabled).
class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    DatasetModel* datasetModel() const { return model_; }
    GridExport* sheetExport() const { return export_; }

    void setColumns(std::vector<GridColumn> columns);
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }

    // Brings the rows, the current row and the marker up to date now.
    void flush();
    // Writes the text of an open cell into its column and closes the cell; nothing when no cell is open. Throws
    // DataError, the cell staying open, when the column refuses the text.
    void writeOpenCell();

signals:
    // A click on a column title, with the column's field name.
    void titleClicked(const QString& field);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void follow();
    void applyColumnLayout();
    int defaultWidth(int column) const;
    bool opensEditor(const QModelIndex& index, EditTrigger trigger) const;
    bool beginCellEdit(const QModelIndex& index);
    bool refusesKey(const QModelIndex& index, QEvent* event) const;
    void appendRow();
    QWidget* openEditor() const;
    void writeCell(QWidget* editor);
    void closeOpenCell();
    void onDatasetMoved();

    QPointer<DataSource> source_;
    DatasetModel* model_ = nullptr;
    RowMarkerHeader* marker_;
    GridExport* export_;
    std::vector<GridColumn> columns_;
    DeferredUpdate follow_;
    QPersistentModelIndex editedCell_;
    bool readOnly_ = false;
    bool following_ = false;
    bool cellRefused_ = false; // the last commit of the open cell was refused: it stays open
};
