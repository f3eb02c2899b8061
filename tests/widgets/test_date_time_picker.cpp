/*
 * Checks that DateTimePicker holds a full date and time while it shows and edits one part of it.
 * Values are compared as text down to the second, so a lost hidden part makes a test fail.
 */
#include "WidgetFixture.h"

#include "DateTimePicker.h"

#include <QTest>

namespace {

DateTime at(int y, int m, int d, int h = 0, int min = 0) { return DateTime::fromDateAndTime(QDate(y, m, d), QTime(h, min)); }

std::string text(DateTime v) { return v.toQDateTime().toString("dd.MM.yyyy HH:mm:ss").toStdString(); }

TEST(DateTimePickerTest, ShowsItsPartAndKeepsTheOther)
{
    struct Case {
        DateTimePicker::Kind kind;
        const char* shown;
        const char* afterUp;
    };
    const Case cases[] = {
        {DateTimePicker::Kind::Date, "10.05.2017", "11.05.2017 13:45:30"},
        {DateTimePicker::Kind::Time, "13:45:00", "10.05.2017 14:45:30"},
    };
    for (const Case& c : cases) {
        DateTimePicker picker(c.kind, at(2017, 5, 10));
        // The 30 seconds are the hidden part in both cases: the time picker shows 13:45:00, yet
        // the Up key must give 14:45:30.
        picker.setValue(DateTime::fromDateAndTime(QDate(2017, 5, 10), QTime(13, 45, 30)));
        picker.show();
        EXPECT_EQ(c.shown, picker.text().toStdString());
        QTest::keyClick(&picker, Qt::Key_Up);
        EXPECT_EQ(c.afterUp, text(picker.value()));
    }
}

TEST(DateTimePickerTest, StartsAtItsDesignValue)
{
    const DateTimePicker picker(DateTimePicker::Kind::Date, at(2017, 5, 10));
    EXPECT_EQ("10.05.2017 00:00:00", text(picker.value()));
}

TEST(DateTimePickerTest, CannotBeSetToTheZeroDay)
{
    DateTimePicker picker(DateTimePicker::Kind::Date, at(2017, 5, 10));
    EXPECT_EQ("You must be in ShowCheckbox mode to set to this date", errorOf([&] { picker.setValue(DateTime{}); }));
    EXPECT_EQ("10.05.2017 00:00:00", text(picker.value()));
    // The same day with a time of 12:00 is accepted, unlike the empty DateTime above, whose
    // refusal must leave the old value in place.
    picker.setValue(at(1899, 12, 30, 12));
    EXPECT_EQ("30.12.1899 12:00:00", text(picker.value()));
}

}
