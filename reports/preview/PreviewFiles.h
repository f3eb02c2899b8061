#pragma once

#include <QFileDialog>
#include <QString>
#include <optional>

class QWidget;

namespace reports {

class PageDocument;

// The preview's commands that leave the window: printing through the print dialog, opening and saving a prepared
// report, exporting to PDF. The file and print dialogs go through Ui::current(), parented to the preview window;
// a failure is shown in one error box captioned "Ошибка".
class PreviewFiles {
public:
    // `title` names the report: the document's name for the printer and the file name offered when saving.
    PreviewFiles(QWidget* window, QString title);

    // Prints through the print dialog, preset to the system's default printer, one copy, all pages, collated.
    void print(const PageDocument& document, int currentPage);
    // The prepared report in the file the user chooses; none when the user cancels or the file is refused.
    std::optional<PageDocument> open();
    void save(const PageDocument& document);
    void exportPdf(const PageDocument& document);

private:
    QString askFile(QFileDialog::AcceptMode mode, const QString& caption, const QString& filter, const QString& suffix);
    void showError(const QString& text);

    QWidget* window_;
    QString title_;
};

}
