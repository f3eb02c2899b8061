#include "ShowReport.h"

#include "PreviewWindow.h"
#include "Ui.h"
#include "engine/Preparer.h"
#include "engine/Report.h"

#include <QGuiApplication>

namespace reports {

void showReport(Report& report, const ReportDatasets& datasets, QWidget* parent)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList errors = report.prepare(datasets);
    QGuiApplication::restoreOverrideCursor();
    if (!errors.isEmpty()) {
        Ui::current().message(QStringLiteral("Ошибка"), errorListText(errors), Ui::Icon::Error, Ui::Buttons::Ok);
        return;
    }
    PreviewWindow preview(report.document(), report.name(), parent);
    Ui::current().showModal(&preview);
}

}
