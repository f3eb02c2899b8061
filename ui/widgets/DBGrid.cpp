/*
 * Shows a dataset as a table and keeps the view's current cell and the dataset's current row in
 * step, both ways. Dataset signals request follow_, which runs follow() to place the cell and the
 * marker; a move made in the view goes through currentChanged() to moveTo(), and following_ keeps
 * the first path from setting off the second. Before a cell opens, beginCellEdit() makes its row
 * current and puts it into edit state. The text goes back through writeCell(), reached from the
 * view's commitData() or from the record updater's writeOpenCell(), and refused text keeps the
 * cell open.
 */
#include "DBGrid.h"

#include "Action.h"
#include "CellEditorDelegate.h"
#include "Conversions.h"
#include "DataSource.h"
#include "DatasetModel.h"
#include "GridExport.h"
#include "RecordDeletion.h"
#include "RowMarkerHeader.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
constexpr auto editingTriggers = QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::DoubleClicked;

RowMarkerHeader::Marker markerOf(Dataset::State state)
{
    switch (state) {
    case Dataset::State::Edit: return RowMarkerHeader::Marker::Edit;
    case Dataset::State::Insert: return RowMarkerHeader::Marker::Insert;
    case Dataset::State::Inactive:
    case Dataset::State::Browse: break;
    }
    return RowMarkerHeader::Marker::Browse;
}
}

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent), marker_(new RowMarkerHeader(this)), export_(new GridExport(this)),
      follow_(this, [this] { follow(); })
{
    setVerticalHeader(marker_);
    // Rows of one height keep painting and scrolling independent of the number of rows.
    marker_->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(editingTriggers);
    setWordWrap(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The open cell is written before the title click is announced; when its text is refused,
    // runAction() returns false and titleClicked is not emitted.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (model_ && section >= 0 && section < model_->columnCount() && runAction([this] { writeOpenCell(); }))
            emit titleClicked(model_->column(section).field());
    });
}

void DBGrid::setDataSource(DataSource* source)
{
    if (model_) {
        // follow_ belongs to the grid and outlives the model, so its connections are cut by hand;
        // those made with the model as context object end when the model is deleted.
        disconnect(model_->dataset(), nullptr, &follow_, nullptr);
        QAbstractItemModel* old = model_;
        // Cleared before setModel(), so that a currentChanged() arriving during the switch finds
        // no model and returns early.
        model_ = nullptr;
        setModel(nullptr);
        delete old;
    }
    source_ = source;
    follow_.watch(source ? source->dataset() : nullptr);
    if (!source)
        return;
    Dataset* dataset = source->dataset();
    model_ = new DatasetModel(dataset, this);
    model_->setColumns(columns_);
    model_->setEditable(!readOnly_);
    setModel(model_);
    auto* oldDelegate = itemDelegate();
    setItemDelegate(new CellEditorDelegate(model_, this));
    // A view does not delete the delegate it is relieved of, so without this each change of source
    // would leave one behind.
    delete oldDelegate;
    connect(model_, &QAbstractItemModel::modelReset, this, &DBGrid::applyColumnLayout);
    for (auto signal : {&Dataset::currentChanged, &Dataset::stateChanged, &Dataset::rowsReset})
        connect(dataset, signal, &follow_, &DeferredUpdate::request);
    for (auto signal : {&Dataset::rowInserted, &Dataset::rowRemoved})
        connect(dataset, signal, &follow_, &DeferredUpdate::request);
    // Runs at once rather than through follow_: a cell whose row stopped being edited must not
    // stay open until the next turn of the event loop.
    for (auto signal : {&Dataset::currentChanged, &Dataset::stateChanged, &Dataset::rowsReset})
        connect(dataset, signal, model_, [this] { onDatasetMoved(); });
    dataset->addRecordUpdater(model_, [this] { writeOpenCell(); });
    applyColumnLayout();
    follow_.request();
    follow_.flush();
}

void DBGrid::setColumns(std::vector<GridColumn> columns)
{
    // Kept even without a model; setDataSource() hands them to the model it creates later.
    columns_ = std::move(columns);
    if (!model_)
        return;
    model_->setColumns(columns_);
    applyColumnLayout();
    follow_.request();
}

void DBGrid::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    setEditTriggers(readOnly ? NoEditTriggers : editingTriggers);
    if (model_)
        model_->setEditable(!readOnly);
}

void DBGrid::applyColumnLayout()
{
    for (int c = 0; c < model_->columnCount(); ++c) {
        const GridColumn& column = model_->column(c);
        setColumnHidden(c, !column.isVisible());
        // A declared width of 0 or less means none was stated, and the default is computed
        // instead.
        setColumnWidth(c, column.width() > 0 ? column.width() : defaultWidth(c));
    }
    follow_.request();
}

