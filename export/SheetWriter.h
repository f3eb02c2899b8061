#pragma once

#include "Sheet.h"

#include <QString>
#include <memory>
#include <vector>

// One file format's writer of a sheet, into a file that already exists (empty) at `path`. Internal to SheetFile.cpp:
// the rows come in order, header first; finish() completes the file. Failures throw SheetError.
class SheetWriter {
public:
    virtual ~SheetWriter() = default;
    virtual void header(const std::vector<SheetColumn>& columns) = 0;
    virtual void row(const std::vector<SheetCell>& cells) = 0;
    virtual void finish() = 0;
};

std::unique_ptr<SheetWriter> makeXlsxWriter(const QString& path, const QString& shownName);
std::unique_ptr<SheetWriter> makeCsvWriter(const QString& path, const QString& shownName);

// The one message for a file that could not be written, with the reason in the user's words.
QString writeFailure(const QString& shownName, const QString& reason);
// The reason for a failed write from errno (a full disk, no right to write, …).
QString reasonFromErrno(int error);
