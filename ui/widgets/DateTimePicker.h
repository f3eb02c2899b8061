#pragma once

#include "DateTime.h"

#include <QDateTimeEdit>

// A date picker (shown "dd.MM.yyyy") or a time picker (shown "HH:mm:00") holding one date-and-time value: the user
// changes its date part in a date picker and its time part in a time picker; the other part stays as it was. A date
// picker starts at today at midnight, a time picker at the current time of day on the zero day of the date scale.
//
// Typing works as in a date field: digits fill the selected section and move on to the next one once it is
// complete; a separator moves on too, unless the section just moved on by itself. A day the month shown lacks (31
// in November) is taken as that month's last until the month or year typed next has it. A click into a section
// selects it, so that what is typed next replaces it.
class DateTimePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    enum class Kind { Date, Time };

    explicit DateTimePicker(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    DateTime value() const { return value_; }
    // The zero day of the date scale (30.12.1899 at midnight, what an empty column reads as) cannot be shown: setting
    // it throws DataError "You must be in ShowCheckbox mode to set to this date" and keeps the value.
    void setValue(DateTime value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void display(DateTime value);
    void takeUserChange(const QDateTime& shown);
    void putBackTypedDay();

    Kind kind_;
    DateTime value_;
    bool setting_ = false;
    // The last digit completed its section and the next section was selected.
    bool movedOnByDigits_ = false;
    // The day last typed into the day section, which may be more than the month shown then has; 0: none.
    int typedDay_ = 0;
};
