#pragma once

#include <QRectF>
#include <QString>
#include <optional>

namespace reports {

class PageDocument;

// A place in a document: a page and one of its text objects (in the order PageDocument::items gives them).
struct TextPosition {
    int page = 0;
    int item = -1;
};

struct TextMatch {
    TextPosition position;
    QRectF box; // the object's box, mm from the printable area's top-left corner
};

// The first text object after `after` whose text contains `needle` (case-insensitive), searching page by page to the
// end and then from the start, so repeated calls walk through every match. Composes the texts of one page at a time.
std::optional<TextMatch> findText(const PageDocument& document, const QString& needle, const TextPosition& after);

}
