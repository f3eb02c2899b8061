#include "SheetExport.h"

#include "SheetFile.h"
#include "Ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
constexpr int progressDelayMs = 400;

// A name a file may take: the window title without the characters file systems and spreadsheets refuse.
QString fileNameFrom(const QString& name)
{
    QString cleaned = name;
    cleaned.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    cleaned = cleaned.trimmed();
    return cleaned.isEmpty() ? QStringLiteral("Экспорт") : cleaned;
}

QString askFile(QWidget* parent, const QString& name)
{
    QFileDialog dialog(parent, QStringLiteral("Экспорт в Excel"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({workbookFilter(), csvFilter()});
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    dialog.setDirectory(folder);
    dialog.selectFile(fileNameFrom(name) + QStringLiteral(".xlsx"));
    if (Ui::current().showModal(&dialog) != QDialog::Accepted)
        return {};
    QString path = dialog.selectedFiles().value(0);
    // A name typed without either suffix takes the one of the filter chosen.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!path.isEmpty() && suffix != QStringLiteral("xlsx") && suffix != QStringLiteral("csv"))
        path += dialog.selectedNameFilter() == csvFilter() ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
    return path;
}
}

QString workbookFilter() { return QStringLiteral("Книга Excel (*.xlsx)"); }
QString csvFilter() { return QStringLiteral("CSV (разделитель «;») (*.csv)"); }

QString exportToSpreadsheet(QWidget* parent, const QString& name,
                            const std::function<std::unique_ptr<SheetRows>()>& makeRows)
{
    const QString path = askFile(parent, name);
    if (path.isEmpty())
        return {};
    QProgressDialog progress(QStringLiteral("Экспорт в Excel…"), QStringLiteral("Отмена"), 0, 0, parent);
    progress.setObjectName(QStringLiteral("exportProgress"));
    progress.setWindowTitle(QStringLiteral("Экспорт в Excel"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(progressDelayMs);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    try {
        std::unique_ptr<SheetRows> rows = makeRows();
        const qint64 count = rows->rowCountHint();
        const bool countKnown = count >= 0 && count <= std::numeric_limits<int>::max();
        progress.setMaximum(countKnown ? int(std::max<qint64>(count, 1)) : 0);
        progress.setValue(0);
        const SheetOutcome outcome =
            writeSheet(*rows, path, sheetFormatOf(path), [&](qint64 written) {
                if (countKnown)
                    progress.setValue(int(std::min(written, count)));
                // Until the dialog shows, what the user types waits: nothing may change the rows meanwhile.
                QCoreApplication::processEvents(progress.isVisible() ? QEventLoop::AllEvents
                                                                     : QEventLoop::ExcludeUserInputEvents);
                return !progress.wasCanceled();
            });
        return outcome == SheetOutcome::Written ? path : QString();
    } catch (const SheetError& e) {
        progress.close();
        errorReport(e.message());
    }
    return {};
}
