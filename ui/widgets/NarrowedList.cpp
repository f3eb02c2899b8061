/*
 * A list model over the rows of a dataset whose text in one column matches a typed text. It holds
 * row numbers, not texts: narrow() stores the criteria and select() rebuilds the numbers, while
 * data() reads the text from the dataset on request. Because such numbers go stale when rows
 * shift, the dataset's change signals run select() again.
 */
#include "NarrowedList.h"

#include "Dataset.h"
#include "TextMatch.h"

#include <algorithm>

NarrowedList::NarrowedList(QObject* parent) : QAbstractListModel(parent) {}

void NarrowedList::narrow(Dataset* list, int field, const QString& text)
{
    // Typing on in the same list keeps the connections; connecting again would make select() run
    // several times per change.
    if (list_ != list) {
        if (list_)
            disconnect(list_, nullptr, this, nullptr);
        list_ = list;
        if (list) {
            const auto again = [this] { select(); };
            for (auto signal : {&Dataset::activeChanged, &Dataset::rowsReset, &Dataset::valuesChanged})
                connect(list, signal, this, again);
            for (auto signal : {&Dataset::rowInserted, &Dataset::rowRemoved, &Dataset::rowChanged})
                connect(list, signal, this, again);
        }
    }
    field_ = field;
    text_ = text;
    select();
}

void NarrowedList::clear()
{
    if (list_)
        disconnect(list_, nullptr, this, nullptr);
    list_ = nullptr;
    select();
}

void NarrowedList::select()
{
    // The rebuild is a full model reset, so views drop their current index and selection. With no
    // dataset, an inactive one or a field out of range, the list ends up empty.
    beginResetModel();
    rows_.clear();
    if (list_ && list_->active() && field_ >= 0 && field_ < list_->fieldCount()) {
        const TextMatch match(text_);
        list_->forEachText(field_, [&](int row, QByteArrayView utf8) {
            if (match.in(utf8) != TextMatch::Found::No)
                rows_.push_back(row);
        });
    }
    endResetModel();
}

int NarrowedList::rowOf(int datasetRow) const
{
    // The binary search relies on rows_ being in ascending order. With rows 2, 5, 9, dataset row 5
    // gives 1, while 6 stops at 9, which differs, and gives -1.
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), datasetRow);
    return at != rows_.end() && *at == datasetRow ? int(at - rows_.begin()) : -1;
}

int NarrowedList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant NarrowedList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || !list_ || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return list_->displayTextAt(datasetRow(index.row()), field_);
}
