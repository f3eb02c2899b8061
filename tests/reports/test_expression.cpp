/*
 * Splits template texts into literal and computed segments and checks which dataset columns they
 * bind. A second test converts font heights from pixels to points.
 */
#include "Expression.h"
#include "ReportTemplate.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

using Kind = Segment::Kind;

TEST(Expression, textsSplitIntoSegments)
{
    struct Case {
        const char* text;
        std::vector<Segment> segments;
        std::vector<ColumnBinding> bindings;
        int errors;
    };
    // A Value segment carries no text of its own; what it prints is in the bindings, and COUNT()
    // binds neither dataset nor column. A bracket that cannot be understood is dropped and counted
    // as an error while the text around it stays. A bracket that is never closed is ordinary text
    // and no error.
    const Case cases[] = {
        {"Подпись", {{Kind::Literal, "Подпись"}}, {}, 0},
        {"[DATE]", {{Kind::Date, {}}}, {}, 0},
        {"стр. [Page#] / [LINE#]", {{Kind::Literal, "стр. "}, {Kind::Page, {}}, {Kind::Literal, " / "}, {Kind::Line, {}}},
         {}, 0},
        {"[frxDBDataset1.\"ID_Nakladnaya\"]", {{Kind::Value, {}}}, {{"frxDBDataset1", "ID_Nakladnaya"}}, 0},
        {"[frxDBDataset4.\"Kolichestvo realiz\"] шт", {{Kind::Value, {}}, {Kind::Literal, " шт"}},
         {{"frxDBDataset4", "Kolichestvo realiz"}}, 0},
        {"Итого: [COUNT()]", {{Kind::Literal, "Итого: "}, {Kind::Value, {}}}, {{{}, {}, Aggregate::Count}}, 0},
        {"[SUM(frxDBDataset4.\"Summa_prodazi\")] р.", {{Kind::Value, {}}, {Kind::Literal, " р."}},
         {{"frxDBDataset4", "Summa_prodazi", Aggregate::Sum}}, 0},
        {"[SUM(frxDBDataset4)]", {}, {}, 1},
        {"[COUNT(frxDBDataset4.\"nn\")]", {}, {}, 1},
        {"[Нечто] конец", {{Kind::Literal, " конец"}}, {}, 1},
        {"открытая [скобка", {{Kind::Literal, "открытая [скобка"}}, {}, 0},
        {"", {}, {}, 0},
    };
    for (const Case& c : cases) {
        // Names the text in a failure's message, as all cases share these checks.
        SCOPED_TRACE(c.text);
        const ParsedText parsed = parseText(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed.segments, c.segments);
        EXPECT_EQ(parsed.bindings, c.bindings);
        EXPECT_EQ(parsed.errors.size(), c.errors);
    }
}

TEST(Expression, fontHeightsInPixelsBecomeWholePoints)
{
    // Points are pixels × 72 / 96, rounded to the nearest: 11 gives 8.25 and so 8, 13 gives 9.75
    // and so 10.
    const std::pair<int, int> table[] = {{11, 8}, {12, 9}, {13, 10}, {15, 11}, {16, 12}, {19, 14}, {21, 16}, {24, 18}};
    for (const auto& [pixels, points] : table)
        EXPECT_EQ(TemplateFont{pixels}.pointSize(), points) << pixels;
}

}