// Wide enough for the title and for the values a column of this kind and size holds, within reason.
int DBGrid::defaultWidth(int column) const
{
    const GridColumn& gridColumn = model_->column(column);
    QFont titleFont = font();
    titleFont.setBold(gridColumn.titleBold());
    const int title = QFontMetrics(titleFont).horizontalAdvance(gridColumn.title());
    int characters = 10;
    if (const Field* field = model_->fieldAt(column)) {
        switch (field->kind()) {
        // The column's width is held between 4 and 40 characters, with 20 when it states none: a
        // width of 100 gives 40, a width of 2 gives 4. With an average character of 7 pixels, 40
        // characters make 280, and the margin below brings that to 292 unless the title is wider.
        case ColumnKind::Text: characters = std::clamp(field->width() > 0 ? field->width() : 20, 4, 40); break;
        case ColumnKind::DateTime: characters = 10; break;
        case ColumnKind::Money: characters = 12; break;
        case ColumnKind::AutoKey:
        case ColumnKind::Integer: characters = 8; break;
        }
    }
    return std::max(title, characters * fontMetrics().averageCharWidth()) + 12;
}

void DBGrid::flush()
{
    if (model_)
        model_->flush();
    follow_.flush();
}

// Puts the view's current cell and the marker on the dataset's current row.
void DBGrid::follow()
{
    if (!model_)
        return;
    // The model catches up first, so that the row count and the indexes used below match the
    // dataset.
    model_->flush();
    Dataset* dataset = model_->dataset();
    const int row = dataset->active() ? dataset->currentRow() : -1;
    marker_->setMarker(row, markerOf(dataset->state()));
    const QModelIndex current = currentIndex();
    if (row >= 0 && row < model_->rowCount() && current.row() == row)
        return;
    // setCurrentIndex() calls currentChanged(), which would take this for a move by the user and
    // send it back to the dataset.
    following_ = true;
    if (row >= 0 && row < model_->rowCount()) {
        int column = current.isValid() ? current.column() : 0;
        // Steps right past hidden columns and stops at the last one: with columns 0 and 1 of four
        // hidden, a start at 0 ends at 2.
        while (column < model_->columnCount() - 1 && isColumnHidden(column))
            ++column;
        const QModelIndex target = model_->index(row, column);
        setCurrentIndex(target);
        scrollTo(target);
    } else {
        setCurrentIndex({});
    }
    following_ = false;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The base class commits and closes the editor of the cell left behind, through the overrides
    // below, so afterwards an editor still found on that cell means its text was refused.
    QTableView::currentChanged(current, previous);
    if (following_ || !model_ || !current.isValid())
        return;
    Dataset* dataset = model_->dataset();
    // The cell left behind refused its text and stays open: the row stays current.
    if (previous.isValid() && indexWidget(previous)) {
        follow_.request();
        return;
    }
    const int row = model_->datasetRow(current.row());
    if (row != dataset->currentRow())
        runAction([&] { dataset->moveTo(row); });
    // The dataset may have stayed (a refused post) or landed elsewhere (a dropped new row above).
    follow_.request();
}

bool DBGrid::opensEditor(const QModelIndex& index, EditTrigger trigger) const
{
    // Answers beforehand whether the view is about to open an editor, so that edit() touches the
    // dataset only in that case.
    return source_ && !readOnly_ && index.isValid() && (trigger & editTriggers()) && state() != EditingState &&
           (model_->flags(index) & Qt::ItemIsEditable);
}

bool DBGrid::refusesKey(const QModelIndex& index, QEvent* event) const
{
    if (!event || event->type() != QEvent::KeyPress)
        return false;
    const Field* field = model_->fieldAt(index.column());
    // Keys without text, such as F2, and control characters are never refused here.
    for (const QChar c : static_cast<QKeyEvent*>(event)->text())
        if (c.isPrint() && !editAccepts(field->kind(), c))
            return true;
    return false;
}

bool DBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (opensEditor(index, trigger)) {
        // A character the column refuses neither opens the cell nor starts editing the row.
        if (trigger == AnyKeyPressed && refusesKey(index, event)) {
            QApplication::beep();
            // True tells the view that the key has been dealt with.
            return true;
        }
        if (!beginCellEdit(index))
            return false;
    }
    const bool opened = QTableView::edit(index, trigger, event);
    // The index is persistent, so it keeps to its cell when rows are inserted or removed above it.
    if (opened && state() == EditingState)
        editedCell_ = index;
    return opened;
}

