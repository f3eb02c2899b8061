/*
 * Compiles a report template into a layout and the column bindings that feed it. compileTemplate()
 * goes through the page's bands, notes each band's index in the roles and lets addBand() parse its
 * texts; the objects placed on the page itself follow as one more band. Problems are gathered in
 * errors and compiling goes on, so one pass reports them all.
 */
#include "CompiledTemplate.h"

namespace reports {

namespace {

TextStyle styleOf(const TemplateText& text, const TemplateFont& inherited)
{
    // A text's own font replaces the inherited one as a whole; the two are not merged.
    const TemplateFont font = text.font.value_or(inherited);
    return {font.pointSize(), font.bold, text.frame, text.hAlign, text.vAlign};
}

void addBand(CompiledTemplate& compiled, DocumentLayout& layout, const QString& name, double height,
             const std::vector<TemplateText>& objects, const TemplateFont& font, bool totals)
{
    BandLayout band{name, height, 0, {}};
    std::vector<ColumnBinding> bindings;
    for (const TemplateText& object : objects) {
        ParsedText parsed = parseText(object.text);
        for (const QString& error : parsed.errors)
            compiled.errors << QStringLiteral("%1: %2").arg(object.name, error);
        // A total is known only once every row is printed: a band printed before that cannot show it.
        if (!totals)
            for (const ColumnBinding& binding : parsed.bindings)
                if (binding.aggregate != Aggregate::None)
                    compiled.errors << QStringLiteral("%1: итог выводится только в бэнде итогов").arg(object.name);
        // Appended in object order, the order in which the band's Value segments stand, so the
        // n-th value belongs to the n-th binding.
        bindings.insert(bindings.end(), parsed.bindings.begin(), parsed.bindings.end());
        band.objects.push_back({object.name, QRectF(object.left, object.top, object.width, object.height),
                                styleOf(object, font), std::move(parsed.segments)});
    }
    band.valueCount = int(bindings.size());
    // The layout and the bindings grow together, here and nowhere else: index i must mean the same
    // band in both.
    layout.bands.push_back(std::move(band));
    compiled.bindings.push_back(std::move(bindings));
}

// Gives the place where a band's index is noted, so that the caller can both test and set it.
int* slotOf(BandRoles& roles, BandKind kind)
{
    switch (kind) {
    case BandKind::ReportTitle: return &roles.reportTitle;
    case BandKind::PageHeader: return &roles.pageHeader;
    case BandKind::MasterData: return &roles.masterData;
    case BandKind::ReportSummary: return &roles.reportSummary;
    case BandKind::PageFooter: return &roles.pageFooter;
    }
    return nullptr;
}

}

CompiledTemplate compileTemplate(const ReportTemplate& definition)
{
    CompiledTemplate compiled;
    compiled.name = definition.name;
    // The layout stays null; the caller gets just the name.
    if (!definition.page)
        return compiled;
    const TemplatePage& page = *definition.page;
    auto layout = std::make_shared<DocumentLayout>();
    layout->setup.paper = {page.paperWidth, page.paperHeight};
    layout->setup.margins = {page.marginLeft, page.marginTop, page.marginRight, page.marginBottom};
    layout->setup.frameAround = page.frameAround;
    for (const TemplateBand& band : page.bands) {
        int* slot = slotOf(layout->roles, band.kind);
        // An index of 0 or more means the kind is taken. The first band wins; a second one is
        // reported and skipped before it gets an index, so the bands after it leave no gap: of
        // title, title and footer, the footer gets 1.
        if (*slot >= 0) {
            compiled.errors << QStringLiteral("%1: второй бэнд этого вида не поддерживается").arg(band.name);
            continue;
        }
        *slot = int(layout->bands.size());
        // Set after the duplicate check, so a second data band can't replace the first one's
        // dataset.
        if (band.kind == BandKind::MasterData)
            compiled.masterDataset = band.dataset;
        addBand(compiled, *layout, band.name, band.height, band.objects, band.font.value_or(defaultFont),
                band.kind == BandKind::ReportSummary);
    }
    if (!page.pageObjects.empty()) {
        // The index is taken before addBand() appends the band. Its height is 0, so it claims no
        // room of its own, and totals are reported as errors in it.
        layout->roles.pageObjects = int(layout->bands.size());
        addBand(compiled, *layout, page.name, 0, page.pageObjects, defaultFont, false);
    }
    compiled.layout = std::move(layout);
    return compiled;
}

}
