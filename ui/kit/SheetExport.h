#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class SheetRows;

// The one road by which a window exports rows to a spreadsheet file ("Экспорт в Excel…" of every grid, the preview's
// "Экспорт в Excel"):
// 1. a save dialog (through Ui::current(), so tests answer it) offering "Книга Excel (*.xlsx)" first and
//    "CSV (разделитель «;») (*.csv)" second, the file name proposed from `name`; the format follows the name chosen
//    (.csv or not), and a name with neither suffix takes the one of the filter chosen. Cancelling ends here.
// 2. `makeRows` gives the rows; they are written with a progress dialog (Отмена) that shows after a short delay,
//    application-modal, the window kept painted: events are handled every few hundred rows, user input going to the
//    progress dialog alone. Cancel leaves no file.
// 3. A failure reaches the user as one error report.
// Returns the path written, or an empty string when nothing was written (cancelled, failed).
QString exportToSpreadsheet(QWidget* parent, const QString& name,
                            const std::function<std::unique_ptr<SheetRows>()>& makeRows);

// The texts of the save dialog's two filters.
QString workbookFilter();
QString csvFilter();
