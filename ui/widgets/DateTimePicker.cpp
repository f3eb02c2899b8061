#include "DateTimePicker.h"

#include "DataError.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {
DateTime startValue(DateTimePicker::Kind kind)
{
    const QDateTime now = QDateTime::currentDateTime();
    return kind == DateTimePicker::Kind::Date ? DateTime::fromDate(now.date())
                                              : DateTime::fromDateAndTime(dateScaleOrigin(), now.time());
}

bool isSeparator(const QString& text)
{
    static const QString separators = QStringLiteral(".,/-: ");
    return text.size() == 1 && separators.contains(text[0]);
}
}

DateTimePicker::DateTimePicker(Kind kind, QWidget* parent) : QDateTimeEdit(parent), kind_(kind)
{
    setDisplayFormat(kind == Kind::Date ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("HH:mm:00"));
    setCalendarPopup(kind == Kind::Date);
    setMinimumDate(dateScaleOrigin());
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &DateTimePicker::takeUserChange);
    lineEdit()->installEventFilter(this);
    // Just after midnight a time picker's start is the zero value itself, which setValue refuses.
    display(startValue(kind));
}

void DateTimePicker::setValue(DateTime value)
{
    if (value == DateTime{})
        throw DataError(QStringLiteral("You must be in ShowCheckbox mode to set to this date"));
    display(value);
}

void DateTimePicker::display(DateTime value)
{
    value_ = value;
    setting_ = true;
    setDateTime(value.toQDateTime());
    setting_ = false;
}

void DateTimePicker::takeUserChange(const QDateTime& shown)
{
    if (setting_)
        return;
    const QTime held = value_.time();
    value_ = kind_ == Kind::Date
                 ? DateTime::fromDateAndTime(shown.date(), held)
                 : DateTime::fromDateAndTime(value_.date(),
                                             QTime(shown.time().hour(), shown.time().minute(), held.second(), held.msec()));
}

void DateTimePicker::keyPressEvent(QKeyEvent* event)
{
    // "15.12.2026": the dot after "15" only confirms the move the second digit already made.
    if (movedOnByDigits_ && isSeparator(event->text())) {
        movedOnByDigits_ = false;
        event->accept();
        return;
    }
    const Section before = currentSection();
    const bool digit = event->text().size() == 1 && event->text()[0].isDigit();
    const QString dayTyped = digit && before == DaySection
                                 ? (lineEdit()->hasSelectedText() ? QString() : sectionText(DaySection)) + event->text()
                                 : QString();
    QDateTimeEdit::keyPressEvent(event);
    movedOnByDigits_ = digit && currentSection() != before;
    if (!dayTyped.isEmpty())
        typedDay_ = dayTyped.toInt();
    else if (digit)
        putBackTypedDay();
    else if (!isSeparator(event->text()))
        typedDay_ = 0;
}

// The day section takes only a day of the month shown (31 becomes 30 in November); once the month or year typed
// after it has that day, the day typed comes back.
void DateTimePicker::putBackTypedDay()
{
    const QDate shown = date();
    const QDate typed(shown.year(), shown.month(), typedDay_);
    if (typedDay_ == 0 || shown.day() == typedDay_ || !typed.isValid())
        return;
    const Section typing = currentSection();
    const bool selected = lineEdit()->hasSelectedText();
    const int cursor = lineEdit()->cursorPosition();
    setDate(typed);
    if (selected)
        setSelectedSection(typing);
    else
        lineEdit()->setCursorPosition(cursor);
}

void DateTimePicker::focusInEvent(QFocusEvent* event)
{
    movedOnByDigits_ = false;
    typedDay_ = 0;
    QDateTimeEdit::focusInEvent(event);
}

bool DateTimePicker::eventFilter(QObject* watched, QEvent* event)
{
    // A click that selects nothing selects the section it landed in, as Tab selects the first one.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText()) {
        movedOnByDigits_ = false;
        typedDay_ = 0;
        setSelectedSection(currentSection());
    }
    return QDateTimeEdit::eventFilter(watched, event);
}
