/*
 * Keeps the full date and time in value_ while the edit shows one part of it: setValue writes
 * both, and takeUserChange merges the user's edit back.
 */
#include "DateTimePicker.h"

#include "DataError.h"

DateTimePicker::DateTimePicker(Kind kind, DateTime designValue, QWidget* parent) : QDateTimeEdit(parent), kind_(kind)
{
    setDisplayFormat(kind == Kind::Date ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("HH:mm:00"));
    setCalendarPopup(kind == Kind::Date);
    setMinimumDate(dateScaleOrigin());
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &DateTimePicker::takeUserChange);
    setValue(designValue);
}

void DateTimePicker::setValue(DateTime value)
{
    if (value == DateTime{})
        throw DataError(QStringLiteral("You must be in ShowCheckbox mode to set to this date"));
    value_ = value;
    // setDateTime emits dateTimeChanged before it returns; the flag keeps value_ exactly as given,
    // even where the edit clamps what it shows.
    setting_ = true;
    setDateTime(value.toQDateTime());
    setting_ = false;
}

void DateTimePicker::takeUserChange(const QDateTime& shown)
{
    if (setting_)
        return;
    // The display has no seconds, so they come from the held value: 14:05:37 changed to 15:20
    // becomes 15:20:37.
    const QTime held = value_.time();
    value_ = kind_ == Kind::Date
                 ? DateTime::fromDateAndTime(shown.date(), held)
                 : DateTime::fromDateAndTime(value_.date(),
                                             QTime(shown.time().hour(), shown.time().minute(), held.second(), held.msec()));
}
