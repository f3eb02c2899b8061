#pragma once

#include "DatasetReportSource.h"
#include "PeriodCaptionSource.h"
#include "ReportCatalogue.h"
#include "ReportPeriod.h"
#include "StockSheetSource.h"

#include <QStringList>
#include <memory>
#include <vector>

class SheetRows;
class TfmDM;

// The shop's thirteen report templates with their sixteen report datasets bound to the data module's data sources
// and its stock balances, for the whole run of the program. The two journals list the rows of a period (all time
// until one is set) through sources of their own that never move the screens' datasets; frxPeriod holds the period's
// caption. Prepares without a screen: showing the pages is the caller's business (the program's print commands show
// them in the preview, trovel-report writes them to PDF).
class ShopReports {
public:
    ShopReports(TfmDM& dm, const Signatories& names);

    reports::ReportCatalogue& catalogue() { return catalogue_; }

    // The report of that template name; an unknown name throws DataError.
    reports::Report& report(const QString& templateName);
    // Makes the row with this key current in the dataset the document is about (documentSubjectSource), as a screen
    // does before its print command; the details follow it. Throws DataError, moving nothing, for an unknown name,
    // a document that lists every row or reads none, and a key the dataset does not hold.
    void selectRow(const QString& templateName, qint64 key);
    // Discards the template's last pages and prepares it anew from the datasets' current contents, with their
    // controls disabled meanwhile; returns the errors met. An unknown name throws DataError.
    QStringList prepare(const QString& templateName);
    // The rows of the template's master data band as a sheet (reports::DocumentRows), read from the datasets' current
    // contents with their controls disabled while the sheet lives. An unknown name throws DataError.
    std::unique_ptr<SheetRows> rows(const QString& templateName);
    // The templates of documents about one row, which selectRow() takes.
    QStringList subjectDocuments() const;

    // Whether the template is a journal limited to a period; an unknown name throws DataError.
    bool takesPeriod(const QString& templateName);
    // The period the journals list from their next preparation on.
    void setPeriod(const reports::ReportPeriod& period) { period_ = period; }
    const reports::ReportPeriod& period() const { return period_; }

private:
    reports::ReportCatalogue catalogue_;
    TfmDM& dm_;
    reports::ReportPeriod period_;
    PeriodCaptionSource periodCaption_{period_};
    std::vector<std::unique_ptr<DatasetReportSource>> sources_;
    StockSheetSource stockSheet_;
};