QWidget* DBGrid::openEditor() const
{
    // editedCell_ is not cleared when a cell closes, so the editing state has to be tested as
    // well.
    return state() == EditingState && editedCell_.isValid() ? indexWidget(editedCell_) : nullptr;
}

// Writes what the user changed in the cell into the column of the current row.
void DBGrid::writeCell(QWidget* editor)
{
    const auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !line->isModified() || !model_)
        return;
    Dataset* dataset = model_->dataset();
    Field* field = model_->fieldAt(editedCell_.column());
    // The field writes into the dataset's current row; without the row test, the text could land
    // in another record.
    if (!field || !dataset->isEditing() || model_->datasetRow(editedCell_.row()) != dataset->currentRow())
        return;
    field->setAsString(line->text());
}

void DBGrid::writeOpenCell()
{
    QWidget* editor = openEditor();
    if (!editor)
        return;
    writeCell(editor);
    // Not reached when writeCell() throws, which leaves the cell open and lets the error stop the
    // operation that asked for the write. The base class is called directly because cellRefused_
    // concerns only the view's own commits.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DBGrid::commitData(QWidget* editor)
{
    if (editor != openEditor()) {
        QTableView::commitData(editor);
        return;
    }
    // The view commits and then closes as two separate calls; the flag carries the outcome of the
    // first to closeEditor().
    cellRefused_ = !runAction([&] { writeCell(editor); });
}

void DBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (cellRefused_) {
        // Holds back one close only. After Enter with refused text the cell stays open; Esc then
        // closes it, since it commits nothing and so does not set the flag again.
        cellRefused_ = false;
        editor->setFocus();
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void DBGrid::closeOpenCell()
{
    // Bypasses the closeEditor() override and commits nothing, so the text typed is dropped.
    if (QWidget* editor = openEditor())
        QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

// A cell open over a row that is no longer being edited, or no longer current, has nothing left to write into.
void DBGrid::onDatasetMoved()
{
    if (!openEditor())
        return;
    const Dataset* dataset = model_->dataset();
    if (!dataset->isEditing() || model_->datasetRow(editedCell_.row()) != dataset->currentRow())
        closeOpenCell();
}

bool DBGrid::beginCellEdit(const QModelIndex& index)
{
    Dataset* dataset = model_->dataset();
    // The move comes first because edit state applies to the current row. When either step fails,
    // the result is false and edit() opens no editor.
    return runAction([&] {
        const int row = model_->datasetRow(index.row());
        if (row != dataset->currentRow())
            dataset->moveTo(row);
        source_->editForUserChange();
    });
}

void DBGrid::keyPressEvent(QKeyEvent* event)
{
    // Pending changes are applied first, so that the key acts on the dataset's present row and not
    // on the one last painted.
    flush();
    if (!source_ || readOnly_) {
        QTableView::keyPressEvent(event);
        return;
    }
    Dataset& dataset = *source_->dataset();
    // Keys of the numeric keypad carry a modifier of their own; masking it lets its Insert, Delete
    // and Down work like the others.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Insert && modifiers == Qt::NoModifier) {
        runAction([&] { dataset.insert(); });
    } else if (event->key() == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
        deleteRecordAfterConfirmation(dataset);
    } else if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier && dataset.isEditing()) {
        runAction([&] { dataset.cancel(); });
    } else if (event->key() == Qt::Key_Down && modifiers == Qt::NoModifier && model_->rowCount() > 0 &&
               currentIndex().row() == model_->rowCount() - 1) {
        appendRow();
    } else {
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
    flush();
}

// Moving down from the last row adds a row, unless that row is a new one nothing was typed into yet.
void DBGrid::appendRow()
{
    Dataset& dataset = *source_->dataset();
    // Typing still held by controls is written into the row before isModified() is asked;
    // otherwise a new row with text in an open editor would count as untouched. A refusal ends the
    // attempt.
    if (!runAction([&] { dataset.updateRecord(); }))
        return;
    if (dataset.state() == Dataset::State::Insert && !dataset.isModified())
        return;
    runAction([&] { dataset.append(); });
}

void DBGrid::mousePressEvent(QMouseEvent* event)
{
    // The rows are brought up to date before the click is resolved to a cell.
    flush();
    // A right click opens the context menu over the rows as they are: it makes no row current, so it neither
    // stores nor drops what is typed.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void DBGrid::contextMenuEvent(QContextMenuEvent* event)
{
    export_->popUpMenu(event->globalPos());
    event->accept();
}
