/*
 * Pins the text forms of integers, amounts and date-times, and the filter of typed characters, to
 * literal expected values. Conversions that may refuse their input run through one helper that
 * turns a thrown DataError into its message, so a value and a refusal are compared as plain
 * strings. The results depend on the process-wide default QLocale: the tests expect Russian forms
 * unless they replace the default for their own duration, and it must be Russian again before the
 * next test starts.
 */
#include "Conversions.h"
#include "DataError.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct Case {
    // UTF-8 bytes, decoded with fromUtf8 in the loops: the integer table holds a digit outside
    // ASCII.
    const char* input;
    const char* expected; // the value's text, or the error message
};

// Takes a callable without arguments whose result converts to std::string. An exception other than
// DataError passes through and fails the test.
template <typename F> std::string outcome(F convert)
{
    try {
        return convert();
    } catch (const DataError& e) {
        return e.what();
    }
}

TEST(Conversions, Integer)
{
    // A leading blank is taken but a trailing one is refused. The sign stands before the
    // hexadecimal mark, so "-$10" is -(1 * 16) = -16. The doubled quotes belong to the integer
    // message; the amount messages below have single ones.
    const Case cases[] = {
        {" 42", "42"},
        {"42 ", "''42 '' is not a valid integer value"},
        {"", "'''' is not a valid integer value"},
        {"-2147483648", "-2147483648"},
        {"2147483647", "2147483647"},
        {"2147483648", "''2147483648'' is not a valid integer value"},
        {"+7", "7"},
        {"$1F", "31"},
        {"0x1f", "31"},
        {"-$10", "-16"},
        {"12a", "''12a'' is not a valid integer value"},
        {"1,5", "''1,5'' is not a valid integer value"},
        {"-", "''-'' is not a valid integer value"},
        {"٣", "''٣'' is not a valid integer value"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, outcome([&] { return std::to_string(integerFromText(QString::fromUtf8(c.input))); }))
            << c.input;
}

TEST(Conversions, CurrencyInTheRussianLocale)
{
    // An amount has four decimals, so 12,345678 is 123456,78 units and rounds to 123457, shown as
    // 12,3457. Half a unit rounds away from zero: 0,00005 gives 0,0001 while 0,00004 gives 0. The
    // exponent counts before the limits do: the five decimals of -92233720368547,75808e1 become
    // four and hit the smallest amount exactly.
    const Case cases[] = {
        {"12,345678", "12,3457"},
        // A point is taken as well as the comma, once; no grouping.
        {"12.5", "12,5"},
        {"12.50", "12,5"},
        {".5", "0,5"},
        {"7.", "7"},
        {"-1.5e3", "-1500"},
        {"1.2.3", "'1.2.3' is not a valid floating point value"},
        {"1,2.3", "'1,2.3' is not a valid floating point value"},
        {"1.2,3", "'1.2,3' is not a valid floating point value"},
        {"1.000,5", "'1.000,5' is not a valid floating point value"},
        {".", "'.' is not a valid floating point value"},
        {",", "',' is not a valid floating point value"},
        {"-.e1", "'-.e1' is not a valid floating point value"},
        {"", "'' is not a valid floating point value"},
        {"  -3,5  ", "-3,5"},
        {"+0,00005", "0,0001"},
        {"0,00004", "0"},
        {"1,5e3", "1500"},
        {"15E-1", "1,5"},
        {"1e", "'1e' is not a valid floating point value"},
        {",5", "0,5"},
        {"7,", "7"},
        {"1 000", "'1 000' is not a valid floating point value"},
        {"922337203685477,5807", "922337203685477,5807"},
        {"922337203685477,5808", "'922337203685477,5808' is not a valid floating point value"},
        // The smallest amount reads back as it is shown; one unit below it does not fit.
        {"-922337203685477,5808", "-922337203685477,5808"},
        {"-922337203685477,5809", "'-922337203685477,5809' is not a valid floating point value"},
        {"-92233720368547,75808e1", "-922337203685477,5808"},
        {"0,1e-400", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected,
                  outcome([&] { return moneyText(moneyFromText(QString::fromUtf8(c.input))).toStdString(); }))
            << c.input;
}

// Sets the locale for one test and puts the shop's back afterwards.
class LocaleForOneTest {
public:
    // Changes the default for the whole process, so the object must be a named local that lives to
    // the end of the test.
    explicit LocaleForOneTest(const QLocale& locale) { QLocale::setDefault(locale); }
    // Puts back a fixed locale, not the one found before, so a nested object would end the outer
    // one's setting too.
    ~LocaleForOneTest() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
};

TEST(Conversions, CurrencyInAnEnglishLocaleTakesThePointOnly)
{
    const LocaleForOneTest english(QLocale(QLocale::English, QLocale::UnitedStates));
    const Case cases[] = {
        {"12.5", "12.5"},
        {"-0.00005", "-0.0001"},
        // The comma groups thousands there, and no grouping is taken.
        {"12,5", "'12,5' is not a valid floating point value"},
        {"1,000", "'1,000' is not a valid floating point value"},
        {"1.2.3", "'1.2.3' is not a valid floating point value"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected,
                  outcome([&] { return moneyText(moneyFromText(QString::fromUtf8(c.input))).toStdString(); }))
            << c.input;
    // The key filter follows the same locale as the conversion: the comma, taken in the Russian
    // locale, is refused here.
    EXPECT_TRUE(editAccepts(ColumnKind::Money, QLatin1Char('.')));
    EXPECT_FALSE(editAccepts(ColumnKind::Money, QLatin1Char(',')));
}

TEST(Conversions, MoneyColumnTextTakesEitherSeparator)
{
    // One whole is 10 000 units, so 12,50 is 125000.
    EXPECT_EQ(125000, moneyFromColumnText("12.50", "Summa_prodazi").units);
    EXPECT_EQ(125000, moneyFromColumnText("12,50", "Summa_prodazi").units);
    // The refusal names the field and says "currency", unlike the "floating point" message of
    // moneyFromText for the same text.
    EXPECT_EQ("'1.2.3' is not a valid currency value for field 'Summa_prodazi'",
              outcome([] { return std::to_string(moneyFromColumnText("1.2.3", "Summa_prodazi").units); }));
}

TEST(Conversions, ColumnTextNamesTheColumn)
{
    EXPECT_EQ("'12a' is not a valid integer value for field 'Kol_likvid'",
              outcome([] { return std::to_string(integerFromColumnText("12a", "Kol_likvid")); }));
    // The leading blank is taken here as in integerFromText.
    EXPECT_EQ(" 5 is 5", outcome([] { return " 5 is " + std::to_string(integerFromColumnText(" 5", "Kol_likvid")); }));
}

TEST(DisplayTexts, FollowTheRussianLocale)
{
    EXPECT_EQ("-1234567", integerText(-1234567).toStdString());
    // moneyText drops trailing zeros and does not group; currencyText below shows two decimals and
    // groups thousands with no-break spaces.
    EXPECT_EQ("12,5", moneyText(Money{125000}).toStdString());
    EXPECT_EQ("0,0001", moneyText(Money{1}).toStdString());
    EXPECT_EQ("-7", moneyText(Money{-70000}).toStdString());
    // The smallest qint64 has no positive counterpart, so a formatter that simply negated it would
    // overflow.
    EXPECT_EQ("-922337203685477,5808", moneyText(Money{std::numeric_limits<qint64>::min()}).toStdString());
    EXPECT_EQ(QStringLiteral("37,50\u00a0₽"), currencyText(Money{375000}));
    EXPECT_EQ(QStringLiteral("1\u00a0234\u00a0567,89\u00a0₽"), currencyText(Money{12345678900}));
    // -1250 units are -0,125, which rounds away from zero to -0,13.
    EXPECT_EQ(QStringLiteral("-0,13\u00a0₽"), currencyText(Money{-1250}));
    // A value at midnight shows its date alone; the next one has a time and shows both.
    EXPECT_EQ("15.05.2017", dateTimeText(DateTime::fromDate(QDate(2017, 5, 15))).toStdString());
    EXPECT_EQ("15.05.2017 09:05:30",
              dateTimeText(DateTime::fromDateAndTime(QDate(2017, 5, 15), QTime(9, 5, 30))).toStdString());
}

// Money is the shop's roubles in any language; the number, the date and the time keep the locale's forms.
TEST(DisplayTexts, ShowMoneyInRoublesWhateverTheLocale)
{
    const LocaleForOneTest english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(QStringLiteral("₽3,600.00"), currencyText(Money{36000000}));
    EXPECT_EQ(QStringLiteral("₽1,234,567.89"), currencyText(Money{12345678900}));
    // The English form marks a negative amount with parentheses instead of a minus.
    EXPECT_EQ(QStringLiteral("(₽0.13)"), currencyText(Money{-1250}));
    EXPECT_EQ("12.5", moneyText(Money{125000}).toStdString());
    EXPECT_EQ("5/15/17 9:05:30 AM",
              dateTimeText(DateTime::fromDateAndTime(QDate(2017, 5, 15), QTime(9, 5, 30))).toStdString());
}

TEST(KeyFilters, AcceptWhatTheKindTakes)
{
    // Characters are judged one by one, without their place in the text: a sign is accepted here
    // wherever it would stand. An empty string gives its loop nothing to check, so Text and
    // DateTime have no refusal tested.
    const struct {
        ColumnKind kind;
        const char* accepted;
        const char* refused;
    } cases[] = {
        {ColumnKind::Integer, "+-0123456789", ",.eAб $"},
        {ColumnKind::AutoKey, "-5", ","},
        {ColumnKind::Money, "+-09,.", "eб /"},
        {ColumnKind::Text, "aб,. 1", ""},
        {ColumnKind::DateTime, "0.: a", ""},
    };
    for (const auto& c : cases) {
        for (QChar ch : QString::fromUtf8(c.accepted))
            EXPECT_TRUE(editAccepts(c.kind, ch)) << kindName(c.kind) << " refused " << QString(ch).toStdString();
        for (QChar ch : QString::fromUtf8(c.refused))
            EXPECT_FALSE(editAccepts(c.kind, ch)) << kindName(c.kind) << " took " << QString(ch).toStdString();
    }
}

} // namespace
