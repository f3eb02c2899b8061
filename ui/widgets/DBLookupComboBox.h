#pragma once

#include "DeferredUpdate.h"
#include "DataSource.h"
#include "Value.h"

#include <QComboBox>
#include <QPointer>

class DatasetModel;
class Field;

// A combo box that lists the rows of a list dataset by one of its columns, each row standing for the value of the
// list's key column. The list follows the list dataset (rows added, removed, changed, re-read or re-ordered).
//
// Three ways to use it:
// - unbound: it keeps its own key value, NULL until a row is chosen (keyValue(), setKeyValue());
// - bound to a key column of another data source (bindKeyColumn): it shows the list row whose key that column holds
//   in the current row, and a choice writes the chosen key into the column;
// - bound to a lookup column (bindLookupColumn): the list, its key and the column shown are the lookup's, and a
//   choice writes the chosen list key into the lookup's key column; the lookup value follows.
// A choice in a bound combo box puts the dataset into edit state first (auto-edit); failures are reported and the
// shown row comes back.
class DBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    void setList(DataSource* list, const QString& keyField, const QString& listField);
    void bindKeyColumn(DataSource* source, const QString& field);
    void bindLookupColumn(DataSource* source, const QString& lookupField);

    bool isBound() const { return source_ != nullptr; }
    DataSource* boundSource() const { return source_; }
    // The key column a bound combo box writes (a lookup column's key column when bound to a lookup).
    const QString& boundColumn() const { return keyColumn_; }
    // Unbound: the chosen row's key, NULL when none. Bound: the bound column's value in the current row.
    Value keyValue() const;
    // Selects the list row with this key (NULL: none). Bound, this is a choice: it writes the column and throws
    // DataError when that fails.
    void setKeyValue(const Value& key);
    // Chooses the list row at this position, as the user does.
    void choose(int index);
    // Brings the list and the shown row up to date now.
    void flush();

signals:
    // The key value changed by a choice.
    void keyValueChosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setListDataset(Dataset* list, const QString& keyField, const QString& listField);
    Field* keyColumn() const;
    int rowOfKey(const Value& key) const;
    void showKey();
    void writeKey(const Value& key);

    QPointer<Dataset> list_;
    QString listKey_;
    DatasetModel* listModel_ = nullptr;
    QPointer<DataSource> source_;
    QString keyColumn_;
    QObject* binding_ = nullptr;
    Value key_;
    DeferredUpdate show_;
    bool showing_ = false;
};
