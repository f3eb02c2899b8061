#pragma once

#include <QStyledItemDelegate>

class DatasetModel;

// Edits a grid cell in a line edit that takes only what the cell's column accepts (characters by column kind, at
// most the column's width in characters for text) and writes the text into the column through the model when it is
// committed. Losing the focus to another window, or to the grid itself, does not commit the cell: a message box
// leaves the cell open, and the grid decides what a click into it does with the open cell.
class CellEditorDelegate : public QStyledItemDelegate {
public:
    CellEditorDelegate(DatasetModel* model, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    DatasetModel* model_;
};
