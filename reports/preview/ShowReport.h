#pragma once

#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class SheetRows;

namespace reports {

class Report;
class ReportDatasets;

// What a print command does with a report whose preparation is given: runs `prepare` (which discards the report's
// last pages and prepares it anew, returning the errors met) and shows the pages in the modal, maximized preview,
// returning when the preview closes. Errors are shown instead, in one error box captioned "Ошибка" that lists them
// under "Были обнаружены следующие ошибки:". The preview and the box go through Ui::current(). `rows`, when given,
// gives the document's rows to the preview's "Экспорт в Excel".
void showReport(Report& report, const std::function<QStringList()>& prepare, QWidget* parent = nullptr,
                std::function<std::unique_ptr<SheetRows>()> rows = {});

// The same, prepared from these report datasets' current contents, the rows exported read from them too
// (DocumentRows).
void showReport(Report& report, const ReportDatasets& datasets, QWidget* parent = nullptr);

}
