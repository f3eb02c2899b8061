#pragma once

#include "PageDocument.h"

#include <QString>
#include <optional>

class QIODevice;

namespace reports {

// A prepared report saved to a file and opened again later, with the same pages, texts and page set-up.
// The format is the program's own: a binary stream (QDataStream) that starts with "TRVLREP" and a version,
// then the template's page set-up and the margins the pages are laid out on, the date text, the layout of the bands
// with their roles and, per page, its placed bands and values. A file that is not in this
// format, or whose content does not hold together, is refused with a message; nothing in it is ever executed.
bool saveDocument(const PageDocument& document, QIODevice& device);
std::optional<PageDocument> loadDocument(QIODevice& device, QString* error = nullptr);

bool saveDocument(const PageDocument& document, const QString& path, QString* error = nullptr);
std::optional<PageDocument> loadDocument(const QString& path, QString* error = nullptr);

}
