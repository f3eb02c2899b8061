#pragma once

#include <QStyledItemDelegate>

class DatasetModel;

// Edits a grid cell in a line edit that takes only what the cell's column accepts (characters by column kind, at
// most the column's width for text) and writes the text into the column through the model when it is committed.
class CellEditorDelegate : public QStyledItemDelegate {
public:
    CellEditorDelegate(DatasetModel* model, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    DatasetModel* model_;
};
