/*
 * Carries one print command from the template's name to the preview, ending early when the period
 * question is cancelled.
 */
#include "PrintCommand.h"

#include "PeriodDialog.h"
#include "ShopReports.h"
#include "Sheet.h"
#include "ShowReport.h"

void printShopReport(ShopReports& reports, const QString& templateName)
{
    reports::Report& report = reports.report(templateName);
    if (reports.takesPeriod(templateName)) {
        const std::optional<reports::ReportPeriod> period = askPeriod();
        if (!period)
            return;
        // Must come before showReport, whose callback prepares the template for this period.
        reports.setPeriod(*period);
    }
    reports::showReport(
        report, [&] { return reports.prepare(templateName); }, nullptr, [&] { return reports.rows(templateName); });
}
