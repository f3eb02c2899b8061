#pragma once

#include "DatasetReportSource.h"
#include "templates/ReportCatalogue.h"

#include <QStringList>
#include <memory>
#include <vector>

class TfmDM;

// The shop's twelve report templates with their fourteen report datasets bound to the data module's data sources,
// for the whole run of the program. Prepares without a screen: showing the pages is the caller's business (the
// program's print commands show them in the preview, trovel-report writes them to PDF).
class ShopReports {
public:
    ShopReports(TfmDM& dm, const reports::Signatories& names);

    reports::ReportCatalogue& catalogue() { return catalogue_; }

    // The report of that template name; an unknown name throws DataError.
    reports::Report& report(const QString& templateName);
    // Discards the template's last pages and prepares it anew from the datasets' current contents, with their
    // controls disabled meanwhile; returns the errors met. An unknown name throws DataError.
    QStringList prepare(const QString& templateName);

private:
    reports::ReportCatalogue catalogue_;
    std::vector<std::unique_ptr<DatasetReportSource>> sources_;
};
