#include "ReportCatalogue.h"

#include "Templates.h"

namespace reports {

ReportCatalogue::ReportCatalogue() : ReportCatalogue(allTemplates(Signatories::fromEnvironment())) {}

ReportCatalogue::ReportCatalogue(std::vector<ReportTemplate> templates)
{
    reports_.reserve(templates.size());
    for (ReportTemplate& definition : templates)
        reports_.emplace_back(std::move(definition));
}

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
