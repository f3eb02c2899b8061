#pragma once

#include "CharacterLimitedEdit.h"
#include "DeferredUpdate.h"
#include "DataSource.h"

#include <QPointer>
#include <functional>

class ColumnKeyFilter;
class Field;

// A line edit bound to one column of a data source's current row.
//
// It shows the column's display text and follows moves of the current row and changes of the row. It takes only the
// characters the column's kind accepts (a refused one beeps) and, for text, at most the column's width in characters
// (see CharacterLimitedEdit). The user's first change puts the dataset into edit state through the data source's
// auto-edit (insert state when it holds no row); when that fails, the failure is reported and the column's text comes
// back. From then on the edit keeps what the user typed until the row is posted, cancelled or left; re-ordering, a
// refresh and rows arriving from other programs keep it. Escape restores the column's current value.
//
// The edit hands what is typed over to the column as a record updater of its dataset (Post, a move, Insert, Refresh,
// Delete and completing the row have it write first), through one conversion: the column's own text conversion, or
// the one stated for the edit by the copy step of the form it belongs to (setHandOver). The copy step's save hands
// the text over through the same call (handOverTo), after which the record updater has nothing left to write until
// the user types again: typing reaches the row by one path, converted one way, written once.
//
// The text follows the dataset once per turn of the event loop; read it with shownText(), which catches up first.
class DBEdit : public CharacterLimitedEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    DBEdit(DataSource* source, const QString& field, QWidget* parent = nullptr);

    void bind(DataSource* source, const QString& field);
    DataSource* dataSource() const { return source_; }
    const QString& dataField() const { return fieldName_; }
    // The column's text in the current row, or what the user has typed over it.
    QString shownText();
    // Whether the edit holds the user's typing that the column has not taken yet.
    bool holdsTyping() const { return typed_; }

    // Writes the text typed into the column; throws DataError when the text does not convert.
    using HandOver = std::function<void(Field& column, const QString& text)>;
    // Replaces the column's own text conversion as the way typing is handed over (a copy step's entry for the edit).
    void setHandOver(HandOver handOver);
    // Hands the shown text over to `column` now (the copy step of a save); throws DataError when it does not convert.
    void handOverTo(Field& column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Field* field() const;
    void reload();
    void forgetTyping();
    void onUserEdit();
    void writeTyping();

    QPointer<DataSource> source_;
    QString fieldName_;
    ColumnKeyFilter* filter_;
    QObject* binding_ = nullptr; // owns the signal connections and the record updater of the current binding
    DeferredUpdate reload_;
    bool typed_ = false;
    bool handedOver_ = false; // the typing is in the column already; the record updater writes it no more
    HandOver handOver_;
};
