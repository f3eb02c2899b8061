/*
 * Presents a dataset as a Qt table model by turning dataset signals into model notifications. A
 * single-row change is announced at once where possible; otherwise startReset() opens a model
 * reset, and a deferred finishReset() re-reads columns and row count and closes it. rowCount_
 * holds the count the views have been told, which can lag behind the dataset, so row numbers are
 * translated while one insertion or removal is being announced.
 */
#include "DatasetModel.h"

#include "Action.h"
#include "Dataset.h"

#include <QFont>

namespace {
Qt::Alignment kindAlignment(const Field& field)
{
    switch (field.kind()) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer:
    case ColumnKind::Money: return Qt::AlignRight;
    case ColumnKind::Text:
    case ColumnKind::DateTime: return Qt::AlignLeft;
    }
    return Qt::AlignLeft;
}
}

DatasetModel::DatasetModel(Dataset* dataset, QObject* parent)
    : QAbstractTableModel(parent), dataset_(dataset), reset_(this, [this] { finishReset(); })
{
    reset_.watch(dataset);
    connect(dataset, &Dataset::rowsReset, this, &DatasetModel::startReset);
    connect(dataset, &Dataset::activeChanged, this, &DatasetModel::startReset);
    connect(dataset, &Dataset::rowInserted, this, &DatasetModel::onRowInserted);
    connect(dataset, &Dataset::rowRemoved, this, &DatasetModel::onRowRemoved);
    connect(dataset, &Dataset::rowChanged, this, &DatasetModel::onRowChanged);
    connect(dataset, &Dataset::valuesChanged, this, &DatasetModel::onValuesChanged);
    resolveColumns();
    rowCount_ = dataset->active() ? dataset->recordCount() : 0;
}

void DatasetModel::setColumns(std::vector<GridColumn> columns)
{
    // Closes a reset that is still open, because the one begun below must not nest inside it.
    flush();
    beginResetModel();
    declared_ = std::move(columns);
    resolveColumns();
    endResetModel();
}

void DatasetModel::resolveColumns()
{
    columns_.clear();
    if (!dataset_)
        return;
    if (declared_.empty()) {
        for (int f = 0; f < dataset_->fieldCount(); ++f)
            if (!dataset_->field(f).hidden())
                columns_.push_back({GridColumn(dataset_->field(f).name()), f});
        return;
    }
    for (const GridColumn& gridColumn : declared_) {
        const Field* field = dataset_->findField(gridColumn.field());
        // A declared column the dataset lacks keeps its place with field -1: its title still
        // shows, its cells stay empty and it cannot be edited.
        columns_.push_back({gridColumn, field ? field->index() : -1});
    }
}

Field* DatasetModel::fieldAt(int column) const
{
    const int f = columns_[size_t(column)].field;
    return f < 0 || !dataset_ ? nullptr : &dataset_->field(f);
}

bool DatasetModel::followsSingleRows() const
{
    // During an open reset, or while the controls are disabled, single rows are not announced; the
    // reset picks up their changes.
    return !resetting_ && !(dataset_ && dataset_->controlsDisabled());
}

void DatasetModel::startReset()
{
    if (resetting_)
        return;
    // The reset opens now but ends only in finishReset(), so further changes until then cost no
    // more than the early return above.
    beginResetModel();
    resetting_ = true;
    reset_.request();
}

void DatasetModel::finishReset()
{
    if (!resetting_)
        return;
    resolveColumns();
    rowCount_ = dataset_ && dataset_->active() ? dataset_->recordCount() : 0;
    // Cleared before endResetModel(), so that whatever reacts to the finished reset finds none
    // pending and later row changes are announced singly again.
    resetting_ = false;
    endResetModel();
}

// Views may read cells while a change is announced, when the dataset has already made it but they
// still count the old rows. Inserting at 2, model row 1 stays 1 and model row 2 reads dataset row
// 3. Removing at 2, model row 2 gives -1, as its data is gone, and model row 3 reads dataset row
// 2.
int DatasetModel::datasetRow(int modelRow) const
{
    switch (announcing_.kind) {
    case Announcing::Kind::Insert: return modelRow >= announcing_.row ? modelRow + 1 : modelRow;
    case Announcing::Kind::Remove:
        return modelRow == announcing_.row ? -1 : modelRow > announcing_.row ? modelRow - 1 : modelRow;
    case Announcing::Kind::None: break;
    }
    return modelRow;
}

