#include "SampleData.h"
#include "Report.h"
#include "ShowReport.h"
#include "Templates.h"

#include <QApplication>
#include <QLocale>

// Shows one template filled from sample data in the real preview, for looking at the window.
// Usage: preview_sample [TEMPLATE] [ROWS]
int main(int argc, char** argv)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QApplication app(argc, argv);
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("frZurnal");
    const int rows = argc > 2 ? std::atoi(argv[2]) : 60;
    for (const reports::ReportTemplate& definition : reports::allTemplates(Signatories{})) {
        if (definition.name != name)
            continue;
        reports::Report report(definition);
        BoundDatasets bound(definition, 0);
        for (const QString& dataset : definition.datasets)
            bound.bind(dataset, sampleSource(rows));
        reports::showReport(report, bound.datasets);
        return 0;
    }
    return 1;
}
