/*
 * Drives a login window over two plain widgets used as its workspaces and checks which of them a
 * login and password open. LoginFixture builds the scene anew for each test: roles() turns a
 * RoleSet into the accepted pairs, the window gets both widgets, and a ShowLog writes down each
 * appearance. Parameterized tests enter the pairs of a case, press Button1 and compare the log
 * with the expected names, so the order of opening counts too. The other tests use the same
 * fixture for clearing, closing, keys, layout and tab order.
 */
#include "Avtoriz.h"
#include "PasswordHash.h"
#include "ScriptedUi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Writes down, in order, the names of the windows that appear.
class ShowLog : public QObject {
public:
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends Show when a hidden widget becomes visible and not when show() is called on one
        // already visible, so a name appears once for each real opening.
        if (event->type() == QEvent::Show)
            shown << watched->objectName();
        // False lets the event go on to the widget; the log only listens.
        return false;
    }
};

// Cases carry just this name, and roles() makes the pairs and their hashes when a test asks for
// them.
enum class RoleSet { Default, Letters, SamePair, MalformedHash };

Roles roles(RoleSet set)
{
    // The installed defaults: logins "1" and "2", hashes of "1" and "2".
    static const Roles defaults = [] {
        // Variables set on the machine would replace the defaults, so they are removed before the
        // settings are loaded. The static runs this once and they stay unset for the rest of the
        // process.
        for (const char* name : {"TROVEL_WAREHOUSE_LOGIN", "TROVEL_WAREHOUSE_PASSWORD_HASH", "TROVEL_SALES_LOGIN",
                                 "TROVEL_SALES_PASSWORD_HASH"})
            qunsetenv(name);
        return Settings::load().roles;
    }();
    switch (set) {
    case RoleSet::Default: return defaults;
    case RoleSet::Letters: {
        // Logins and passwords with a capital letter, so that cases can differ from them by letter
        // case or a trailing space alone. Being static, the hashes are made once.
        static const Roles letters{{QStringLiteral("Склад"), PasswordHash::make(QStringLiteral("Ключ"))},
                                   {QStringLiteral("Зал"), PasswordHash::make(QStringLiteral("Касса"))}};
        return letters;
    }
    case RoleSet::SamePair: {
        static const RoleCredentials shared{QStringLiteral("Общий"), PasswordHash::make(QStringLiteral("Пароль"))};
        // One pair for both roles, so a single press matches both.
        return {shared, shared};
    }
    // The warehouse hash is the bare text "1", which is no hash at all. Entering "1" must not
    // match it as if it were the password itself.
    case RoleSet::MalformedHash: return {{QStringLiteral("1"), "1"}, defaults.sales};
    }
    return {};
}

// A login window over two stand-in workspaces.
struct LoginFixture {
    explicit LoginFixture(RoleSet set) : window(roles(set))
    {
        // These names are what the log writes and what the cases list as expected.
        fKsklad.setObjectName(QStringLiteral("fKsklad"));
        fRZala.setObjectName(QStringLiteral("fRZala"));
        // The filters are in place before the window is shown, so no appearance can be missed.
        fKsklad.installEventFilter(&log);
        fRZala.installEventFilter(&log);
        window.setWorkspaces(&fKsklad, &fRZala);
        window.show();
    }

    // Gives null if no child has both this name and this type. Most callers use the result
    // unchecked, so a renamed control crashes the test instead of failing it.
    template <typename T> T* child(const char* name) { return window.findChild<T*>(QLatin1String(name)); }

    // Replaces both texts at once without key events. CheckAhead presses real keys instead,
    // because the pause in typing matters there.
    void enter(const QString& login, const QString& password)
    {
        child<QLineEdit>("Edit1")->setText(login);
        child<QLineEdit>("Edit2")->setText(password);
    }

    ScriptedUi ui;
    // Declared before the widgets it watches, so it outlives them; the window, declared last, is
    // destroyed before its workspaces.
    ShowLog log;
    QWidget fKsklad;
    QWidget fRZala;
    TfAvtoriz window;
};

struct Attempt {
    const char16_t* login;
    const char16_t* password;
};

