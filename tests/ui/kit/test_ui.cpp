/*
 * Checks the helpers that talk to the user: the title made from the program's file name, the error
 * report with its added full stop, the plain notice and the yes/no question. The tests that show
 * something create a ScriptedUi first, so that the calls end up in its messages list with text,
 * caption, icon and buttons. For a question the reply must be put into its answer field before the
 * call.
 */
#include "ScriptedUi.h"

#include <gtest/gtest.h>

// This test program's file is "tEST_Kit.Ui", so that the title rule has something to do.
TEST(ApplicationTitle, IsTheFileNameUpToTheFirstDotWithItsFirstLetterRaisedAndTheRestLowered)
{
    // The name is cut at the first dot to "tEST_Kit", then "t" is raised and "EST_Kit" lowered.
    EXPECT_EQ(applicationTitle(), QStringLiteral("Test_kit"));
}

struct FullStopCase {
    const char* name;
    const char16_t* message;
    const char16_t* shown;
};
void PrintTo(const FullStopCase& c, std::ostream* out) { *out << c.name; }

class ErrorReportFullStop : public testing::TestWithParam<FullStopCase> {};

TEST_P(ErrorReportFullStop, IsAddedWhenTheLastCharacterIsAboveTheFullStop)
{
    ScriptedUi ui;
    errorReport(QString::fromUtf16(GetParam().message));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QString::fromUtf16(GetParam().shown));
    EXPECT_EQ(ui.messages[0].caption, applicationTitle());
    EXPECT_EQ(ui.messages[0].icon, Ui::Icon::Error);
    EXPECT_EQ(ui.messages[0].buttons, Ui::Buttons::Ok);
}

// The last character is compared by code with the full stop, 46. The slash is 47 and gets a stop;
// "-" (45), ")" (41) and "!" (33) lie below and do not. A full stop equals the limit, so it is not
// doubled. An empty message has no last character and is still shown, unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, ErrorReportFullStop,
    testing::Values(
        FullStopCase{"Letter", u"AdoTovat: Dataset not in edit or insert mode", u"AdoTovat: Dataset not in edit or insert mode."},
        FullStopCase{"CyrillicLetter", u"Ошибка", u"Ошибка."},
        FullStopCase{"Digit", u"Код 42", u"Код 42."},
        FullStopCase{"Apostrophe", u"'' is not a valid integer value", u"'' is not a valid integer value."},
        FullStopCase{"Slash", u"a/", u"a/."},
        FullStopCase{"FullStop", u"Done.", u"Done."},
        FullStopCase{"Exclamation", u"Stop!", u"Stop!"},
        FullStopCase{"Hyphen", u"x-", u"x-"},
        FullStopCase{"ClosingParenthesis", u"(x)", u"(x)"},
        FullStopCase{"Empty", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Notice, HasTheApplicationTitleOneOkButtonAndNoIcon)
{
    ScriptedUi ui;
    notice(QStringLiteral("Товар не найден"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, applicationTitle());
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Товар не найден"));
    EXPECT_EQ(ui.messages[0].icon, Ui::Icon::None);
    EXPECT_EQ(ui.messages[0].buttons, Ui::Buttons::Ok);
}

TEST(Question, IsTrueOnlyForYes)
{
    ScriptedUi ui;
    ui.answer = Ui::Answer::Yes;
    EXPECT_TRUE(question(QStringLiteral("Удалить текущую запись?"), QStringLiteral("Удаление")));
    ui.answer = Ui::Answer::No;
    EXPECT_FALSE(question(QStringLiteral("Удалить текущую запись?"), QStringLiteral("Удаление")));
    // Both calls are kept in the list, so the first entry still describes the question answered
    // with Yes.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Удаление"));
    EXPECT_EQ(ui.messages[0].buttons, Ui::Buttons::YesNo);
    EXPECT_EQ(ui.messages[0].icon, Ui::Icon::None);
}
