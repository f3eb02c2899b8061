#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <vector>

class Dataset;

// The rows of a list dataset whose text in one column holds a typed text, regardless of letter case (TextMatch.h),
// in the dataset's order, shown by that column's display text: what a lookup combo box offers while its user types.
// The texts are read from the dataset without moving its current row; the list is read again whenever the
// dataset's rows change (added, removed, changed, re-read or re-ordered), so that a row offered is always the
// dataset row it names.
class NarrowedList : public QAbstractListModel {
    Q_OBJECT
public:
    explicit NarrowedList(QObject* parent = nullptr);

    // Lists the rows of `list` whose `field` holds `text` (every row for the empty text), and follows the dataset.
    void narrow(Dataset* list, int field, const QString& text);
    // Lists nothing and stops following the dataset.
    void clear();

    // The dataset row a list row stands for.
    int datasetRow(int row) const { return rows_[size_t(row)]; }
    // The list row of a dataset row; -1 when it is not listed.
    int rowOf(int datasetRow) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void select();

    QPointer<Dataset> list_;
    int field_ = -1;
    QString text_;
    std::vector<int> rows_;
};
