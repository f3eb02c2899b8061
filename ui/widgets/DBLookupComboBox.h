#pragma once

#include "DeferredUpdate.h"
#include "DataSource.h"
#include "Value.h"

#include <QComboBox>
#include <QPointer>

class DatasetModel;
class Field;
class NarrowedList;
class QCompleter;
class QKeyEvent;
class QModelIndex;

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
//
// One that narrows as typed (setNarrowsAsTyped) takes typing: as the user types, a list under it offers the rows
// whose shown text holds what he typed, in any letter case (NarrowedList.h); Down opens that list (every row when
// nothing is typed), Up and Down move in it, and Enter or a click chooses the row marked there (the first when
// none is) as choosing from the whole list does. Escape, or leaving the combo box, drops what was typed and shows
// the chosen row again: nothing typed is ever written. The whole list still drops down from the arrow.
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
    // Lets the user type into it to narrow the list (see above).
    void setNarrowsAsTyped();

signals:
    // The key value changed by a choice.
    void keyValueChosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setListDataset(Dataset* list, const QString& keyField, const QString& listField);
    Field* keyColumn() const;
    int rowOfKey(const Value& key) const;
    void showKey();
    void writeKey(const Value& key);
    void chooseKey(const Value& key);

    // Narrowing as typed.
    int shownField() const;
    void typed(const QString& text);
    void openList();
    void showList(int row);
    // Takes a key meant for the typing (`atList`: it came to the open list); false when it is not one.
    bool typingKey(QKeyEvent* event, bool atList);
    void chooseListed(const QModelIndex& index);
    // Ends the typing: the list closes and is emptied.
    void endTyping();
    // Ends the typing and shows the chosen row again.
    void dropTyping();

    QPointer<Dataset> list_;
    QString listKey_;
    DatasetModel* listModel_ = nullptr;
    QPointer<DataSource> source_;
    QString keyColumn_;
    QObject* binding_ = nullptr;
    Value key_;
    DeferredUpdate show_;
    bool showing_ = false;
    NarrowedList* narrowed_ = nullptr;
    QCompleter* completer_ = nullptr;
    bool typing_ = false;
};
