/*
 * Checks a picker that shows either the date or the time of a DateTime and must keep the part it
 * does not show. The first tests use a picker alone; the typing tests place it in a window between
 * two edits, enter it by Tab or by a click, type, leave it by Tab and then read the value. place()
 * must come before either way of entering, since it creates the picker.
 */
#include "WidgetFixture.h"

#include "DateTimePicker.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

using Kind = DateTimePicker::Kind;

DateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return DateTime::fromDateAndTime(QDate(y, m, d), QTime(h, min, s));
}

// Prints date and time together, so a hidden part that got lost shows up in the comparison.
std::string text(DateTime v) { return v.toQDateTime().toString("dd.MM.yyyy HH:mm:ss").toStdString(); }

TEST(DateTimePickerTest, ShowsItsPartAndKeepsTheOther)
{
    struct Case {
        Kind kind;
        const char* shown;
        const char* afterUp;
    };
    // Up steps the day in a date picker and the hour in a time picker. The time picker shows
    // 13:45:00 for 13:45:30, yet the 30 seconds are still in the value after the step.
    const Case cases[] = {
        {Kind::Date, "10.05.2017", "11.05.2017 13:45:30"},
        {Kind::Time, "13:45:00", "10.05.2017 14:45:30"},
    };
    for (const Case& c : cases) {
        DateTimePicker picker(c.kind);
        picker.setValue(at(2017, 5, 10, 13, 45, 30));
        picker.show();
        EXPECT_EQ(c.shown, picker.text().toStdString());
        QTest::keyClick(&picker, Qt::Key_Up);
        EXPECT_EQ(c.afterUp, text(picker.value()));
    }
}

TEST(DateTimePickerTest, ADatePickerStartsAtTodayAndATimePickerAtTheTimeOfDayNow)
{
    // The clock is read on both sides of the construction. If midnight falls in between, either
    // day is right for the date picker, and the time bounds are skipped because they would be the
    // wrong way round.
    const QDateTime before = QDateTime::currentDateTime();
    const DateTimePicker date(Kind::Date);
    const DateTimePicker time(Kind::Time);
    const QDateTime after = QDateTime::currentDateTime();

    EXPECT_TRUE(date.value() == DateTime::fromDate(before.date()) || date.value() == DateTime::fromDate(after.date()))
        << text(date.value());
    EXPECT_EQ(dateScaleOrigin(), time.value().date());
    if (before.date() == after.date()) {
        EXPECT_LE(before.time(), time.value().time());
        EXPECT_GE(after.time(), time.value().time());
    }
}

TEST(DateTimePickerTest, CannotBeSetToTheZeroDay)
{
    DateTimePicker picker(Kind::Date);
    picker.setValue(at(2017, 5, 10));
    // The refusal is an error thrown to the caller, and the earlier value stays in place.
    EXPECT_EQ("You must be in ShowCheckbox mode to set to this date", errorOf([&] { picker.setValue(DateTime{}); }));
    EXPECT_EQ("10.05.2017 00:00:00", text(picker.value()));
    // The day 30.12.1899 itself is allowed once it carries a time.
    picker.setValue(at(1899, 12, 30, 12));
    EXPECT_EQ("30.12.1899 12:00:00", text(picker.value()));
}

// A picker in a window after an edit, as on a screen: the user reaches it by Tab or by a click and leaves it by Tab.
class PickerTyping : public ::testing::Test {
protected:
    PickerTyping()
    {
        new QVBoxLayout(&window);
        window.layout()->addWidget(before);
    }

    void place(Kind kind, DateTime start)
    {
        picker = new DateTimePicker(kind, &window);
        picker->setValue(start);
        window.layout()->addWidget(picker);
        // Gives the closing Tab a place to go. Tab order follows creation here: the edit before,
        // the picker, this edit.
        window.layout()->addWidget(new QLineEdit(&window));
        showActive(&window);
    }

    void tabIntoPicker()
    {
        before->setFocus();
        pressKey(Qt::Key_Tab);
        // A failed ASSERT leaves this helper alone, not the calling test, which goes on with the
        // failure recorded.
        ASSERT_TRUE(picker->hasFocus());
    }

