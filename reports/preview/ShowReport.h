#pragma once

#include <QStringList>
#include <functional>

class QWidget;

namespace reports {

class Report;
class ReportDatasets;

// What a print command does with a report whose preparation is given: runs `prepare` (which discards the report's
// last pages and prepares it anew, returning the errors met) and shows the pages in the modal, maximized preview,
// returning when the preview closes. Errors are shown instead, in one error box captioned "Ошибка" that lists them
// under "Были обнаружены следующие ошибки:". The preview and the box go through Ui::current().
void showReport(Report& report, const std::function<QStringList()>& prepare, QWidget* parent = nullptr);

// The same, prepared from these report datasets' current contents.
void showReport(Report& report, const ReportDatasets& datasets, QWidget* parent = nullptr);

}
