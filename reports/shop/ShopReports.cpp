#include "ShopReports.h"

#include "DM.h"
#include "DataError.h"
#include "templates/ShopDatasets.h"

namespace {
// Disables the controls of every bound dataset for one report run, so that grids showing them do no work per row.
class ControlsDisabled {
public:
    explicit ControlsDisabled(const std::vector<std::unique_ptr<DatasetReportSource>>& sources)
    {
        for (const auto& s : sources) {
            s->dataset().disableControls();
            datasets_.push_back(&s->dataset());
        }
    }
    ~ControlsDisabled()
    {
        for (Dataset* d : datasets_)
            d->enableControls();
    }

private:
    std::vector<Dataset*> datasets_;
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
    const ControlsDisabled disabled(sources_);
    return r.prepare(catalogue_.datasets());
}
