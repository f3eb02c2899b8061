#include "StockFixture.h"

#include "Main.h"

#include <QLineEdit>

namespace {

class GoodsSearch;

struct SearchCase {
    const char* name;
    std::function<void(GoodsSearch&)> before;
    const char* text;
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
        ui.messages.clear();
        fmMain.Edit1->setText(text);
        click(&fmMain, "BitBtn2");
        return (ui.messages.empty() ? std::string("-") : ui.texts()) + " @ " + current();
    }

    TfmMain fmMain;
};

TEST_P(GoodsSearch, FindsTheFirstRowOfExactlyThatNameInTheCurrentOrder)
{
    GetParam().before(*this);
    EXPECT_EQ(GetParam().result, search(QString::fromUtf8(GetParam().text)));
}

const auto asIs = [](GoodsSearch&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, GoodsSearch,
    testing::Values(
        SearchCase{"ExactName", asIs, "Клей обойный", "- @ 2 Browse"},
        SearchCase{"OtherLetterCase", asIs, "клей обойный", "Товар не найден @ 4 Browse"},
        SearchCase{"TrailingBlank", asIs, "Клей обойный ", "Товар не найден @ 4 Browse"},
        SearchCase{"PartOfTheName", asIs, "Клей", "Товар не найден @ 4 Browse"},
        SearchCase{"DuplicatesFirstInStoreOrder", asIs, "Кисть малая", "- @ 1 Browse"},
        SearchCase{"DuplicatesAfterOrderingByQuantity",
                   [](GoodsSearch& t) { emit t.fmMain.DBGrid1->titleClicked(QStringLiteral("Kolichestvo")); },
                   "Кисть малая", "- @ 3 Browse"},
        SearchCase{"SecondSearchFindsTheSameRow", [](GoodsSearch& t) { t.search(QStringLiteral("Кисть малая")); },
                   "Кисть малая", "- @ 1 Browse"},
        SearchCase{"EmptyTextWithoutUnnamedItem", asIs, "", "Товар не найден @ 4 Browse"},
        SearchCase{"EmptyTextFindsTheUnnamedItem",
                   [](GoodsSearch& t) {
                       t.goods().insert();
                       t.goods().fieldByName(QStringLiteral("Kolichestvo")).setAsInteger(9);
                       t.goods().post();
                       t.goods().first();
                   },
                   "", "- @ 5 Browse"},
        SearchCase{"EmptyList",
                   [](GoodsSearch& t) {
                       while (t.goods().recordCount() > 0)
                           t.goods().remove();
                   },
                   "Кисть малая", "Товар не найден @ - Browse"},
        SearchCase{"ChangedPendingRowPostedByTheFirstMove",
                   [](GoodsSearch& t) {
                       t.goods().moveTo(3);
                       t.goods().edit();
                       t.goods()
                           .fieldByName(QStringLiteral("Naimenovanie_tovara"))
                           .setAsString(QStringLiteral("Валик узкий"));
                   },
                   "Валик узкий", "- @ 4 Browse"},
        SearchCase{"UnchangedNewRowDroppedByTheFirstMove",
                   [](GoodsSearch& t) { t.goods().insert(); }, "", "Товар не найден @ 4 Browse"}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

}
