/*
 * Splits a report text into fixed and computed segments in one pass over its square brackets.
 * parseText() matches each bracketed part against the known expressions and hands the text between
 * them to addLiteral(), collecting bindings beside the segments. An unknown expression does not
 * stop the pass: it leaves a message and parsing goes on behind it.
 */
#include "Expression.h"

#include <QRegularExpression>

namespace reports {

namespace {

void addLiteral(std::vector<Segment>& segments, const QString& text)
{
    if (text.isEmpty())
        return;
    // Joins text left adjacent by a dropped expression: "a[foo]b" gives one literal "ab" and one
    // error.
    if (!segments.empty() && segments.back().kind == Segment::Kind::Literal)
        segments.back().literal += text;
    else
        segments.push_back({Segment::Kind::Literal, text});
}

}

ParsedText parseText(const QString& text)
{
    static const QRegularExpression binding(QString::fromLatin1(R"re(^\s*([A-Za-z_][A-Za-z0-9_]*)\."([^"]*)"\s*$)re"));
    static const QRegularExpression sum(
        QString::fromLatin1(R"re(^\s*SUM\(\s*([A-Za-z_][A-Za-z0-9_]*)\."([^"]*)"\s*\)\s*$)re"));
    static const QRegularExpression count(QString::fromLatin1(R"re(^\s*COUNT\(\s*\)\s*$)re"));
    ParsedText parsed;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), pos);
        // The first closing bracket ends the expression, even inside a quoted column name. An
        // opening bracket without one is kept as plain text with all that follows.
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open + 1);
        if (open < 0 || close < 0) {
            addLiteral(parsed.segments, text.mid(pos));
            break;
        }
        addLiteral(parsed.segments, text.mid(pos, open - pos));
        const QString expression = text.mid(open + 1, close - open - 1);
        // These three names must match exactly, so "[ DATE ]" is unknown, while the patterns below
        // allow blanks around the expression.
        if (expression == QLatin1String("DATE")) {
            parsed.segments.push_back({Segment::Kind::Date, {}});
        } else if (expression == QLatin1String("Page#")) {
            parsed.segments.push_back({Segment::Kind::Page, {}});
        } else if (expression == QLatin1String("LINE#")) {
            parsed.segments.push_back({Segment::Kind::Line, {}});
        } else if (const auto match = binding.match(expression); match.hasMatch()) {
            // Segment and binding are added together, which keeps the nth Value segment matched to
            // the nth binding.
            parsed.segments.push_back({Segment::Kind::Value, {}});
            parsed.bindings.push_back({match.captured(1), match.captured(2)});
        } else if (const auto total = sum.match(expression); total.hasMatch()) {
            parsed.segments.push_back({Segment::Kind::Value, {}});
            parsed.bindings.push_back({total.captured(1), total.captured(2), Aggregate::Sum});
        } else if (count.match(expression).hasMatch()) {
            parsed.segments.push_back({Segment::Kind::Value, {}});
            parsed.bindings.push_back({{}, {}, Aggregate::Count});
        } else {
            parsed.errors << QStringLiteral("Неизвестное выражение: [%1]").arg(expression);
        }
        pos = close + 1;
    }
    return parsed;
}

}
