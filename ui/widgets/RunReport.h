#pragma once

#include <QString>
#include <functional>

// The one road by which a screen's print command runs a report template of the data module, by the template's name
// ("frInventariz"): the report layer prepares it anew from the datasets' current contents and previews it modally.
// The report layer installs its runner at start-up; while none is installed a print command does nothing.
using ReportRunner = std::function<void(const QString& templateName)>;

// Installs the runner (an empty one removes it).
void installReportRunner(ReportRunner runner);
// Runs the template through the installed runner; may throw DataError.
void runReport(const QString& templateName);
