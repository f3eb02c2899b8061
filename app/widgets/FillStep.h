#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

class Dataset;
class DateTimePicker;
class DBLookupComboBox;
class QLineEdit;

// One entry of a change dialog's fill: a control set from a column of the current row.
class FillEntry {
public:
    FillEntry(QLineEdit* edit, QString column) : edit_(edit), column_(std::move(column)) {}          // the text
    FillEntry(DateTimePicker* picker, QString column) : picker_(picker), column_(std::move(column)) {} // date-time
    FillEntry(DBLookupComboBox* combo, QString column) : combo_(combo), column_(std::move(column)) {} // key value

    // Throws DataError (an unknown column, a picker given an empty date-time).
    void readFrom(const Dataset& dataset) const;

private:
    QLineEdit* edit_ = nullptr;
    DateTimePicker* picker_ = nullptr;
    DBLookupComboBox* combo_ = nullptr;
    QString column_;
};

// Fills controls from the current row in order; the first failure ends it, the later controls keep what they held.
class FillStep {
public:
    FillStep() = default;
    FillStep(std::initializer_list<FillEntry> entries) : entries_(entries) {}

    void runFrom(const Dataset& dataset) const;

private:
    std::vector<FillEntry> entries_;
};
