#pragma once

#include "DatasetReportSource.h"
#include "ReportPeriod.h"

#include <vector>

// A journal's view of one of the data module's datasets: the rows whose date falls within a period, in the dataset's
// current order, read in place. The dataset itself is never moved, so the screen showing it keeps its current row,
// its order and the rows its details show. Like a move, first() completes a pending row (storing it by the steps of
// its screen's save, or failing with that save's message) before it lists the rows. The period is read at each
// first(); whoever sets it keeps it alive.
class PeriodRowsSource : public DatasetReportSource {
public:
    PeriodRowsSource(Dataset& dataset, QString dateColumn, const reports::ReportPeriod& period);

    void first() override;
    void next() override;
    bool eof() const override;

protected:
    int printedRow() const override;

private:
    QString dateColumn_;
    const reports::ReportPeriod& period_;
    std::vector<int> rows_; // the dataset's rows within the period, in its order
    size_t at_ = 0;
    bool eof_ = true;
};
