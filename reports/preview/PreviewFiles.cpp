/*
 * Carries out the preview's printing, opening, saving and PDF export. Each file command asks for a
 * path through askFile(), hands the work to the document or PDF functions and passes a failure to
 * showError(). print() lets the dialog change the printer's settings and then turns the chosen
 * range into 0-based pages for printPages().
 */
#include "PreviewFiles.h"

#include "Ui.h"
#include "DocumentFile.h"
#include "PageDocument.h"
#include "PagePainter.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace reports {

namespace {
const QString reportFilter = QStringLiteral("Подготовленные отчёты (*.trep)");
const QString pdfFilter = QStringLiteral("Документы PDF (*.pdf)");
}

PreviewFiles::PreviewFiles(QWidget* window, QString title) : window_(window), title_(std::move(title)) {}

QString PreviewFiles::askFile(QFileDialog::AcceptMode mode, const QString& caption, const QString& filter,
                              const QString& suffix)
{
    QFileDialog dialog(window_, caption);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    // Added when the user types a name without an extension.
    dialog.setDefaultSuffix(suffix);
    if (mode == QFileDialog::AcceptSave)
        dialog.selectFile(title_ + QLatin1Char('.') + suffix);
    // Cancelling gives an empty path, which the callers take as "do nothing".
    if (Ui::current().showModal(&dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

void PreviewFiles::print(const PageDocument& document, int currentPage)
{
    const int pages = document.pageCount();
    if (pages == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title_);
    printer.setPageSize(QPageSize(document.setup().paper, QPageSize::Millimeter));
    // The page size already carries the paper's width and height, so the orientation must not turn
    // them.
    printer.setPageOrientation(QPageLayout::Portrait);
    // Puts the origin at the paper's corner, where paintPage() expects it before adding the
    // document's margins.
    printer.setFullPage(true);
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&printer, window_);
    dialog.setMinMax(1, pages);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    if (Ui::current().showModal(&dialog) != QDialog::Accepted)
        return;
    int first = 0;
    int last = pages - 1;
    if (printer.printRange() == QPrinter::PageRange) {
        // The dialog counts from 1: pages 3 to 5 become 2 to 4. The last page is clamped to at
        // least the first, so a reversed range prints one page rather than none.
        first = std::clamp(printer.fromPage() - 1, 0, pages - 1);
        last = std::clamp(printer.toPage() - 1, first, pages - 1);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = currentPage;
    }
    if (!printPages(printer, document, first, last))
        showError(QStringLiteral("Не удалось напечатать отчёт."));
}

std::optional<PageDocument> PreviewFiles::open()
{
    const QString path = askFile(QFileDialog::AcceptOpen, QStringLiteral("Открыть отчёт"), reportFilter,
                                 QStringLiteral("trep"));
    if (path.isEmpty())
        return std::nullopt;
    QString error;
    auto loaded = loadDocument(path, &error);
    // An empty result is passed on after the message, so the caller can't tell a failed load from
    // a cancelled dialog and needn't show anything itself.
    if (!loaded)
        showError(error);
    return loaded;
}

void PreviewFiles::save(const PageDocument& document)
{
    const QString path = askFile(QFileDialog::AcceptSave, QStringLiteral("Сохранить отчёт"), reportFilter,
                                 QStringLiteral("trep"));
    QString error;
    // The path is tested first, so a cancelled dialog neither writes nor reports an error.
    if (!path.isEmpty() && !saveDocument(document, path, &error))
        showError(error);
}

void PreviewFiles::exportPdf(const PageDocument& document)
{
    const QString path = askFile(QFileDialog::AcceptSave, QStringLiteral("Экспорт в PDF"), pdfFilter,
                                 QStringLiteral("pdf"));
    QString error;
    if (!path.isEmpty() && !writePdf(document, path, title_, &error))
        showError(error);
}

void PreviewFiles::showError(const QString& text)
{
    Ui::current().message(QStringLiteral("Ошибка"), text, Ui::Icon::Error, Ui::Buttons::Ok);
}

}
