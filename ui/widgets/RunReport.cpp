/*
 * Holds one shared runner in a function-local static, built on first use, and forwards template
 * names.
 */
#include "RunReport.h"

namespace {
ReportRunner& installed()
{
    static ReportRunner runner;
    return runner;
}
}

void installReportRunner(ReportRunner runner) { installed() = std::move(runner); }

void runReport(const QString& templateName)
{
    if (installed())
        installed()(templateName);
}
