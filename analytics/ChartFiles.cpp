/*
 * Writes a chart view into a PNG or PDF file and lets the user choose which. Both writers go
 * through the view's own render(), so the file shows what the screen shows. saveChart picks the
 * writer and turns a failure into a text; saveChartAs puts the file dialog before it and the error
 * box after it.
 */
#include "ChartFiles.h"

#include "Ui.h"

#include <QChartView>
#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QImage>
#include <QStandardPaths>

namespace analytics {

namespace {
// These texts are also compared: saveChartAs tells the chosen filter by its whole text, so the
// dialog must be offered these very strings.
const QString pngFilter = QStringLiteral("Рисунок PNG (*.png)");
const QString pdfFilter = QStringLiteral("Документ PDF (*.pdf)");

// The ending alone decides the format: a name typed as "x.PDF" gives a PDF even under the PNG
// filter.
bool isPdf(const QString& path) { return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive); }

// The chart as laid out on screen, drawn at twice its size so that it stays sharp on paper and in documents.
bool writePng(QChartView& view, const QString& path)
{
    QImage image(view.viewport()->size() * 2, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    view.render(&painter, QRectF(image.rect()), view.viewport()->rect());
    // Painting must be over before the image is saved.
    painter.end();
    return image.save(path, "PNG");
}

bool writePdf(QChartView& view, const QString& path)
{
    QPdfWriter pdf(path);
    // The margins are in points, the default unit of QPageLayout: 12 points are 50 pixels at 300
    // dpi. Layout and resolution come before the painting, since width() and height() below give
    // the area inside the margins in pixels.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12)));
    pdf.setResolution(300);
    pdf.setCreator(QStringLiteral("Тровель"));
    pdf.setTitle(view.chart() ? view.chart()->title() : QString());
    QPainter painter;
    // Fails when the file cannot be opened for writing.
    if (!painter.begin(&pdf))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    // The chart as laid out on screen, scaled to the page with its proportions kept.
    view.render(&painter, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())), view.viewport()->rect());
    return painter.end();
}
}

QString saveChart(QChartView& view, const QString& path)
{
    const bool written = isPdf(path) ? writePdf(view, path) : writePng(view, path);
    return written ? QString() : QStringLiteral("Не удалось записать файл «%1».").arg(path);
}

void saveChartAs(QChartView& view, const QString& name, QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Сохранить как"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({pngFilter, pdfFilter});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(name + QStringLiteral(".png"));
    // The filter chosen sets the ending the name takes when it has none.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == pdfFilter ? QStringLiteral("pdf") : QStringLiteral("png"));
    });
    if (Ui::current().showModal(&dialog) != QDialog::Accepted)
        return;
    // value(0) gives an empty text for an empty list, where an index would be out of range.
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty())
        return;
    const QString error = saveChart(view, path);
    if (!error.isEmpty())
        Ui::current().message(QStringLiteral("Ошибка"), error, Ui::Icon::Error, Ui::Buttons::Ok);
}

}
