/*
 * Draws document pages in millimetres and sends them to printers and PDF files. writePdf() sets up
 * a PDF device and hands it to printPages(), which scales the painter once and calls paintPage()
 * for each page in turn. paintPage() adds the document's margins itself, so the device must start
 * at the paper's corner.
 */
#include "PagePainter.h"

#include "TextBox.h"
#include "PageDocument.h"
#include "TextFit.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace reports {

void useMillimetres(QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    painter.scale(device->logicalDpiX() / 25.4, device->logicalDpiY() / 25.4);
}

void paintPage(QPainter& painter, const PageDocument& document, int index)
{
    const PageSetup& setup = document.setup();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(setup.margins.left(), setup.margins.top());
    // A second save level, so that the document's scale applies to the texts but not to the frame
    // around the printable area.
    painter.save();
    painter.scale(document.scale(), document.scale());
    for (const DrawnItem& item : drawnItems(document, index))
        drawTextItem(painter, item);
    painter.restore();
    if (setup.frameAround) {
        painter.setPen(QPen(Qt::black, 25.4 / 96));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(QPointF(0, 0), setup.printable()));
    }
    painter.restore();
}

bool printPages(QPagedPaintDevice& device, const PageDocument& document, int first, int last)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    useMillimetres(painter);
    for (int index = first; index <= last; ++index) {
        // The painter begins on a first sheet already, so a new one is needed only between pages.
        if (index > first)
            device.newPage();
        paintPage(painter, document, index);
    }
    return painter.end();
}

bool writePdf(const PageDocument& document, const QString& path, const QString& title, QString* error)
{
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Trovel"));
    writer.setResolution(600);
    writer.setPageSize(QPageSize(document.setup().paper, QPageSize::Millimeter));
    // Zero device margins, since paintPage() shifts by the document's own and they would otherwise
    // count twice.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // A document without pages still makes a valid file of one blank page.
    const bool written = printPages(writer, document, 0, document.pageCount() - 1);
    if (!written && error)
        *error = QStringLiteral("Не удалось записать файл %1").arg(path);
    return written;
}

}
