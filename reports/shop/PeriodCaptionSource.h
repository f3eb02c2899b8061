#pragma once

#include "ReportDataSource.h"
#include "ReportPeriod.h"

// The report dataset frxPeriod: one row whose column "Period" is the caption of the period the journals list
// (ReportPeriod::caption), read when it is printed. Whoever sets the period keeps it alive.
class PeriodCaptionSource : public reports::ReportDataSource {
public:
    explicit PeriodCaptionSource(const reports::ReportPeriod& period) : period_(period) {}

    void open() override {}
    void first() override { eof_ = false; }
    void next() override { eof_ = true; }
    bool eof() const override { return eof_; }
    // Fails with "Field '<column>' not found" for any other column.
    QString displayText(const QString& column) const override;

private:
    const reports::ReportPeriod& period_;
    bool eof_ = false;
};
