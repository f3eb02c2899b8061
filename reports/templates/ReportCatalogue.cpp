/*
 * Turns a list of templates into reports once, at construction, beside the still unbound shop
 * datasets, and then finds reports by exact name.
 */
#include "ReportCatalogue.h"

#include "ShopDatasets.h"
#include "Templates.h"

namespace reports {

ReportCatalogue::ReportCatalogue(const Signatories& names) : ReportCatalogue(allTemplates(names)) {}

ReportCatalogue::ReportCatalogue(std::vector<ReportTemplate> templates) : datasets_(shopDatasets())
{
    reports_.reserve(templates.size());
    for (ReportTemplate& definition : templates)
        reports_.emplace_back(std::move(definition));
}

// The pointer refers into reports_, which no method resizes after construction, so it holds while
// the catalogue lives.
Report* ReportCatalogue::report(const QString& name)
{
    for (Report& report : reports_)
        if (report.name() == name)
            return &report;
    return nullptr;
}

QStringList ReportCatalogue::names() const
{
    QStringList names;
    for (const Report& report : reports_)
        names << report.name();
    return names;
}

}
