#pragma once

#include "Sheet.h"

#include <QString>
#include <functional>
#include <stdexcept>

// A failure to write a sheet; what() is the one message for the user, in Russian (UTF-8).
class SheetError : public std::runtime_error {
public:
    explicit SheetError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

enum class SheetFormat { Xlsx, Csv };

// The format a file name asks for: CSV for a name ending in .csv (any case), a workbook otherwise.
SheetFormat sheetFormatOf(const QString& path);

// Told the number of rows written so far, every few hundred rows and after the last; returns false to cancel.
using SheetProgress = std::function<bool(qint64 rowsWritten)>;

enum class SheetOutcome { Written, Cancelled };

// Writes the header row and every row of `rows` to `path`:
// - xlsx: the titles bold in a frozen first row; money as numbers formatted #,##0.00 "₽", dates as dates (dd.mm.yyyy,
//   with hh:mm when a time of day is set), whole numbers as numbers, texts as texts (cut at a spreadsheet cell's
//   32 767 characters), empty cells left out; column widths fitted to the titles and the first rows' contents,
//   within a cap. Written in constant memory: one row at a time.
// - CSV: UTF-8 with a byte order mark, ";" between cells, CRLF between rows, cells as cellText() writes them; a cell
//   holding ";", a quote or a line break is quoted (quotes doubled); a text that a spreadsheet would take for a
//   formula (starting with =, +, -, @, a tab or CR) gets a leading apostrophe and is quoted.
// The file is written under a temporary name in the target folder and renamed to `path` only once complete: a
// cancel or a failure leaves no new file, and a file already at `path` is replaced only on success. Throws
// SheetError (the folder not writable, the disk full, too many rows for a sheet, the rows changed) with one message.
SheetOutcome writeSheet(SheetRows& rows, const QString& path, SheetFormat format, const SheetProgress& progress = {});

// The most data rows a sheet of a workbook takes (its header row aside).
constexpr qint64 maxSheetRows = 1048575;
