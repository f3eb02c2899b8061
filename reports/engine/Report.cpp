#include "Report.h"

#include "Preparer.h"

namespace reports {

Report::Report(ReportTemplate definition)
    : definition_(std::move(definition)), compiled_(compileTemplate(definition_)),
      document_(std::make_shared<PageDocument>())
{
}

QStringList Report::prepare(const ReportDatasets& datasets, const QDate& date)
{
    // The last run's pages go first, so that two runs of a long report never sit in memory together.
    document_ = std::make_shared<PageDocument>();
    Preparation prepared = reports::prepare(compiled_, datasets, date);
    document_ = std::make_shared<PageDocument>(std::move(prepared.document));
    return prepared.errors;
}

}
