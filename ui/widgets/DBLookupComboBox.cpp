#include "DBLookupComboBox.h"

#include "Action.h"
#include "DataSource.h"
#include "DatasetModel.h"

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent), show_(this, [this] { showKey(); })
{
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
    for (int row = 0; row < listModel_->rowCount(); ++row)
        if (list_->valueAt(listModel_->datasetRow(row), listKey->index()) == key)
            return row;
    return -1;
}

void DBLookupComboBox::showKey()
{
    if (listModel_)
        listModel_->flush();
    showing_ = true;
    setCurrentIndex(rowOfKey(keyValue()));
    showing_ = false;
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
    const Value key = list_->valueAt(listModel_->datasetRow(index), listKey->index());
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
    QComboBox::keyPressEvent(event);
}

void DBLookupComboBox::mousePressEvent(QMouseEvent* event)
{
    show_.flush();
    QComboBox::mousePressEvent(event);
}
