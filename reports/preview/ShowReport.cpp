/*
 * Runs a preparation under a wait cursor, then shows either the errors it returned or a modal
 * preview of the pages. The dataset overload does no work of its own: it packs the report and its
 * datasets into the two callbacks the general one takes.
 */
#include "ShowReport.h"

#include "PreviewWindow.h"
#include "Ui.h"
#include "DocumentRows.h"
#include "Preparer.h"
#include "Report.h"

#include <QGuiApplication>
#include <QLocale>

namespace reports {

void showReport(Report& report, const std::function<QStringList()>& prepare, QWidget* parent,
                std::function<std::unique_ptr<SheetRows>()> rows)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList errors = prepare();
    QGuiApplication::restoreOverrideCursor();
    if (!errors.isEmpty()) {
        Ui::current().message(QStringLiteral("Ошибка"), errorListText(errors), Ui::Icon::Error, Ui::Buttons::Ok);
        return;
    }
    PreviewWindow preview(report.document(), report.name(), parent);
    preview.setDocumentRows(std::move(rows));
    Ui::current().showModal(&preview);
}

void showReport(Report& report, const ReportDatasets& datasets, QWidget* parent)
{
    // Both lambdas may capture by reference because the call returns only once the preview closes,
    // so the report and datasets outlive every use.
    showReport(report, [&] { return report.prepare(datasets); }, parent, [&report, &datasets] {
        return std::unique_ptr<SheetRows>(std::make_unique<DocumentRows>(
            report.compiled(), datasets, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)));
    });
}

}
