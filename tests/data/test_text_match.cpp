/*
 * Checks a search for a text inside UTF-8 bytes that ignores letter case and answers No, Part or
 * Whole. A table of hand-picked cases pins the answers at the edges: empty texts, invalid bytes,
 * letters outside sixteen bits. A second test draws short random texts and takes QString's own
 * comparison as the reference. Both turn the answer into a word through the same helper, so a
 * failure reads as text and not as a number.
 */
#include "TextMatch.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

namespace {

// The final "?" is reached only by a value that is none of the three enumerators.
const char* found(TextMatch::Found f)
{
    switch (f) {
    case TextMatch::Found::No: return "No";
    case TextMatch::Found::Part: return "Part";
    case TextMatch::Found::Whole: return "Whole";
    }
    return "?";
}

struct MatchCase {
    const char* name;
    QString sought;
    QByteArray read;
    const char* result;
};

class TextMatchCases : public ::testing::TestWithParam<MatchCase> {};

TEST_P(TextMatchCases, FindsTheTextInTheBytesRegardlessOfLetterCase)
{
    // EXPECT_STREQ compares the characters; a plain EXPECT_EQ on two const char* would compare the
    // pointers.
    EXPECT_STREQ(GetParam().result, found(TextMatch(GetParam().sought).in(GetParam().read)));
}

// The sought text is UTF-16 and the read one raw UTF-8, so lengths differ: in LongText 300
// two-byte letters put 600 bytes before the match. "A\xFF" "B" is split because a B straight after
// \xFF would be read as another hex digit of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextMatchCases,
    testing::Values(
        MatchCase{"SameText", QStringLiteral("Валик"), "Валик", "Whole"},
        MatchCase{"WholeInOtherCase", QStringLiteral("ведро оцинкованное"), "Ведро ОЦИНКОВАННОЕ", "Whole"},
        MatchCase{"StartInOtherCase", QStringLiteral("ведро"), "Ведро оцинкованное", "Part"},
        MatchCase{"MiddleInCapitals", QStringLiteral("ОЦИНК"), "Ведро оцинкованное", "Part"},
        MatchCase{"End", QStringLiteral("анное"), "Ведро оцинкованное", "Part"},
        MatchCase{"YoBothWays", QStringLiteral("ёЛКА"), "ЁлкА", "Whole"},
        MatchCase{"YoIsNotYe", QStringLiteral("елка"), "Ёлка", "No"},
        MatchCase{"Latin", QStringLiteral("kraft"), "Lack KRAFT", "Part"},
        MatchCase{"GreekFinalSigma", QStringLiteral("ΟΔΟΣ"), "οδος", "Whole"},
        MatchCase{"BeyondSixteenBits", QStringLiteral("\U00010400x"), "a\xF0\x90\x90\xA8X", "Part"},
        MatchCase{"LongerThanTheText", QStringLiteral("Валик узкий"), "Валик", "No"},
        MatchCase{"OtherText", QStringLiteral("клей"), "Кисть малая", "No"},
        MatchCase{"BlankKept", QStringLiteral("Клей "), "Клей", "No"},
        MatchCase{"EmptySoughtInEmpty", QString(), "", "Whole"},
        MatchCase{"EmptySoughtInAny", QString(), "Валик", "Part"},
        MatchCase{"EmptyRead", QStringLiteral("в"), "", "No"},
        MatchCase{"NotUtf8ReadsAsReplacement", QStringLiteral("a\uFFFDb"), "A\xFF" "B", "Whole"},
        MatchCase{"CutSequenceAtTheEnd", QStringLiteral("ab"), "AB\xD0", "Part"},
        MatchCase{"LongText", QStringLiteral("конец"), QByteArray("а").repeated(300) + "КОНЕЦ", "Part"}),
    [](const testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

// The same answers as QString's own case-insensitive comparison, over texts drawn from a few scripts.
TEST(TextMatch, AgreesWithQStringIgnoringCase)
{
    // The alphabet is small so that matches come up often. It holds the three forms of sigma,
    // which fold together, and a case pair that takes two UTF-16 units per letter.
    const QStringList letters{QStringLiteral("а"), QStringLiteral("Б"), QStringLiteral("ё"), QStringLiteral("Ё"),
                              QStringLiteral("Е"), QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("σ"),
                              QStringLiteral("Σ"), QStringLiteral("ς"), QStringLiteral(" "),
                              QStringLiteral("\U00010400"), QStringLiteral("\U00010428")};
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    // Gives 0 to `most` letters: bounded() leaves out its upper limit, hence the + 1.
    const auto text = [&](int most) {
        QString t;
        for (int n = int(random.bounded(most + 1)); n > 0; --n)
            t += letters[int(random.bounded(qsizetype(letters.size())))];
        return t;
    };
    for (int i = 0; i < 20000; ++i) {
        const QString sought = text(3), read = text(8);
        // Equality is asked first because equal texts also contain each other. An empty sought
        // text thus gives Whole in an empty one and Part in any other.
        const char* expected = QString::compare(read, sought, Qt::CaseInsensitive) == 0 ? "Whole"
                               : read.contains(sought, Qt::CaseInsensitive)            ? "Part"
                                                                                       : "No";
        ASSERT_STREQ(expected, found(TextMatch(sought).in(read.toUtf8())))
            << sought.toStdString() << " in " << read.toStdString();
    }
}

}
