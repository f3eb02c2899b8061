/*
 * Collects the row numbers that fall within a period and steps through that list, leaving the
 * dataset's current row alone. first() builds the list, so it has to run before the other steps.
 */
#include "PeriodRowsSource.h"

#include "Dataset.h"

PeriodRowsSource::PeriodRowsSource(Dataset& dataset, QString dateColumn, const reports::ReportPeriod& period)
    : DatasetReportSource(dataset), dateColumn_(std::move(dateColumn)), period_(period)
{
}

void PeriodRowsSource::first()
{
    Dataset& data = dataset();
    data.completePending();
    const int dateField = data.fieldByName(dateColumn_).index();
    rows_.clear();
    for (int row = 0; row < data.recordCount(); ++row) {
        if (period_.isAllTime()) {
            rows_.push_back(row);
            continue;
        }
        const Value date = data.valueAt(row, dateField);
        if (date.isDateTime() && period_.contains(date.asDateTime().date()))
            rows_.push_back(row);
    }
    at_ = 0;
    eof_ = rows_.empty();
}

void PeriodRowsSource::next()
{
    // At the end at_ stays on the last row: with rows 2, 5, 7 the third call sets eof_ and
    // printedRow() remains 7.
    if (at_ + 1 < rows_.size())
        ++at_;
    else
        eof_ = true;
}

bool PeriodRowsSource::eof() const { return eof_; }

int PeriodRowsSource::printedRow() const { return rows_.empty() ? -1 : rows_[at_]; }
