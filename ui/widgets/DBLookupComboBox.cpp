#include "DBLookupComboBox.h"

#include "Action.h"
#include "DataSource.h"
#include "DatasetModel.h"
#include "NarrowedList.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent), show_(this, [this] { showKey(); })
{
    // Every screen places the box at a size of its own: the box never measures its rows for a size of theirs, which
    // for a list of a quarter of a million clients means shaping every name (and a combo box measures them as soon as
    // it becomes editable).
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The shown row is decided here, never by the combo box's own choice of a row after the list changes.
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::choose);
}

void DBLookupComboBox::setList(DataSource* list, const QString& keyField, const QString& listField)
{
    setListDataset(list ? list->dataset() : nullptr, keyField, listField);
}

void DBLookupComboBox::setListDataset(Dataset* list, const QString& keyField, const QString& listField)
{
    list_ = list;
    listKey_ = keyField;
    // The combo box may delete a model it is the parent of when it takes another one.
    const QPointer<DatasetModel> old = listModel_;
    listModel_ = nullptr;
    if (list) {
        listModel_ = new DatasetModel(list, this);
        listModel_->setColumns({GridColumn(listField)});
        listModel_->setEditable(false);
        setModel(listModel_);
        const auto request = [this] { show_.request(); };
        connect(listModel_, &QAbstractItemModel::modelReset, this, request);
        connect(listModel_, &QAbstractItemModel::rowsInserted, this, request);
        connect(listModel_, &QAbstractItemModel::rowsRemoved, this, request);
        connect(listModel_, &QAbstractItemModel::dataChanged, this, request);
    }
    delete old.data();
    show_.request();
    show_.flush();
}

void DBLookupComboBox::bindKeyColumn(DataSource* source, const QString& field)
{
    delete binding_;
    binding_ = nullptr;
    source_ = source;
    keyColumn_ = field;
    Dataset* dataset = source ? source->dataset() : nullptr;
    show_.watch(dataset);
    if (dataset) {
        binding_ = new QObject(this);
        const auto request = [this] { show_.request(); };
        for (auto signal : {&Dataset::currentChanged, &Dataset::rowsReset, &Dataset::activeChanged,
                            &Dataset::stateChanged})
            connect(dataset, signal, binding_, request);
        connect(dataset, &Dataset::rowChanged, binding_, request);
    }
    show_.request();
    show_.flush();
}

void DBLookupComboBox::bindLookupColumn(DataSource* source, const QString& lookupField)
{
    const Field* lookup = source ? source->dataset()->findField(lookupField) : nullptr;
    if (!lookup || !lookup->isLookup()) {
        bindKeyColumn(source, lookupField);
        return;
    }
    setListDataset(lookup->def().listDataset, lookup->def().listKey, lookup->def().listResult);
    bindKeyColumn(source, lookup->def().keyField);
}

Field* DBLookupComboBox::keyColumn() const
{
    return source_ ? source_->dataset()->findField(keyColumn_) : nullptr;
}

Value DBLookupComboBox::keyValue() const
{
    if (!source_)
        return key_;
    const Field* column = keyColumn();
    return column ? column->value() : Value();
}

int DBLookupComboBox::rowOfKey(const Value& key) const
{
    if (key.isNull() || !list_ || !list_->active() || !listModel_)
        return -1;
    const Field* listKey = list_->findField(listKey_);
    if (!listKey)
        return -1;
    const int row = list_->firstRowHolding(listKey->index(), key);
    return row < 0 ? -1 : listModel_->modelRow(row);
}

void DBLookupComboBox::showKey()
{
    if (listModel_)
        listModel_->flush();
    showing_ = true;
    setCurrentIndex(rowOfKey(keyValue()));
    showing_ = false;
    // An editable combo box keeps its text when the chosen row stays the same; what was typed goes all the same.
    if (lineEdit() && !typing_) {
        const QString shown = currentIndex() >= 0 ? itemText(currentIndex()) : QString();
        if (lineEdit()->text() != shown)
            lineEdit()->setText(shown);
    }
}

void DBLookupComboBox::flush()
{
    show_.request();
    show_.flush();
}

void DBLookupComboBox::setKeyValue(const Value& key)
{
    if (source_)
        writeKey(key);
    else
        key_ = key;
    show_.request();
    show_.flush();
}

void DBLookupComboBox::writeKey(const Value& key)
{
    Field* column = keyColumn();
    if (!column)
        column = &source_->dataset()->fieldByName(keyColumn_);
    source_->editForUserChange();
    column->setKeyValue(key);
}

void DBLookupComboBox::choose(int index)
{
    if (showing_ || !list_ || !listModel_ || index < 0 || index >= listModel_->rowCount())
        return;
    const Field* listKey = list_->findField(listKey_);
    if (!listKey)
        return;
    chooseKey(list_->valueAt(listModel_->datasetRow(index), listKey->index()));
}

