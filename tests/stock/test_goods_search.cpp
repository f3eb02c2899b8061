/*
 * Presses the goods list's search button over a small goods table and checks the message shown and
 * the row the dataset ends on. A case first arranges the table through `before`, then runs its
 * texts through GoodsSearch::search, one press per text on the same form, so a later press can
 * depend on where the earlier one stopped. The outcomes are joined into one string and compared
 * with the case's `result`.
 */
#include "StockFixture.h"

#include "Main.h"

#include <QLineEdit>

namespace {

// Declared ahead because SearchCase takes a GoodsSearch& in its callback, while GoodsSearch names
// SearchCase as its test parameter.
class GoodsSearch;

struct SearchCase {
    const char* name;
    std::function<void(GoodsSearch&)> before;
    // "Поиск товара" pressed once per text, in order.
    std::vector<const char*> texts;
    // What each press shows and where it leaves the goods dataset, joined by " | ".
    const char* result;
};

class GoodsSearch : public StockTest, public ::testing::WithParamInterface<SearchCase> {
protected:
    GoodsSearch()
    {
        fmMain.bindData();
        fmMain.show();
        settle();
    }

public:
    // Searches as the user does; returns the message shown ("-" for none) and where the goods dataset stands.
    std::string search(const QString& text)
    {
        // Without this, a notice from an earlier press would be reported again for this one.
        ui.messages.clear();
        fmMain.Edit1->setText(text);
        click(&fmMain, "BitBtn2");
        return (ui.messages.empty() ? std::string("-") : ui.texts()) + " @ " + current();
    }

    TfmMain fmMain;
};

TEST_P(GoodsSearch, FindsNamesHoldingTheTextWholeNamesFirstAndMovesOnWhenPressedAgain)
{
    GetParam().before(*this);
    std::string results;
    for (const char* text : GetParam().texts)
        results += (results.empty() ? "" : " | ") + search(QString::fromUtf8(text));
    EXPECT_EQ(GetParam().result, results);
}

const auto asIs = [](GoodsSearch&) {};

// A fifth goods item, ID 5, of this name.
std::function<void(GoodsSearch&)> adding(const char* name)
{
    // The lambda keeps the pointer, not the text, so `name` has to outlive it, as a string literal
    // does. first() leaves the row just added, so ending on ID 5 shows that the search moved
    // there.
    return [name](GoodsSearch& t) {
        t.goods().append();
        t.goods().fieldByName(QStringLiteral("Naimenovanie_tovara")).setAsString(QString::fromUtf8(name));
        t.goods().post();
        t.goods().first();
    };
}

// The results name goods by ID: 1 and 3 are "Кисть малая", 2 is "Клей обойный", 4 is "Валик". A
// failed search leaves the last row current, hence the 4 beside "Товар не найден".
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodsSearch,
    testing::Values(
        SearchCase{"ExactName", asIs, {"Клей обойный"}, "- @ 2 Browse"},
        SearchCase{"OtherLetterCase", asIs, {"клей ОБОЙНЫЙ"}, "- @ 2 Browse"},
        SearchCase{"StartOfTheName", asIs, {"Клей"}, "- @ 2 Browse"},
        SearchCase{"MiddleOfTheNameInCapitals", asIs, {"ОБОЙ"}, "- @ 2 Browse"},
        SearchCase{"YoInTheOtherCase", adding("Щётка"), {"ЩЁТ"}, "- @ 5 Browse"},
        SearchCase{"LatinAndGreekInTheOtherCase", adding("Lasur ΣΜΑΛΤΟ"), {"lasur σμαλτο"}, "- @ 5 Browse"},
        SearchCase{"TrailingBlank", asIs, {"Клей обойный "}, "Товар не найден @ 4 Browse"},
        SearchCase{"NoNameHoldsIt", asIs, {"Шпатель"}, "Товар не найден @ 4 Browse"},
        SearchCase{"WholeNameFirstThenTheOthersThenBackToTheFirst", adding("Клей"), {"клей", "клей", "клей"},
                   "- @ 5 Browse | - @ 2 Browse | - @ 5 Browse"},
        SearchCase{"PressedAgainMovesOnInStoreOrderAndWraps", asIs, {"кисть", "кисть", "кисть"},
                   "- @ 1 Browse | - @ 3 Browse | - @ 1 Browse"},
        SearchCase{"DuplicatesAfterOrderingByQuantity",
                   [](GoodsSearch& t) { emit t.fmMain.DBGrid1->titleClicked(QStringLiteral("Kolichestvo")); },
                   {"Кисть малая", "Кисть малая"}, "- @ 3 Browse | - @ 1 Browse"},
        SearchCase{"ChangedTextStartsAfresh", asIs, {"кисть", "малая"}, "- @ 1 Browse | - @ 1 Browse"},
        SearchCase{"SameTextAfterChoosingAnotherRowStartsAfresh",
                   [](GoodsSearch& t) {
                       // The first press stops on ID 1; moveTo counts from 0, so it then makes ID
                       // 4 current. Going on from the earlier hit would give 3, a fresh start
                       // gives 1.
                       t.search(QStringLiteral("кисть"));
                       t.goods().moveTo(3);
                   },
                   {"кисть"}, "- @ 1 Browse"},
        SearchCase{"NoMatchThenAMatch", asIs, {"Шпатель", "валик"}, "Товар не найден @ 4 Browse | - @ 4 Browse"},
        SearchCase{"EmptyTextWithoutUnnamedItem", asIs, {""}, "Товар не найден @ 4 Browse"},
        SearchCase{"EmptyTextFindsOnlyTheUnnamedItem",
                   [](GoodsSearch& t) {
                       // The name stays null and the row gets ID 5. As the sole match it is found
                       // again by the second press.
                       t.goods().insert();
                       t.goods().fieldByName(QStringLiteral("Kolichestvo")).setAsInteger(9);
                       t.goods().post();
                       t.goods().first();
                   },
                   {"", ""}, "- @ 5 Browse | - @ 5 Browse"},
        SearchCase{"EmptyList",
                   [](GoodsSearch& t) {
                       // With no row left, the place after "@" reads "-".
                       while (t.goods().recordCount() > 0)
                           t.goods().remove();
                   },
                   {"Кисть малая"}, "Товар не найден @ - Browse"},
        SearchCase{"ChangedPendingRowPostedFirst",
                   [](GoodsSearch& t) {
                       // Row 3 counted from 0 is ID 4, "Валик". The edit is left unposted here;
                       // the new name can be found because the search posts it first.
                       t.goods().moveTo(3);
                       t.goods().edit();
                       t.goods()
                           .fieldByName(QStringLiteral("Naimenovanie_tovara"))
                           .setAsString(QStringLiteral("Валик узкий"));
                   },
                   {"узкий"}, "- @ 4 Browse"},
        SearchCase{"UnchangedNewRowDroppedFirst", [](GoodsSearch& t) { t.goods().insert(); }, {""},
                   "Товар не найден @ 4 Browse"}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

}
