#pragma once

#include "DateTime.h"

#include <QDateTimeEdit>

// A date picker (shown "dd.MM.yyyy") or a time picker (shown "HH:mm:00") holding one date-and-time value: the user
// changes its date part in a date picker and its time part in a time picker; the other part stays as it was. Each
// picker starts at the design value its screen gives.
class DateTimePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    enum class Kind { Date, Time };

    DateTimePicker(Kind kind, DateTime designValue, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    DateTime value() const { return value_; }
    // The zero day of the date scale (30.12.1899 at midnight, what an empty column reads as) cannot be shown: setting
    // it throws DataError "You must be in ShowCheckbox mode to set to this date" and keeps the value.
    void setValue(DateTime value);

private:
    void takeUserChange(const QDateTime& shown);

    Kind kind_;
    DateTime value_;
    bool setting_ = false;
};
