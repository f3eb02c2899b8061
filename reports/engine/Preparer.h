#pragma once

#include "CompiledTemplate.h"
#include "PageDocument.h"

#include <QDate>
#include <QStringList>

namespace reports {

class ReportDatasets;

struct Preparation {
    PageDocument document;
    QStringList errors; // each distinct error once, in the order met
};

// Lays a compiled template out into pages from the current contents of the report datasets:
// page 1 starts with the report title and the page header, then the objects placed on the page; the master data band
// prints once per row of its dataset from the first row on, a new page (page header at the top) starting whenever
// the band no longer fits above the page footer; the report summary follows the last row with the totals over all the
// rows ([SUM(...)] added up in whole units, [COUNT()]); every page ends with its page footer at the bottom of the
// printable area. An empty dataset still yields one page; a template without a page yields none.
// [DATE] prints `date` in the locale's short date form. Errors do not stop the run: the value prints empty.
Preparation prepare(const CompiledTemplate& compiled, const ReportDatasets& datasets, const QDate& date);

// The text of the one message that reports a run's errors.
QString errorListText(const QStringList& errors);

}
