#pragma once

#include "Signatories.h"
#include "Report.h"
#include "ReportDatasets.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace reports {

struct ReportTemplate;

// The shop's report templates and report datasets as the program holds them for its whole run: the thirteen reports,
// each keeping its last pages, and the report datasets frxDBDataset1 .. frxDBDataset15, which the data module binds to
// its data sources and its stock balances, with frxPeriod, the journals' period. A print command runs one by name:
//     showReport(*catalogue.report("frZurnal"), catalogue.datasets());
class ReportCatalogue {
public:
    // The thirteen templates with these signatories, and the report datasets unbound.
    explicit ReportCatalogue(const Signatories& names);
    explicit ReportCatalogue(std::vector<ReportTemplate> templates);

    // The report of that template name; nullptr for a name the catalogue does not hold.
    Report* report(const QString& name);
    QStringList names() const;

    ReportDatasets& datasets() { return datasets_; }
    const ReportDatasets& datasets() const { return datasets_; }

private:
    std::vector<Report> reports_;
    ReportDatasets datasets_;
};

}
