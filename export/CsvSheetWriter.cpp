/*
 * Writes a sheet as CSV through a memory buffer. Each row becomes one line of fields from
 * csvField(), is encoded as UTF-8 and joins the buffer, which goes to the file when it reaches
 * flushAt. The header takes the same path as a row of text cells. finish() has to come last: it
 * writes what is still in the buffer and checks that the file closed without an error.
 */
#include "CellText.h"
#include "SheetFile.h"
#include "SheetWriter.h"

#include <QFile>

#include <cerrno>

namespace {
constexpr qsizetype flushAt = 1 << 20; // bytes gathered before each write

// A text a spreadsheet would run as a formula on opening.
bool readsAsFormula(const QString& text)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && starts.contains(text.front());
}

QString csvField(const SheetCell& cell)
{
    QString text = cellText(cell);
    bool quote = false;
    // Just texts are guarded: the integer -5 also starts with a minus but stays a bare number,
    // while the text "=1+1" becomes "'=1+1" in quotes.
    if (cell.type == SheetCell::Type::Text && readsAsFormula(text)) {
        text.prepend(QLatin1Char('\''));
        quote = true;
    }
    if (quote || text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer pair is added, so that pair stays single: a"b
        // becomes "a""b".
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

class CsvSheetWriter : public SheetWriter {
public:
    CsvSheetWriter(const QString& path, const QString& shownName) : file_(path), shown_(shownName)
    {
        // Cleared before the call so that fail() reports this failure and not an older one.
        errno = 0;
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail();
        // The spare room lets a row that crosses flushAt usually fit without the buffer growing.
        buffer_.reserve(flushAt + 4096);
        buffer_.append("\xEF\xBB\xBF");
    }

    void header(const std::vector<SheetColumn>& columns) override
    {
        std::vector<SheetCell> titles;
        for (const SheetColumn& column : columns)
            titles.push_back(SheetCell::ofText(column.title));
        row(titles);
    }

    void row(const std::vector<SheetCell>& cells) override
    {
        QString line;
        for (size_t c = 0; c < cells.size(); ++c) {
            if (c > 0)
                line += QLatin1Char(';');
            line += csvField(cells[c]);
        }
        line += QStringLiteral("\r\n");
        buffer_.append(line.toUtf8());
        // Checked after the row is added, so the buffer can pass flushAt by up to one row.
        if (buffer_.size() >= flushAt)
            flush();
    }

    void finish() override
    {
        flush();
        errno = 0;
        if (!file_.flush())
            fail();
        // close() returns nothing, so a failure while closing shows only in error().
        file_.close();
        if (file_.error() != QFileDevice::NoError)
            fail();
    }

private:
    void flush()
    {
        errno = 0;
        if (file_.write(buffer_) != buffer_.size())
            fail();
        buffer_.clear();
    }

    // An errno still at 0 is reported as a general input/output error, so the message has a reason
    // either way.
    [[noreturn]] void fail() const { throw SheetError(writeFailure(shown_, reasonFromErrno(errno ? errno : EIO))); }

    QFile file_;
    QString shown_;
    QByteArray buffer_;
};
}

std::unique_ptr<SheetWriter> makeCsvWriter(const QString& path, const QString& shownName)
{
    return std::make_unique<CsvSheetWriter>(path, shownName);
}
