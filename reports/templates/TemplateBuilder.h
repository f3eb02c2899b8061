#pragma once

#include "ReportTemplate.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Shorthands that let the template tables read like the documents' descriptions. Internal to the templates.
namespace reports::build {

// Arial at a height in pixels at 96 dpi.
inline TemplateFont px(int heightPx, bool bold = false) { return {heightPx, bold}; }
inline TemplateFont bold(int heightPx) { return {heightPx, true}; }

// The binding of a text object to a column: [dataset."column"].
inline QString field(const QString& dataset, const QString& column)
{
    return QStringLiteral("[%1.\"%2\"]").arg(dataset, column);
}

inline QString underscores(int count) { return QString(count, QLatin1Char('_')); }

// The page number, right-aligned in a 20 by 5 mm box at the given place.
inline TemplateText pageNumber(double left, double top)
{
    return {QStringLiteral("Memo1"), left, top, 20, 5, QStringLiteral("[Page#]"), px(13), FrameNone, HAlign::Right};
}

inline TemplateBand reportTitle(double height, std::vector<TemplateText> objects)
{
    return {BandKind::ReportTitle, QStringLiteral("ReportTitle1"), height, {}, {}, std::move(objects)};
}

inline TemplateBand pageHeader(double height, std::vector<TemplateText> objects)
{
    return {BandKind::PageHeader, QStringLiteral("PageHeader1"), height, {}, {}, std::move(objects)};
}

inline TemplateBand masterData(double height, const QString& dataset, std::vector<TemplateText> objects,
                               std::optional<TemplateFont> font = {})
{
    return {BandKind::MasterData, QStringLiteral("MasterData1"), height, dataset, font, std::move(objects)};
}

inline TemplateBand reportSummary(double height, std::vector<TemplateText> objects)
{
    return {BandKind::ReportSummary, QStringLiteral("ReportSummary1"), height, {}, {}, std::move(objects)};
}

inline TemplateBand pageFooter(double height, std::vector<TemplateText> objects = {})
{
    return {BandKind::PageFooter, QStringLiteral("PageFooter1"), height, {}, {}, std::move(objects)};
}

// One cell of a table column: the text object's name, its text and its font.
struct Cell {
    QString name;
    QString text;
    std::optional<TemplateFont> font;
};

// A column of a table: its header cell, printed in the page header, and its data cell, printed on every row of the
// master data band, at the same left and width and 5 mm high.
struct Column {
    double left;
    double width;
    Cell header;
    Cell data;
};

// The columns of a document's table, stated once each. The header cells stand at `headerTop` in the page header with
// the header frame; the data cells at the top of the master data band, framed on every side.
struct Table {
    std::vector<Column> columns;
    double headerTop = 0;
    int headerFrame = FrameAll;

    static constexpr double rowHeight = 5;

    // The page header's objects: `before`, then the header cells.
    std::vector<TemplateText> headers(std::vector<TemplateText> before = {}) const
    {
        for (const Column& c : columns)
            before.push_back({c.header.name, c.left, headerTop, c.width, rowHeight, c.header.text, c.header.font,
                              headerFrame});
        return before;
    }

    // The master data band's objects: the data cells, then `after`.
    std::vector<TemplateText> cells(const std::vector<TemplateText>& after = {}) const
    {
        std::vector<TemplateText> objects;
        for (const Column& c : columns)
            objects.push_back({c.data.name, c.left, 0, c.width, rowHeight, c.data.text, c.data.font, FrameAll});
        objects.insert(objects.end(), after.begin(), after.end());
        return objects;
    }
};

// A total: [SUM(dataset."column")], or [COUNT()] for the number of rows.
inline QString sum(const QString& dataset, const QString& column)
{
    return QStringLiteral("[SUM(%1.\"%2\")]").arg(dataset, column);
}
inline const QString count = QStringLiteral("[COUNT()]");

// The total row under a document's table: "Итого:" and the number of rows in one cell from `left` to `countEnd`, then
// each total in a cell of the column it totals; framed on every side, bold, 5 mm high. `names` name the cells in
// that order.
struct TotalCell {
    double left;
    double width;
    QString text;
};
inline std::vector<TemplateText> totalRow(const QStringList& names, double left, double countEnd,
                                          const std::vector<TotalCell>& totals, const TemplateFont& font)
{
    std::vector<TemplateText> objects;
    objects.push_back({names.value(0), left, 0, countEnd - left, Table::rowHeight, "Итого: " + count, font, FrameAll});
    for (size_t i = 0; i < totals.size(); ++i)
        objects.push_back({names.value(qsizetype(i) + 1), totals[i].left, 0, totals[i].width, Table::rowHeight,
                           totals[i].text, font, FrameAll});
    return objects;
}

// The heading line that names the period a journal lists, read from the report dataset "frxPeriod".
inline QString periodCaption() { return QStringLiteral("[frxPeriod.\"Period\"]"); }

// An A4 portrait page with 10 mm margins.
inline TemplatePage a4(std::vector<TemplateBand> bands, std::vector<TemplateText> pageObjects = {})
{
    TemplatePage page;
    page.bands = std::move(bands);
    page.pageObjects = std::move(pageObjects);
    return page;
}

}
