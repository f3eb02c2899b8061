#include "ShopReports.h"

#include "DM.h"
#include "DataError.h"
#include "templates/ShopDatasets.h"

#include <deque>

namespace {
// Disables the controls of every bound dataset for one report run, so that grids showing them do no work per row.
class AllControlsDisabled {
public:
    explicit AllControlsDisabled(const std::vector<std::unique_ptr<DatasetReportSource>>& sources)
    {
        for (const auto& s : sources)
            guards_.emplace_back(s->dataset());
    }

private:
    std::deque<Dataset::ControlsDisabled> guards_;
};
}

ShopReports::ShopReports(TfmDM& dm, const reports::Signatories& names) : catalogue_(names)
{
    for (const auto& [reportDataset, dataSource] : reports::shopDatasetSources()) {
        DataSource* source = dataSource.isEmpty() ? nullptr : dm.dataSource(dataSource);
        if (!source)
            continue;
        sources_.push_back(std::make_unique<DatasetReportSource>(*source->dataset()));
        catalogue_.datasets().bind(reportDataset, sources_.back().get());
    }
}

reports::Report& ShopReports::report(const QString& templateName)
{
    reports::Report* r = catalogue_.report(templateName);
    if (!r)
        throw DataError(QStringLiteral("There is no report template named '%1'; the templates are: %2")
                            .arg(templateName, catalogue_.names().join(QStringLiteral(", "))));
    return *r;
}

QStringList ShopReports::prepare(const QString& templateName)
{
    reports::Report& r = report(templateName);
    const AllControlsDisabled disabled(sources_);
    return r.prepare(catalogue_.datasets());
}