// The inverse of datasetRow(). Inserting at 2, dataset row 2 gives -1 and row 3 gives 2; removing
// at 2, dataset row 2 gives 3. Rows beyond the count the views know also give -1.
int DatasetModel::modelRow(int datasetRow) const
{
    int row = datasetRow;
    switch (announcing_.kind) {
    case Announcing::Kind::Insert:
        if (datasetRow == announcing_.row)
            return -1;
        row = datasetRow > announcing_.row ? datasetRow - 1 : datasetRow;
        break;
    case Announcing::Kind::Remove: row = datasetRow >= announcing_.row ? datasetRow + 1 : datasetRow; break;
    case Announcing::Kind::None: break;
    }
    return row >= 0 && row < rowCount_ ? row : -1;
}

void DatasetModel::onRowInserted(int row)
{
    // With 3 rows known, an insertion fits up to row 3, just after the last. A higher row shows
    // that the count is out of step, so everything is re-read.
    if (!followsSingleRows() || row > rowCount_) {
        startReset();
        return;
    }
    announcing_ = {Announcing::Kind::Insert, row};
    beginInsertRows({}, row, row);
    // The mapping ends and the count grows between begin and end: views must find the old rows
    // during the first call and the new ones during the second.
    announcing_ = {};
    ++rowCount_;
    endInsertRows();
}

void DatasetModel::onRowRemoved(int row)
{
    if (!followsSingleRows() || row >= rowCount_) {
        startReset();
        return;
    }
    announcing_ = {Announcing::Kind::Remove, row};
    beginRemoveRows({}, row, row);
    announcing_ = {};
    --rowCount_;
    endRemoveRows();
}

void DatasetModel::onRowChanged(int row)
{
    if (!followsSingleRows()) {
        startReset();
        return;
    }
    if (row >= 0 && row < rowCount_ && !columns_.empty())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DatasetModel::onValuesChanged()
{
    if (followsSingleRows() && rowCount_ > 0 && !columns_.empty())
        emit dataChanged(index(0, 0), index(rowCount_ - 1, columnCount() - 1));
}

int DatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rowCount_; }

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    // An editable combo box asks for the text of no row while none is chosen: nothing, without a warning.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid) || !dataset_ || !dataset_->active())
        return {};
    const int row = datasetRow(index.row());
    const Field* field = fieldAt(index.column());
    // While a reset is open, rowCount_ still describes the old rows, so the row is also checked
    // against the dataset's present count.
    if (row < 0 || row >= dataset_->recordCount() || !field)
        return {};
    switch (role) {
    case Qt::DisplayRole: return dataset_->displayTextAt(row, field->index());
    case Qt::EditRole: return dataset_->textAt(row, field->index());
    case Qt::TextAlignmentRole: {
        const Qt::Alignment declared = column(index.column()).alignment();
        // An alignment of zero means none was declared, and the field's kind decides instead.
        return QVariant::fromValue((declared ? declared : kindAlignment(*field)) | Qt::AlignVCenter);
    }
    default: return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers get an empty text instead of the row numbers Qt shows by default.
    if (orientation == Qt::Vertical || section < 0 || section >= columnCount())
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    const GridColumn& gridColumn = column(section);
    switch (role) {
    case Qt::DisplayRole: return gridColumn.title();
    case Qt::TextAlignmentRole: return QVariant::fromValue(gridColumn.titleAlignment() | Qt::AlignVCenter);
    case Qt::FontRole:
        if (gridColumn.titleBold()) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default: return {};
    }
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // This goes by column only; setData() is what turns down rows other than the current one.
    const Field* field = fieldAt(index.column());
    if (editable_ && field && !field->readOnly())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) || !dataset_)
        return false;
    Field* field = fieldAt(index.column());
    // The field writes into the dataset's current row, so accepting an edit of another row would
    // change the wrong record.
    if (!field || datasetRow(index.row()) != dataset_->currentRow())
        return false;
    return runAction([&] { field->setAsString(value.toString()); });
}
