#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

// Workbooks and CSV files read back by a reader no one here wrote: openpyxl and Python's csv module, run through
// tests/support/read_sheet.py with Debian's python3.
struct ReadSheet {
    // Each cell as one string: "" empty, "s:text", "n:<ten-thousandths>|<number format>", "d:<ISO date-time>|<format>".
    std::vector<QStringList> rows;
    std::vector<bool> headerBold;
    QString frozen;              // the first cell below and right of the frozen panes ("A2")
    std::vector<double> widths;  // per column of the header, 0 when none is set
};
ReadSheet readWorkbook(const QString& path);

struct ReadCsv {
    bool bom = false;
    std::vector<QStringList> rows;
};
ReadCsv readCsv(const QString& path);

// Cells shown as text when a comparison fails.
inline void PrintTo(const QStringList& cells, std::ostream* out) { *out << "{" << cells.join(" ¦ ").toStdString() << "}"; }
