#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

class Dataset;
class DateTimePicker;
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

// One entry of a copy step: a control, its conversion and the column written.
class CopyEntry {
public:
    // Text, Integer, Currency or ColumnText from a plain or data-aware edit.
    CopyEntry(QLineEdit* edit, Conversion conversion, QString column);
    // Date or Time from a picker.
    CopyEntry(DateTimePicker* picker, Conversion conversion, QString column);
    // KeyValue from a lookup combo box.
    CopyEntry(DBLookupComboBox* combo, Conversion conversion, QString column);

    // Reads the control, converts, and writes the column of the dataset's current row; throws DataError.
    void writeInto(Dataset& dataset) const;

private:
    QLineEdit* edit_ = nullptr;
    DateTimePicker* picker_ = nullptr;
    DBLookupComboBox* combo_ = nullptr;
    Conversion conversion_;
    QString column_;
};

// The copy of a save command: control values written into columns of the current row, in order. Nothing is checked
// beyond the conversions. The first entry that fails ends the step with its DataError: the columns written before it
// keep their new values in the pending row, it and the later ones keep what they held.
class CopyStep {
public:
    CopyStep(std::initializer_list<CopyEntry> entries) : entries_(entries) {}

    void runOn(Dataset& dataset) const;

private:
    std::vector<CopyEntry> entries_;
};
