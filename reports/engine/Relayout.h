#pragma once

#include "PageDocument.h"

#include <QMarginsF>

namespace reports {

// The same report laid out again onto other margins, so that nothing stands outside the printable area they leave:
// the same rows, values and line numbers, paged anew by the rule they were prepared with (Paginator), the content
// drawn smaller when the area is narrower than the template's (PageDocument::scale). A page header or footer prints
// the values it printed on the page where the row after it stood; the report title and the page objects print
// those of page 1; the report summary those it printed under the last row. Shares the layout and the values with
// the document it comes from.
PageDocument relayout(const PageDocument& document, const QMarginsF& margins);

}