struct RoleCheckCase {
    // Becomes part of the test's name, so it must be unique in its list and made of letters and
    // digits only.
    const char* name;
    RoleSet roles;
    std::vector<Attempt> attempts; // each typed, then "Войти" pressed
    const char* shown;             // the workspaces that appeared, in order
};
// GoogleTest finds this through the type's namespace and prints the name instead of the bytes of
// the struct.
void PrintTo(const RoleCheckCase& c, std::ostream* out) { *out << c.name; }
}

class RoleCheck : public testing::TestWithParam<RoleCheckCase> {};

TEST_P(RoleCheck, OpensTheWorkspacesOfTheMatchingRoles)
{
    const RoleCheckCase& c = GetParam();
    LoginFixture login(c.roles);

    for (const Attempt& attempt : c.attempts) {
        login.enter(QString::fromUtf16(attempt.login), QString::fromUtf16(attempt.password));
        login.child<QPushButton>("Button1")->click();
    }

    EXPECT_EQ(login.log.shown.join(u' '), QLatin1String(c.shown));
    // What appeared must still be open at the end, and what did not appear must be hidden.
    EXPECT_EQ(login.fKsklad.isVisible(), login.log.shown.contains(QLatin1String("fKsklad")));
    EXPECT_EQ(login.fRZala.isVisible(), login.log.shown.contains(QLatin1String("fRZala")));
    EXPECT_TRUE(login.ui.messages.empty()) << "a wrong pair is not reported";
    EXPECT_TRUE(login.window.isVisible());
    // A press leaves the edits as they were, whether or not the pair matched. back() needs at
    // least one attempt in each case.
    EXPECT_EQ(login.child<QLineEdit>("Edit1")->text(), QString::fromUtf16(c.attempts.back().login));
    EXPECT_EQ(login.child<QLineEdit>("Edit2")->text(), QString::fromUtf16(c.attempts.back().password));
}

