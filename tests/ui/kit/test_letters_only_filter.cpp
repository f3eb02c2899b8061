/*
 * Sends single key presses to a line edit carrying the letters-only filter and checks two
 * outcomes: the text left in the edit and the notices shown. The ScriptedUi is created before the
 * filter does anything, and its messages list is where a refusal becomes visible. The character
 * rule behind the filter is checked on its own through accepts(). The last test goes round the
 * keyboard with paste(), which the filter lets through.
 */
#include "LettersOnlyFilter.h"
#include "ScriptedUi.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char16_t* text;    // what the key types, as the platform reports it
    const char16_t* before;  // the edit's text, cursor at the end
    const char16_t* after;
    bool refused;            // swallowed with one notice
};
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

// The event is built by hand so that key code, modifiers and text can be set independently, such
// as 0x6b3 with Shift and "Ё". sendEvent delivers it before returning, so an event on the stack is
// enough and the caller can read the edit at once.
void press(QLineEdit& edit, const KeyCase& c)
{
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf16(c.text));
    QApplication::sendEvent(&edit, &event);
}
}

class LettersOnly : public testing::TestWithParam<KeyCase> {};

TEST_P(LettersOnly, TypedCharacter)
{
    const KeyCase& c = GetParam();
    ScriptedUi ui;
    // These letters would all be accepted if typed, so a Ctrl+V that slipped through would show as
    // a changed text. With an empty clipboard the Ctrl+V cases would pass without proving
    // anything.
    QApplication::clipboard()->setText(QStringLiteral("Пётр"));
    QLineEdit edit;
    LettersOnlyFilter::install(&edit);
    edit.setText(QString::fromUtf16(c.before));

    press(edit, c);

    EXPECT_EQ(edit.text(), QString::fromUtf16(c.after));
    // An ASSERT, because messages[0] below must exist when a refusal is expected.
    ASSERT_EQ(ui.messages.size(), c.refused ? 1u : 0u);
    if (c.refused) {
        EXPECT_EQ(ui.messages[0].text, QStringLiteral("Недопустимый символ!"));
        EXPECT_EQ(ui.messages[0].caption, applicationTitle());
        EXPECT_EQ(ui.messages[0].icon, Ui::Icon::None);
    }
}

// The limit is code 1040, capital "А". Capital "Ё" is 1025 and falls below it, while small "ё" is
// 1105 and passes. Enter, Escape and Delete carry codes 13, 27 and 127, which accepts() turns
// down, yet they bring no notice: the filter lets those keys by without applying the rule to their
// text.
INSTANTIATE_TEST_SUITE_P(Cases, LettersOnly,
    testing::Values(
        KeyCase{"CapitalYoRefused", 0x6b3, Qt::ShiftModifier, u"Ё", u"", u"", true},
        KeyCase{"SmallYoAccepted", 0x6a3, Qt::NoModifier, u"ё", u"", u"ё", false},
        KeyCase{"CapitalA1040Accepted", 0x6e1, Qt::ShiftModifier, u"А", u"", u"А", false},
        KeyCase{"SmallYaAccepted", 0x6d1, Qt::NoModifier, u"я", u"", u"я", false},
        KeyCase{"DigitRefused", Qt::Key_7, Qt::NoModifier, u"7", u"Ан", u"Ан", true},
        KeyCase{"LatinARefused", Qt::Key_A, Qt::ShiftModifier, u"A", u"", u"", true},
        KeyCase{"FullStopRefused", Qt::Key_Period, Qt::NoModifier, u".", u"", u"", true},
        KeyCase{"HyphenAccepted", Qt::Key_Minus, Qt::NoModifier, u"-", u"Анна", u"Анна-", false},
        KeyCase{"BlankAccepted", Qt::Key_Space, Qt::NoModifier, u" ", u"Анна", u"Анна ", false},
        KeyCase{"BackspaceAccepted", Qt::Key_Backspace, Qt::NoModifier, u"\b", u"Анна", u"Анн", false},
        KeyCase{"CtrlVRefusedAndNothingPasted", Qt::Key_V, Qt::ControlModifier, u"\x16", u"", u"", true},
        KeyCase{"CtrlVWithoutControlTextRefused", Qt::Key_V, Qt::ControlModifier, u"", u"", u"", true},
        KeyCase{"EnterNotFiltered", Qt::Key_Return, Qt::NoModifier, u"\r", u"Анна", u"Анна", false},
        KeyCase{"EscapeNotFiltered", Qt::Key_Escape, Qt::NoModifier, u"\x1b", u"Анна", u"Анна", false},
        KeyCase{"DeleteNotFiltered", Qt::Key_Delete, Qt::NoModifier, u"\x7f", u"Анна", u"Анна", false},
        KeyCase{"ArrowNotFiltered", Qt::Key_Left, Qt::NoModifier, u"", u"Анна", u"Анна", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LettersOnlyRule, AcceptsExactlyTheCodesFromCyrillicCapitalAUpAndBackspaceHyphenBlank)
{
    for (char16_t code = 0; code < 1040; ++code)
        EXPECT_EQ(LettersOnlyFilter::accepts(code), code == 8 || code == 32 || code == 45) << int(code);
    // There is no upper limit: 0xffff is the largest value a char16_t can hold.
    EXPECT_TRUE(LettersOnlyFilter::accepts(0x4ff));
    EXPECT_TRUE(LettersOnlyFilter::accepts(0xffff));
}

TEST(LettersOnlyPaste, TextPastedThroughTheEditPassesUnfiltered)
{
    ScriptedUi ui;
    QApplication::clipboard()->setText(QStringLiteral("Ivan 7"));
    QLineEdit edit;
    LettersOnlyFilter::install(&edit);
    // paste() inserts the clipboard directly, with no key press for the filter to see, so Latin
    // letters, the blank and the digit all arrive.
    edit.paste();
    EXPECT_EQ(edit.text(), QStringLiteral("Ivan 7"));
    EXPECT_TRUE(ui.messages.empty());
}
