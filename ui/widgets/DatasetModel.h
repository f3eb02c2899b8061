#pragma once

#include "DeferredUpdate.h"
#include "Dataset.h"
#include "GridColumn.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <vector>

class Field;

// A dataset offered to item views: one model row per dataset row, in the dataset's order, the pending new row
// included; one model column per declared column (or per visible field of the dataset when none are declared).
//
// Display: the column's display text (DisplayRole), its plain text form for editing (EditRole), right alignment for
// whole numbers and money. setData writes the current row's column through its text conversion and reports a
// failure to the user; other rows are not editable.
//
// The model follows the dataset's signals: single rows inserted, removed or changed are passed on as such; a
// re-selection, re-ordering or re-reading of the rows is caught up with by one model reset at the next turn of the
// event loop (or at flush()), so that a dataset stepped through many rows, or stepped while its controls are
// disabled, costs the model O(1) per step.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset* dataset, QObject* parent = nullptr);

    Dataset* dataset() const { return dataset_; }
    // Declares the columns in order; an empty list shows every visible column of the dataset, titled with its name.
    void setColumns(std::vector<GridColumn> columns);
    const GridColumn& column(int column) const { return columns_[size_t(column)].gridColumn; }
    // The dataset's field shown in a column; nullptr when the dataset holds no column of that name.
    Field* fieldAt(int column) const;
    void setEditable(bool editable) { editable_ = editable; }

    // Finishes a pending reset now.
    void flush() { reset_.flush(); }
    bool resetPending() const { return resetting_; }
    // The dataset row shown in a model row (they differ only while a single-row change is being announced).
    int datasetRow(int modelRow) const;
    // The model row showing a dataset row; -1 when the model does not show it (yet).
    int modelRow(int datasetRow) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    struct Column {
        GridColumn gridColumn;
        int field;
    };
    // A single-row change the dataset has made already and the model is announcing.
    struct Announcing {
        enum class Kind { None, Insert, Remove } kind = Kind::None;
        int row = -1;
    };

    void resolveColumns();
    bool followsSingleRows() const;
    void startReset();
    void finishReset();
    void onRowInserted(int row);
    void onRowRemoved(int row);
    void onRowChanged(int row);
    void onValuesChanged();

    QPointer<Dataset> dataset_;
    std::vector<GridColumn> declared_;
    std::vector<Column> columns_;
    int rowCount_ = 0;
    bool editable_ = true;
    bool resetting_ = false;
    Announcing announcing_;
    DeferredUpdate reset_;
};
