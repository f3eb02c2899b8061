#pragma once

#include "DatasetReportSource.h"
#include "templates/ReportCatalogue.h"

#include <QStringList>
#include <memory>
#include <vector>

class TfmDM;
class QWidget;

// The shop's twelve report templates with their fourteen report datasets bound to the data module's data sources,
// for the whole run of the program.
class ShopReports {
public:
    explicit ShopReports(TfmDM& dm);

    reports::ReportCatalogue& catalogue() { return catalogue_; }

    // Discards the template's last pages and prepares it anew from the datasets' current contents, with their
    // controls disabled meanwhile; returns the errors met. An unknown name throws DataError.
    QStringList prepare(const QString& templateName);
    // What a print command does: prepares the template and shows it in the modal preview (or the errors).
    void show(const QString& templateName, QWidget* parent = nullptr);

private:
    reports::Report& report(const QString& templateName);

    reports::ReportCatalogue catalogue_;
    std::vector<std::unique_ptr<DatasetReportSource>> sources_;
};
