#pragma once

class QWidget;

namespace reports {

class Report;
class ReportDatasets;

// What a print command does: discards the report's last pages, prepares it anew from the datasets' current
// contents and shows the pages in the modal, maximized preview, returning when the preview closes. Errors met while
// preparing are shown instead, in one error box captioned "Ошибка" that lists them under "Были обнаружены следующие
// ошибки:". The preview and the box go through Ui::current().
void showReport(Report& report, const ReportDatasets& datasets, QWidget* parent = nullptr);

}
