/*
 * Prepares each report template over sample rows and writes it to a PDF named after the report,
 * stopping at the first failure. The exit code is 0 when all are written, 1 after a failure and 2
 * when no folder is given.
 */
#include "SampleData.h"
#include "Report.h"
#include "PagePainter.h"
#include "Templates.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <cstdio>

// Writes every template, filled from sample data, as a PDF into the folder given: for looking at the documents.
// Usage: render_samples FOLDER [ROWS]
int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is built, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_samples FOLDER [ROWS]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const int rows = argc > 2 ? std::atoi(argv[2]) : 60;
    for (const reports::ReportTemplate& definition : reports::allTemplates(Signatories{})) {
        reports::Report report(definition);
        BoundDatasets bound(definition, 0);
        for (const QString& name : definition.datasets)
            bound.bind(name, sampleSource(rows));
        const QStringList errors = report.prepare(bound.datasets);
        QString error;
        // Errors from prepare skip the writing, so the message then holds those errors and an
        // empty write error.
        if (!errors.isEmpty() || !reports::writePdf(*report.document(), folder.filePath(report.name() + ".pdf"),
                                                    report.name(), &error)) {
            std::fprintf(stderr, "%s: %s %s\n", qPrintable(report.name()), qPrintable(errors.join("; ")),
                         qPrintable(error));
            return 1;
        }
    }
    return 0;
}
