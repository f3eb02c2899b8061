/*
 * Binds the report datasets to the data module once, in the constructor, and afterwards works by
 * template name. report() is the common lookup and turns an unknown name into an exception. For a
 * document about one row, selectRow() comes first, then prepare() or rows() reads through the
 * bound sources while guards keep the datasets' controls disabled.
 */
#include "ShopReports.h"

#include "DM.h"
#include "DataError.h"
#include "DocumentRows.h"
#include "PeriodRowsSource.h"
#include "ShopDatasets.h"

#include <QLocale>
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
    // A deque builds each guard in place and does not relocate it when growing at the end, so the
    // guards need be neither copyable nor movable.
    std::deque<Dataset::ControlsDisabled> guards_;
};

// A document's rows read with the controls disabled, as a preparation reads them.
class GuardedDocumentRows : public reports::DocumentRows {
public:
    // The base is built before the guards are taken, and the guards are released before the base
    // is destroyed.
    GuardedDocumentRows(const std::vector<std::unique_ptr<DatasetReportSource>>& sources,
                        const reports::Report& report, const reports::ReportDatasets& datasets)
        : DocumentRows(report.compiled(), datasets, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)),
          disabled_(sources)
    {
    }

private:
    AllControlsDisabled disabled_;
};
}

ShopReports::ShopReports(TfmDM& dm, const Signatories& names)
    : catalogue_(names), dm_(dm), stockSheet_(*dm.balances)
{
    catalogue_.datasets().bind(reports::stockSheetDataset, &stockSheet_);
    for (const auto& [reportDataset, dataSource] : reports::shopDatasetSources()) {
        // An entry with an empty source name, or one for which the data module returns null, is
        // left unbound.
        DataSource* source = dataSource.isEmpty() ? nullptr : dm.dataSource(dataSource);
        if (!source)
            continue;
        // A dataset with a date column gets the filtering source. It refers to the member period_,
        // so a later setPeriod() reaches it without binding again.
        const QString dateColumn = reports::periodDateColumn(reportDataset);
        if (dateColumn.isEmpty())
            sources_.push_back(std::make_unique<DatasetReportSource>(*source->dataset()));
        else
            sources_.push_back(std::make_unique<PeriodRowsSource>(*source->dataset(), dateColumn, period_));
        // The catalogue receives a plain pointer while sources_ keeps ownership; the object stays
        // at its address when the vector grows.
        catalogue_.datasets().bind(reportDataset, sources_.back().get());
    }
    catalogue_.datasets().bind(reports::periodDataset, &periodCaption_);
}

bool ShopReports::takesPeriod(const QString& templateName)
{
    // The template's use of the caption dataset is what marks it as limited to a period.
    return report(templateName).definition().datasets.contains(reports::periodDataset);
}

reports::Report& ShopReports::report(const QString& templateName)
{
    reports::Report* r = catalogue_.report(templateName);
    if (!r)
        throw DataError(QStringLiteral("There is no report template named '%1'; the templates are: %2")
                            .arg(templateName, catalogue_.names().join(QStringLiteral(", "))));
    return *r;
}

void ShopReports::selectRow(const QString& templateName, qint64 key)
{
    // Calling report() here makes an unknown name fail before the subject is looked up; the flag
    // itself only chooses the wording of the error below.
    const bool readsRows = !report(templateName).definition().datasets.isEmpty();
    const QString subject = reports::documentSubjectSource(templateName);
    DataSource* source = subject.isEmpty() ? nullptr : dm_.dataSource(subject);
    if (!source)
        throw DataError(QStringLiteral("%1 %2; a row can be chosen only for a document about one transfer or act: %3")
                            .arg(templateName,
                                 readsRows ? QStringLiteral("lists every row it reads") : QStringLiteral("reads no row"),
                                 subjectDocuments().join(QStringLiteral(", "))));
    Dataset& dataset = *source->dataset();
    dataset.setActive(true);
    // Keys are compared without moving, so a key that is not found leaves the current row where it
    // was.
    for (int row = 0; row < dataset.recordCount(); ++row) {
        if (dataset.keyAt(row) == key) {
            dataset.moveTo(row);
            return;
        }
    }
    throw DataError(QStringLiteral("%1: there is no row with the key %2").arg(dataset.name()).arg(key));
}

QStringList ShopReports::subjectDocuments() const
{
    QStringList names;
    for (const QString& name : catalogue_.names())
        if (!reports::documentSubjectSource(name).isEmpty())
            names << name;
    return names;
}

QStringList ShopReports::prepare(const QString& templateName)
{
    reports::Report& r = report(templateName);
    // Taken after the lookup, so an unknown name throws before any controls are disabled, and held
    // until the preparation has returned its errors.
    const AllControlsDisabled disabled(sources_);
    return r.prepare(catalogue_.datasets());
}

std::unique_ptr<SheetRows> ShopReports::rows(const QString& templateName)
{
    return std::make_unique<GuardedDocumentRows>(sources_, report(templateName), catalogue_.datasets());
}