    // Clicks into the picker's text just before the character at `position` ("dd.MM.yyyy": 0 the day, 3 the month,
    // 6 the year), where a mouse click there puts the text cursor.
    void clickIntoText(int position)
    {
        QLineEdit* text = picker->findChild<QLineEdit*>();
        const int middle = text->height() / 2;
        // Searches the text pixel by pixel, so no font width has to be assumed. The first x that
        // yields the position is its left border, and the click goes one pixel further in.
        for (int x = 0; x < text->width(); ++x)
            if (text->cursorPositionAt(QPoint(x, middle)) == position) {
                clickAt(text, QPoint(x + 1, middle));
                ASSERT_TRUE(picker->hasFocus());
                return;
            }
        FAIL() << "no point of the text puts the cursor at " << position;
    }

    // Declared first because `before` is created with it as parent. It owns the edits and the
    // picker and deletes them with itself.
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    DateTimePicker* picker = nullptr;
};

struct TypedCase {
    const char* name;
    Kind kind;
    DateTime start;
    int clickedAt; // where a click puts the cursor before typing; -1: the picker is reached by Tab
    const char* keys;
    const char* value;
};
void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class PickerTypingCases : public PickerTyping, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(PickerTypingCases, TakesWhatIsTypedAsADateFieldDoes)
{
    const TypedCase& c = GetParam();
    place(c.kind, c.start);
    if (c.clickedAt < 0)
        tabIntoPicker();
    else
        clickIntoText(c.clickedAt);
    typeKeys(QString::fromUtf8(c.keys));
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(c.value, text(picker->value()));
}

const DateTime afternoon = at(2017, 5, 16, 13, 45, 30);

// A section moves on by itself when full ("15122026"), and a dot or colon ends a short one
// ("1.2.2026", "9:05"). A day the shown month lacks has to be held until the rest is typed: 31
// typed over November, or 29.02 over 2017. After a click just the section hit changes, so "12" in
// the month turns 16.05.2017 into 16.12.2017. The expected times still end in :30, the seconds
// that are not on show.
INSTANTIATE_TEST_SUITE_P(
    Keys, PickerTypingCases,
    ::testing::Values(
        TypedCase{"dateWithDots", Kind::Date, afternoon, -1, "15.12.2026", "15.12.2026 13:45:30"},
        TypedCase{"dateWithoutDots", Kind::Date, afternoon, -1, "15122026", "15.12.2026 13:45:30"},
        TypedCase{"shortSectionsEndedByDots", Kind::Date, afternoon, -1, "1.2.2026", "01.02.2026 13:45:30"},
        TypedCase{"dayTheShownMonthLacks", Kind::Date, at(2026, 11, 16), -1, "31.12.2026", "31.12.2026 00:00:00"},
        TypedCase{"leapDayFromAnotherYear", Kind::Date, afternoon, -1, "29.02.2028", "29.02.2028 13:45:30"},
        TypedCase{"wholeDateAfterAClickIntoTheDay", Kind::Date, afternoon, 1, "15.12.2026", "15.12.2026 13:45:30"},
        TypedCase{"monthAfterAClickIntoIt", Kind::Date, afternoon, 4, "12", "16.12.2017 13:45:30"},
        TypedCase{"dayAfterAClickIntoIt", Kind::Date, afternoon, 0, "3", "03.05.2017 13:45:30"},
        TypedCase{"yearAfterAClickIntoIt", Kind::Date, afternoon, 8, "2030", "16.05.2030 13:45:30"},
        TypedCase{"timeWithoutColon", Kind::Time, afternoon, -1, "1430", "16.05.2017 14:30:30"},
        TypedCase{"timeWithColon", Kind::Time, afternoon, -1, "14:30", "16.05.2017 14:30:30"},
        TypedCase{"shortHour", Kind::Time, afternoon, -1, "9:05", "16.05.2017 09:05:30"},
        TypedCase{"minutesAfterAClickIntoThem", Kind::Time, afternoon, 4, "5", "16.05.2017 13:05:30"}),
    [](const auto& info) { return std::string(info.param.name); });

}
