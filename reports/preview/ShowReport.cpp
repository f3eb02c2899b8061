#include "ShowReport.h"

#include "PreviewWindow.h"
#include "Ui.h"
#include "Preparer.h"
#include "Report.h"

#include <QGuiApplication>

namespace reports {

void showReport(Report& report, const std::function<QStringList()>& prepare, QWidget* parent)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList errors = prepare();
    QGuiApplication::restoreOverrideCursor();
    if (!errors.isEmpty()) {
        Ui::current().message(QStringLiteral("Ошибка"), errorListText(errors), Ui::Icon::Error, Ui::Buttons::Ok);
        return;
    }
    PreviewWindow preview(report.document(), report.name(), parent);
    Ui::current().showModal(&preview);
}

void showReport(Report& report, const ReportDatasets& datasets, QWidget* parent)
{
    showReport(report, [&] { return report.prepare(datasets); }, parent);
}

}
