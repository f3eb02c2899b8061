#pragma once

#include "Sheet.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <stdexcept>

namespace reports {

// What the report engine needs of a dataset: a forward cursor over its rows and the display text of a column in the
// current row. The data module implements it over its datasets; tests implement it over a few rows in memory.
//
// Contract the engine relies on:
// - open() opens a closed dataset and does nothing on an open one. The engine calls it once per run for every
//   dataset a template reads, and never closes a dataset.
// - first() makes the first row current; next() moves to the following row. On the last row next() sets eof() and
//   leaves that last row current, so after a run the dataset stands on its last row. eof() is also true on a
//   dataset without rows. Moving a master makes its details follow; that is the implementation's business.
// - displayText() is the column's text in the current row as the data layer formats it (lookups looked up, dates
//   and money in their default text, empty for an empty value). An unknown column, like any failure, throws a
//   std::exception whose what() is the message in UTF-8; the engine collects it and goes on.
// - totalUnits() is the column's value in the current row as an exact whole number of the column's smallest unit
//   (an integer column counts ones, a money column ten-thousandths), empty for an empty value; totalText() is a
//   total of such units as the column shows its values. The engine adds them up for [SUM(...)] and never passes
//   them through a double. A source that offers no totals keeps the defaults, which refuse the column.
// - cell() is the column's value in the current row for a spreadsheet: a number, money, a date or a text as the data
//   layer holds it. The default is the display text.
// - The engine only reads; it never writes a column. A dataset that no master band runs through is never moved.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;

    virtual void open() = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual QString displayText(const QString& column) const = 0;

    virtual std::optional<qint64> totalUnits(const QString& column) const { refuseTotal(column); }
    virtual QString totalText(const QString& column, qint64 /*units*/) const { refuseTotal(column); }
    virtual SheetCell cell(const QString& column) const { return SheetCell::ofText(displayText(column)); }

protected:
    [[noreturn]] static void refuseTotal(const QString& column)
    {
        throw std::runtime_error(QStringLiteral("Столбец %1 не суммируется").arg(column).toStdString());
    }
};

}