// Two presses with "1" and "1" expect fKsklad once, since the second finds it already visible.
// With the shared pair one press opens both, fKsklad first.
INSTANTIATE_TEST_SUITE_P(Cases, RoleCheck,
    testing::Values(
        RoleCheckCase{"EmptyPair", RoleSet::Default, {{u"", u""}}, ""},
        RoleCheckCase{"WarehousePair", RoleSet::Default, {{u"1", u"1"}}, "fKsklad"},
        RoleCheckCase{"SalesPair", RoleSet::Default, {{u"2", u"2"}}, "fRZala"},
        RoleCheckCase{"CrossedPairs", RoleSet::Default, {{u"1", u"2"}, {u"2", u"1"}}, ""},
        RoleCheckCase{"LoginInOtherCase", RoleSet::Letters, {{u"склад", u"Ключ"}}, ""},
        RoleCheckCase{"PasswordInOtherCase", RoleSet::Letters, {{u"Склад", u"ключ"}}, ""},
        RoleCheckCase{"PasswordWithTrailingSpace", RoleSet::Letters, {{u"Склад", u"Ключ "}}, ""},
        RoleCheckCase{"LoginWithTrailingSpace", RoleSet::Letters, {{u"Склад ", u"Ключ"}}, ""},
        RoleCheckCase{"LetterPairs", RoleSet::Letters, {{u"Зал", u"Касса"}, {u"Склад", u"Ключ"}}, "fRZala fKsklad"},
        RoleCheckCase{"WarehouseThenSalesBothOpen", RoleSet::Default, {{u"1", u"1"}, {u"2", u"2"}}, "fKsklad fRZala"},
        RoleCheckCase{"SamePairOpensBothWarehouseFirst", RoleSet::SamePair, {{u"Общий", u"Пароль"}}, "fKsklad fRZala"},
        RoleCheckCase{"TwiceTheSamePairOneWorkspace", RoleSet::Default, {{u"1", u"1"}, {u"1", u"1"}}, "fKsklad"},
        RoleCheckCase{"MalformedHashOpensNothing", RoleSet::MalformedHash, {{u"1", u"1"}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The password is checked while the user moves on to "Войти": what is pressed is the pair on screen then, whatever
// was checked before it. Each case types a first pair, waits past the pause in typing, types again and presses at once.
struct CheckAheadCase {
    const char* name;
    Attempt first;  // typed, then a wait past the typing pause
    Attempt second; // typed over it, then "Войти" at once
    const char* shown;
};
void PrintTo(const CheckAheadCase& c, std::ostream* out) { *out << c.name; }
class CheckAhead : public testing::TestWithParam<CheckAheadCase> {};

TEST_P(CheckAhead, OpensForThePairOnScreenAtThePressOnly)
{
    const CheckAheadCase& c = GetParam();
    LoginFixture login(RoleSet::Default);
    auto* edit1 = login.child<QLineEdit>("Edit1");
    auto* edit2 = login.child<QLineEdit>("Edit2");
    // Empties both edits with key presses before typing, so the second pair replaces the first and
    // does not add to it. Even the same pair typed again passes through empty edits.
    const auto type = [&](const Attempt& attempt) {
        for (QLineEdit* edit : {edit1, edit2}) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
        }
        QTest::keyClicks(edit1, QString::fromUtf16(attempt.login));
        QTest::keyClicks(edit2, QString::fromUtf16(attempt.password));
    };
    type(c.first);
    QTest::qWait(1000); // the pause, and time for the check
    type(c.second);
    // No wait comes before the press, so an answer for the first pair may be at hand while the
    // second is on screen. After "1" and "1", a password "12" must open nothing.
    QTest::mouseClick(login.child<QPushButton>("Button1"), Qt::LeftButton);
    // Read straight after the click, so the workspace has to open within the press itself.
    EXPECT_EQ(login.log.shown.join(u' '), QLatin1String(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckAhead,
    testing::Values(CheckAheadCase{"RightThenWrongPassword", {u"1", u"1"}, {u"1", u"12"}, ""},
                    CheckAheadCase{"WrongThenRightPassword", {u"1", u"2"}, {u"1", u"1"}, "fKsklad"},
                    CheckAheadCase{"RightPairThenTheOtherLogin", {u"1", u"1"}, {u"2", u"1"}, ""},
                    CheckAheadCase{"SalesPairAfterTheWarehousePair", {u"1", u"1"}, {u"2", u"2"}, "fRZala"},
                    CheckAheadCase{"TheSamePairAgain", {u"1", u"1"}, {u"1", u"1"}, "fKsklad"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Login, AHiddenWorkspaceOpensAgainWithTheSamePair)
{
    LoginFixture login(RoleSet::Default);
    login.enter(QStringLiteral("1"), QStringLiteral("1"));
    login.child<QPushButton>("Button1")->click();
    // Hiding makes the next opening a new Show event, hence the name twice in the log.
    login.fKsklad.hide();
    login.child<QPushButton>("Button1")->click();
    EXPECT_EQ(login.log.shown.join(u' '), QStringLiteral("fKsklad fKsklad"));
}

TEST(Login, ClearEmptiesBothEditsAndLeavesAnOpenWorkspaceOpen)
{
    LoginFixture login(RoleSet::Default);
    login.enter(QStringLiteral("1"), QStringLiteral("1"));
    login.child<QPushButton>("Button1")->click();
    login.child<QPushButton>("Button2")->click();
    EXPECT_TRUE(login.child<QLineEdit>("Edit1")->text().isEmpty());
    EXPECT_TRUE(login.child<QLineEdit>("Edit2")->text().isEmpty());
    EXPECT_TRUE(login.fKsklad.isVisible());
    EXPECT_TRUE(login.window.isVisible());
}

TEST(Login, EnterAndEscapeInTheEditsPressNoButton)
{
    LoginFixture login(RoleSet::Default);
    bool closed = false;
    QObject::connect(&login.window, &TfAvtoriz::closed, [&] { closed = true; });
    login.enter(QStringLiteral("1"), QStringLiteral("1"));
    for (const char* edit : {"Edit1", "Edit2"})
        for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            // A key the edit does not accept goes on to its parents, where a dialog could press a
            // default button on Enter or close on Escape. A right pair is entered, so a pressed
            // "Войти" would show in the log.
            QApplication::sendEvent(login.child<QLineEdit>(edit), &press);
        }
    EXPECT_TRUE(login.log.shown.isEmpty());
    EXPECT_FALSE(closed);
    EXPECT_TRUE(login.window.isVisible());
    EXPECT_EQ(login.child<QLineEdit>("Edit2")->text(), QStringLiteral("1"));
}

TEST(Login, CloseAndTheTitleBarCloseBoxBothEndTheProgram)
{
    for (const bool byButton : {true, false}) {
        // A new window for each way of closing, as the first one is gone after its pass.
        LoginFixture login(RoleSet::Default);
        int closed = 0;
        QObject::connect(&login.window, &TfAvtoriz::closed, [&] { ++closed; });
        if (byButton)
            login.child<QPushButton>("Button3")->click();
        else
            login.window.close();
        // Exactly one signal either way: closing by the button must not report it twice.
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(login.window.isVisible());
    }
}

namespace {
struct ControlCase {
    const char* name;
    const char* text;
    QRect geometry;
};
void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }
}

class LoginLayout : public testing::TestWithParam<ControlCase> {};

TEST_P(LoginLayout, ControlStandsWhereItBelongs)
{
    const ControlCase& c = GetParam();
    LoginFixture login(RoleSet::Default);
    // Asked for as a plain QWidget, so one lookup serves panels, pictures, labels, edits and
    // buttons.
    QWidget* control = login.child<QWidget>(c.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), c.geometry);
    EXPECT_TRUE(control->isVisible());
    // Controls of other types, such as the panel, keep this empty and are listed with an empty
    // text.
    QString text;
    if (auto* label = qobject_cast<QLabel*>(control))
        text = label->text();
    else if (auto* button = qobject_cast<QPushButton*>(control))
        text = button->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        text = edit->text();
    EXPECT_EQ(text, QString::fromUtf8(c.text));
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        // Neither default nor auto-default, or Enter in an edit could press the button.
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        EXPECT_TRUE(label->autoFillBackground()) << "the caption is opaque over the picture";
        // One pixel of tolerance: a box 31 wide accepts a caption that asks for up to 32.
        EXPECT_LE(label->sizeHint().width(), c.geometry.width() + 1) << "the caption fits its box";
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, LoginLayout,
    testing::Values(
        ControlCase{"Panel1", "", QRect(0, 0, 346, 324)},
        ControlCase{"Image1", "", QRect(0, 0, 346, 324)},
        ControlCase{"Label1", "Логин", QRect(160, 24, 31, 13)},
        ControlCase{"Edit1", "", QRect(112, 48, 121, 21)},
        ControlCase{"Label2", "Пароль", QRect(160, 96, 38, 13)},
        ControlCase{"Edit2", "", QRect(112, 120, 121, 21)},
        ControlCase{"Button1", "Войти", QRect(136, 168, 75, 25)},
        ControlCase{"Button2", "Очистить", QRect(136, 216, 75, 25)},
        ControlCase{"Button3", "Закрыть", QRect(136, 264, 75, 25)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoginWindow, IsAFixedDialogWithOnlyACloseBox)
{
    LoginFixture login(RoleSet::Default);
    EXPECT_EQ(login.window.objectName(), QStringLiteral("fAvtoriz"));
    EXPECT_EQ(login.window.windowTitle(), QStringLiteral("Вход в систему"));
    EXPECT_EQ(login.window.size(), QSize(346, 324));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(login.window.minimumSize(), login.window.maximumSize());
    const Qt::WindowFlags flags = login.window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST(LoginWindow, MasksThePasswordWithStars)
{
    LoginFixture login(RoleSet::Default);
    login.enter(QString(), QStringLiteral("пароль"));
    // displayText() is what the user sees: six letters give six stars.
    EXPECT_EQ(login.child<QLineEdit>("Edit2")->displayText(), QStringLiteral("******"));
    EXPECT_EQ(login.child<QLineEdit>("Edit1")->echoMode(), QLineEdit::Normal);
}

TEST(LoginWindow, TabGoesFromTheLoginToThePasswordAndThenDownTheButtons)
{
    LoginFixture login(RoleSet::Default);
    QStringList order;
    QWidget* widget = login.child<QWidget>("Edit1");
    // The focus chain is a ring, so the walk ends when it is back at Edit1. It also passes widgets
    // that Tab skips, which the focus policy filters out.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != login.child<QWidget>("Edit1"));
    EXPECT_EQ(order.join(u' '), QStringLiteral("Edit1 Edit2 Button1 Button2 Button3"));
}
