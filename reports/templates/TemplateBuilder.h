#pragma once

#include "engine/ReportTemplate.h"

#include <QString>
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

inline TemplateBand pageFooter(double height, std::vector<TemplateText> objects = {})
{
    return {BandKind::PageFooter, QStringLiteral("PageFooter1"), height, {}, {}, std::move(objects)};
}

// An A4 portrait page with 10 mm margins.
inline TemplatePage a4(std::vector<TemplateBand> bands, std::vector<TemplateText> pageObjects = {})
{
    TemplatePage page;
    page.bands = std::move(bands);
    page.pageObjects = std::move(pageObjects);
    return page;
}

}
