#include "SheetExport.h"

#include "SheetFile.h"
#include "Ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <exception>
#include <limits>
#include <optional>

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
    // The folder of the last export of this run, else the documents folder, else home.
    static QString lastFolder;
    QString folder = lastFolder;
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    dialog.setDirectory(folder);
    dialog.selectFile(fileNameFrom(name) + QStringLiteral(".xlsx"));
    if (Ui::current().showModal(&dialog) != QDialog::Accepted)
        return {};
    QString path = dialog.selectedFiles().value(0);
    lastFolder = QFileInfo(path).absolutePath();
    // A name typed without either suffix takes the one of the filter chosen.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!path.isEmpty() && suffix != QStringLiteral("xlsx") && suffix != QStringLiteral("csv"))
        path += dialog.selectedNameFilter() == csvFilter() ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
    return path;
}

// While the rows are read, user input reaches the progress dialog alone, shown or not yet: nothing typed or clicked
// elsewhere may change the rows meanwhile (the dialog, once shown, is application-modal as well).
class InputHold : public QObject {
public:
    explicit InputHold(QWidget* dialog) : dialog_(dialog) { QCoreApplication::instance()->installEventFilter(this); }
    ~InputHold() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Close: {
            const auto* widget = qobject_cast<const QWidget*>(watched);
            return !(widget && (widget == dialog_ || dialog_->isAncestorOf(widget)));
        }
        default: break;
        }
        return false;
    }

private:
    QWidget* dialog_;
};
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
    QString failure;
    std::optional<InputHold> hold(std::in_place, &progress);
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
                QCoreApplication::processEvents();
                if (progress.wasCanceled())
                    return false;
                if (countKnown && written >= count) {
                    // Past the last row the file is completed at once: there is nothing left to cancel.
                    progress.setLabelText(QStringLiteral("Запись файла…"));
                    progress.setCancelButton(nullptr);
                    QCoreApplication::processEvents();
                }
                return true;
            });
        return outcome == SheetOutcome::Written ? path : QString();
    } catch (const SheetError& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        // The rows' own failures (a pending row that could not be stored on the way) end the export the same way.
        failure = QString::fromUtf8(e.what());
    }
    // The message box takes the user's answer: input flows again first.
    hold.reset();
    progress.close();
    errorReport(failure);
    return {};
}