void DBLookupComboBox::chooseKey(const Value& key)
{
    endTyping();
    if (!source_)
        key_ = key;
    else
        runAction([&] { writeKey(key); });
    show_.request();
    show_.flush();
    emit keyValueChosen();
}

void DBLookupComboBox::keyPressEvent(QKeyEvent* event)
{
    show_.flush();
    if (completer_ && typingKey(event, false))
        return;
    QComboBox::keyPressEvent(event);
}


void DBLookupComboBox::mousePressEvent(QMouseEvent* event)
{
    show_.flush();
    QComboBox::mousePressEvent(event);
}

// --- narrowing as typed

void DBLookupComboBox::setNarrowsAsTyped()
{
    if (completer_)
        return;
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // No completion of Qt's own, and no choice of the row whose whole text was typed on Return or on leaving: a row is
    // chosen from a list only.
    const QPointer<QCompleter> inlineCompleter = completer();
    setCompleter(nullptr);
    delete inlineCompleter.data();
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);

    narrowed_ = new NarrowedList(this);
    completer_ = new QCompleter(narrowed_, this);
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setWidget(this);
    auto* list = new QListView;
    list->setUniformItemSizes(true); // a list of 20 000 goods is laid out without measuring each row
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    list->setFont(font()); // a window of its own: it would not take the screen's font otherwise
    completer_->setPopup(list);
    list->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &DBLookupComboBox::typed);
    // Leaving, by any means: the completer keeps the focus-out event from the combo box while its list is open.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == this && now != this && (typing_ || completer_->popup()->isVisible()))
            dropTyping();
    });
    connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this, &DBLookupComboBox::chooseListed);
    show_.request();
    show_.flush();
}

int DBLookupComboBox::shownField() const
{
    const Field* field = listModel_ ? listModel_->fieldAt(0) : nullptr;
    return field ? field->index() : -1;
}

void DBLookupComboBox::typed(const QString& text)
{
    typing_ = true;
    narrowed_->narrow(list_, shownField(), text);
    showList(0);
}

void DBLookupComboBox::openList()
{
    narrowed_->narrow(list_, shownField(), typing_ ? lineEdit()->text() : QString());
    const int chosen = typing_ || !listModel_ || currentIndex() < 0 ? -1 : listModel_->datasetRow(currentIndex());
    showList(std::max(0, chosen < 0 ? 0 : narrowed_->rowOf(chosen)));
}

void DBLookupComboBox::showList(int row)
{
    QAbstractItemView* list = completer_->popup();
    if (narrowed_->rowCount() == 0) {
        list->hide();
        return;
    }
    completer_->complete();
    const QModelIndex index = completer_->completionModel()->index(row, 0);
    list->setCurrentIndex(index);
    list->scrollTo(index);
}

bool DBLookupComboBox::typingKey(QKeyEvent* event, bool atList)
{
    QAbstractItemView* list = completer_->popup();
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        if (event->modifiers() & Qt::AltModifier)
            return false; // the whole list, as in any combo box
        if (!list->isVisible())
            openList();
        else if (!atList)
            QApplication::sendEvent(list, event);
        else
            return false;
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!typing_ && !list->isVisible())
            return false;
        chooseListed(list->isVisible() ? list->currentIndex() : QModelIndex());
        return true;
    case Qt::Key_Escape:
        if (!typing_ && !list->isVisible())
            return false;
        dropTyping();
        return true;
    default:
        // The text shown names the chosen row: what the user starts to type replaces it.
        if (!typing_ && !event->text().isEmpty() && event->text().front().isPrint())
            lineEdit()->selectAll();
        return false;
    }
}

void DBLookupComboBox::chooseListed(const QModelIndex& index)
{
    int row = -1;
    if (index.isValid()) {
        const auto* completion = qobject_cast<const QAbstractProxyModel*>(index.model());
        row = completion ? completion->mapToSource(index).row() : index.row();
    } else if (typing_ && narrowed_->rowCount() > 0)
        row = 0;
    const Field* listKey = list_ ? list_->findField(listKey_) : nullptr;
    if (row < 0 || row >= narrowed_->rowCount() || !listKey) {
        dropTyping();
        return;
    }
    chooseKey(list_->valueAt(narrowed_->datasetRow(row), listKey->index()));
}

void DBLookupComboBox::endTyping()
{
    typing_ = false;
    if (!completer_)
        return;
    completer_->popup()->hide();
    narrowed_->clear();
}

void DBLookupComboBox::dropTyping()
{
    endTyping();
    show_.request();
    show_.flush();
}

bool DBLookupComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // Keys come to the open list first; what it leaves, the completer hands to the combo box.
    if (completer_ && watched == completer_->popup() && event->type() == QEvent::KeyPress) {
        show_.flush();
        if (typingKey(static_cast<QKeyEvent*>(event), true))
            return true;
    }
    return QComboBox::eventFilter(watched, event);
}
