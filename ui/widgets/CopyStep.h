#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

class Dataset;
class DateTimePicker;
class DBEdit;
class DBLookupComboBox;
class QLineEdit;

// How a control's value becomes a column value.
enum class Conversion {
    Text,       // the edit's text unchanged; empty text stores NULL
    Integer,    // the edit's text as a signed 32-bit whole number
    Currency,   // the edit's text as money, rounded to four decimals
    Date,       // the picker's whole date-and-time value
    Time,       // the same, from a time picker
    KeyValue,   // the combo box's key value; NULL when it has none
    ColumnText, // the edit's text through the column's own text conversion
};

// One binding of a form: a control, its conversion and its column. The same binding copies the control into the
// column (the copy step of a save command) and fills the control from the column (a change dialog on show).
//
// A data-aware control names its column once, where it is bound: its entry takes that column from it (and writes it
// in the dataset the step runs on, which is the control's own), so the constructors for bound controls take no
// column. A plain control names the column here.
class CopyEntry {
public:
    // Text, Integer, Currency or ColumnText from a plain edit; a data-aware edit must use the next one.
    CopyEntry(QLineEdit* edit, Conversion conversion, QString column);
    // The same from a data-aware edit, into the column it is bound to.
    CopyEntry(DBEdit* edit, Conversion conversion);
    CopyEntry(DBEdit* edit, Conversion conversion, QString column) = delete;
    // Date or Time from a picker.
    CopyEntry(DateTimePicker* picker, Conversion conversion, QString column);
    // KeyValue from a lookup combo box bound to no column.
    CopyEntry(DBLookupComboBox* combo, Conversion conversion, QString column);
    // KeyValue from a bound lookup combo box, into its key column.
    CopyEntry(DBLookupComboBox* combo, Conversion conversion);

    // Reads the control, converts, and writes the column of the dataset's current row; throws DataError.
    void writeInto(Dataset& dataset) const;
    // Sets the control from the column of the current row: an edit to the column's text, a picker to its date-time,
    // a combo box to its key; throws DataError (an unknown column, a picker given an empty date-time).
    void readFrom(const Dataset& dataset) const;
    // Whether the control holds a value of its own rather than following a column (a picker, an unbound combo box).
    bool holdsOwnValue() const;
    // Remembers the control's own value and returns what sets it back.
    std::function<void()> keepOwnValue() const;
    // A data-aware edit's entry makes the edit hand over what is typed through this entry's conversion (see
    // DBEdit::setHandOver); nothing for other controls.
    void convertHandOver() const;

private:
    QString column() const;

    QLineEdit* edit_ = nullptr;
    DBEdit* boundEdit_ = nullptr;
    DateTimePicker* picker_ = nullptr;
    DBLookupComboBox* combo_ = nullptr;
    Conversion conversion_;
    QString column_; // a plain control's; a bound one's is read from the control
};

// The binding table of a form, stated once. As the copy of a save command (runOn) it writes control values into
// columns of the current row, in order; nothing is checked beyond the conversions, and the first entry that fails
// ends the step with its DataError: the columns written before it keep their new values in the pending row, it and
// the later ones keep what they held. As a fill (fillFrom) it sets the controls from the current row in the same
// order; the first failure ends it, the later controls keep what they held.
//
// What the user types into a data-aware edit reaches the row by one path, the edit's hand-over, converted by the
// entry's conversion: the form that runs the step (an entry panel, a record dialog) calls convertHandOvers() once;
// the copy step has the edit hand its typing over (DBEdit::handOverTo), after which Post's record updaters find
// nothing left to write; an operation that leaves the pending row without the copy step (a move, a print, Refresh)
// has the edit hand it over the same way. A text the entry refuses is refused with the entry's message whichever
// operation meets it first.
class CopyStep {
public:
    CopyStep() = default;
    CopyStep(std::initializer_list<CopyEntry> entries) : entries_(entries) {}

    void runOn(Dataset& dataset) const;
    void fillFrom(const Dataset& dataset) const;
    // Sets the controls that hold a value of their own from the current row (a control the row's value cannot go
    // into keeps its own); returns what gives them back their own values, empty when the table has no such control.
    std::function<void()> showOwnValuesOf(const Dataset& dataset) const;
    // Makes the data-aware edits of the table hand their typing over through their entries' conversions.
    void convertHandOvers() const;

private:
    std::vector<CopyEntry> entries_;
};
