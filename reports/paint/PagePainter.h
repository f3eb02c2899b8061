#pragma once

class QPainter;
class QPagedPaintDevice;
class QString;

namespace reports {

class PageDocument;

// Scales the painter so that one unit is one millimetre on its device, at the device's own resolution (printers and
// PDF writers). The screen preview sets its own scale from the zoom instead.
void useMillimetres(QPainter& painter);

// Draws page `index` of the document: its texts, frames and, where the template asks for it, the frame around the
// printable area; the content at the document's scale. The painter's unit must be one millimetre with the origin at the paper's top-left corner; the
// paper itself is not filled. The one drawing path for screen, printer and PDF.
void paintPage(QPainter& painter, const PageDocument& document, int index);

// Prints the pages first..last (0-based, inclusive) onto a paged device (a printer or a PDF writer) already set
// to the document's paper, one page per sheet. Returns false when the device cannot be painted on.
bool printPages(QPagedPaintDevice& device, const PageDocument& document, int first, int last);

// Writes the whole document as a PDF file with the paper size and no margins of its own. Returns false, with the
// reason in `error`, when the file cannot be written.
bool writePdf(const PageDocument& document, const QString& path, const QString& title, QString* error = nullptr);

}
