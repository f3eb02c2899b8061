/*
 * Types one mixed text into an edit of each record dialog and checks which characters stay and how
 * many refusals are reported. The dialogs are created directly, without the windows that normally
 * open them.
 */
#include "BooksFixture.h"

#include "DobKatTov.h"
#include "DobKl.h"
#include "DobPostav.h"
#include "RedKatTov.h"
#include "RedKl.h"
#include "RedPostav.h"

#include <QLineEdit>
#include <functional>
#include <memory>

namespace {

// Only the name of a new category and the name and address of a new client refuse what is not a letter.
struct FilterCase {
    const char* dialog;
    std::function<std::unique_ptr<QDialog>()> create;
    const char* edit;
    bool filtered;
};
void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.dialog << '.' << c.edit; }

template <class Dialog> std::function<std::unique_ptr<QDialog>()> dialog()
{
    // Creation is put off until the test calls it: the case table is built before main, when no
    // QApplication exists for a widget.
    return [] { return std::make_unique<Dialog>(); };
}

const FilterCase cases[] = {
    {"fDobKatTov", dialog<TfDobKatTov>(), "Edit1", true},
    {"fRedKatTov", dialog<TfRedKatTov>(), "Edit1", false},
    {"fDobKl", dialog<TfDobKl>(), "Edit1", true},
    {"fDobKl", dialog<TfDobKl>(), "Edit3", true},
    {"fDobKl", dialog<TfDobKl>(), "Edit4", false},
    {"fRedKl", dialog<TfRedKl>(), "Edit1", false},
    {"fRedKl", dialog<TfRedKl>(), "Edit3", false},
    {"fDobPostav", dialog<TfDobPostav>(), "Edit1", false},
    {"fDobPostav", dialog<TfDobPostav>(), "Edit3", false},
};

class LettersOnlyTest : public BooksTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(LettersOnlyTest, RefusesDigitsAndLatinLettersOnlyWhereFiltered)
{
    const std::unique_ptr<QDialog> window = GetParam().create();
    auto* edit = child<QLineEdit>(window.get(), GetParam().edit);
    // The digit 7 and the Latin A are each refused with a message of their own, while the blank,
    // the hyphen and ё pass. In Unicode ё lies outside the run from а to я.
    typeText(edit, QStringLiteral("Дом 7A-ё"));
    if (GetParam().filtered) {
        EXPECT_EQ(edit->text().toStdString(), "Дом -ё");
        EXPECT_EQ(ui.texts(), "Недопустимый символ!\nНедопустимый символ!");
    } else {
        EXPECT_EQ(edit->text().toStdString(), "Дом 7A-ё");
        EXPECT_EQ(ui.texts(), "");
    }
}

// The edit is part of the name because fDobKl alone has three cases and test names must differ.
INSTANTIATE_TEST_SUITE_P(Dialogs, LettersOnlyTest, ::testing::ValuesIn(cases), [](const auto& info) {
    return std::string(info.param.dialog) + "_" + info.param.edit;
});

}
