/*
 * Writes a sheet as a workbook through the function table of libxlsxwriter. The constructor makes
 * the workbook, its one sheet and the shared formats; header() fills row 0 and starts the column
 * widths; row() adds the data below and widens the columns from the first rows. finish() sets the
 * widths and closes the workbook, which is when the library produces the file. The calls have to
 * come in that order: row() relies on the widths and the row number header() sets, and the
 * library's constant-memory mode takes rows only from top to bottom.
 */
#include "CellText.h"
#include "SheetFile.h"
#include "SheetWriter.h"
#include "XlsxWriterLibrary.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace {
constexpr int maxCellCharacters = 32767; // a spreadsheet cell holds no more
constexpr int sampledRows = 1000;        // the rows whose contents fit the widths
constexpr int widestColumn = 60;         // characters
constexpr double unitsPerWhole = 10000.0;

// Characters a value of this kind shows at least, whatever the first rows hold.
int kindWidth(SheetCell::Type kind)
{
    switch (kind) {
    case SheetCell::Type::Money: return 12;
    case SheetCell::Type::DateTime: return 10;
    case SheetCell::Type::Integer: return 6;
    case SheetCell::Type::Text:
    case SheetCell::Type::Empty: break;
    }
    return 6;
}

// The characters a cell shows: money with its thousands spaces and the rouble sign.
int shownWidth(const SheetCell& cell)
{
    // Counts characters as the workbook's formats show them, which for money differs from the CSV
    // text.
    switch (cell.type) {
    case SheetCell::Type::Empty: return 0;
    case SheetCell::Type::Text: return int(cell.text.size());
    case SheetCell::Type::Integer: return int(QString::number(cell.number).size());
    case SheetCell::Type::Money: {
        // Divided before std::abs(), which has no result for the most negative qint64.
        const int digits = int(QString::number(std::abs(cell.number / 10000)).size());
        // The 5 stands for the decimal mark, two decimals, a space and the rouble sign. For
        // -12345600 there are 4 digits, 1 thousands space and 1 minus: 11 characters, as in "-1
        // 234,56 ₽".
        return digits + (digits - 1) / 3 + (cell.number < 0 ? 1 : 0) + 5;
    }
    case SheetCell::Type::DateTime: return int(cellText(cell).size());
    }
    return 0;
}

class XlsxSheetWriter : public SheetWriter {
public:
    XlsxSheetWriter(const QString& path, const QString& shownName, const XlsxWriterLibrary& xlsx)
        : xlsx_(xlsx), shown_(shownName)
    {
        lxw_workbook_options options{};
        // The library then writes out each row when a later one begins and keeps no earlier cells,
        // so a finished row can't be changed.
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE; // a million rows may pass the 4 GB of the plain zip format uncompressed
        // A named variable, so that the bytes behind constData() live through the call.
        const QByteArray file = QFile::encodeName(path);
        workbook_ = xlsx_.workbook_new_opt(file.constData(), &options);
        // A null workbook comes with no error code, so the failure is reported as lack of memory.
        if (!workbook_)
            throw SheetError(writeFailure(shown_, reasonFromErrno(ENOMEM)));
        sheet_ = xlsx_.workbook_add_worksheet(workbook_, "Лист1");
        bold_ = xlsx_.workbook_add_format(workbook_);
        xlsx_.format_set_bold(bold_);
        money_ = xlsx_.workbook_add_format(workbook_);
        xlsx_.format_set_num_format(money_, "#,##0.00 \"₽\"");
        date_ = xlsx_.workbook_add_format(workbook_);
        xlsx_.format_set_num_format(date_, "dd.mm.yyyy");
        dateTime_ = xlsx_.workbook_add_format(workbook_);
        xlsx_.format_set_num_format(dateTime_, "dd.mm.yyyy hh:mm");
    }

    ~XlsxSheetWriter() override
    {
        // Null after finish(), which has handed the workbook to workbook_close(); set when the
        // export was cancelled or failed earlier.
        if (workbook_)
            xlsx_.lxw_workbook_free(workbook_); // abandoned: nothing written
    }

    void header(const std::vector<SheetColumn>& columns) override
    {
        widths_.resize(columns.size());
        for (size_t c = 0; c < columns.size(); ++c) {
            // The starting width is the larger of the title's length and the kind's minimum: a
            // money column titled with 5 characters starts at 12.
            widths_[c] = std::max(kindWidth(columns[c].kind), int(columns[c].title.size()));
            check(xlsx_.worksheet_write_string(sheet_, 0, lxw_col_t(c), columns[c].title.toUtf8().constData(), bold_));
        }
        // Splits above row 1 and at column 0, so the title row alone stays in view.
        xlsx_.worksheet_freeze_panes(sheet_, 1, 0);
        row_ = 1;
    }

    void row(const std::vector<SheetCell>& cells) override
    {
        for (size_t c = 0; c < cells.size(); ++c) {
            const SheetCell& cell = cells[c];
            write(lxw_col_t(c), cell);
            // row_ is 1 for the first data row, so rows 1 to 1000 are measured; later ones are
            // written without the cost of measuring.
            if (row_ <= sampledRows)
                widths_[c] = std::max(widths_[c], shownWidth(cell));
        }
        ++row_;
    }

    void finish() override
    {
        // Done last, as the widths are known only after the rows have been seen. The cap applies
        // before the 2 characters of padding: 8 gives 10, and 75 gives 62.
        for (size_t c = 0; c < widths_.size(); ++c)
            check(xlsx_.worksheet_set_column(sheet_, lxw_col_t(c), lxw_col_t(c),
                                       std::min(widths_[c], widestColumn) + 2, nullptr));
        errno = 0;
        // workbook_close() frees the workbook even when it fails, so the pointer is cleared first;
        // otherwise the destructor would free it a second time.
        lxw_workbook* workbook = std::exchange(workbook_, nullptr);
        const lxw_error error = xlsx_.workbook_close(workbook);
        if (error != LXW_NO_ERROR)
            throw SheetError(writeFailure(shown_, errno ? reasonFromErrno(errno)
                                                        : QString::fromUtf8(xlsx_.lxw_strerror(error))));
    }

private:
    void write(lxw_col_t column, const SheetCell& cell)
    {
        switch (cell.type) {
        // Nothing is written, but the column keeps its place because the caller passes the column
        // number.
        case SheetCell::Type::Empty: return;
        case SheetCell::Type::Text: {
            QString text = cell.text;
            // The length counts UTF-16 units. If the last unit kept were the first half of a
            // surrogate pair, the cut moves one unit back, to 32766, so that no half character
            // reaches the UTF-8 conversion.
            if (text.size() > maxCellCharacters)
                text.truncate(text.at(maxCellCharacters - 1).isHighSurrogate() ? maxCellCharacters - 1
                                                                                 : maxCellCharacters);
            check(xlsx_.worksheet_write_string(sheet_, row_, column, text.toUtf8().constData(), nullptr));
            return;
        }
        // Workbook numbers are doubles; whole numbers up to 2^53 in size are held exactly.
        case SheetCell::Type::Integer:
            check(xlsx_.worksheet_write_number(sheet_, row_, column, double(cell.number), nullptr));
            return;
        case SheetCell::Type::Money:
            // The nearest double to the amount: it reads back to the same kopecks (and ten-thousandths).
            check(xlsx_.worksheet_write_number(sheet_, row_, column, double(cell.number) / unitsPerWhole, money_));
            return;
        case SheetCell::Type::DateTime: {
            // std::floor() makes the fraction count from midnight for negative days too: -0.25
            // gives 0.75, so 18:00. Less than half a second after midnight still counts as a plain
            // date, which absorbs rounding in the double.
            const bool midnight = std::abs(cell.days - std::floor(cell.days)) * 86400.0 < 0.5;
            check(xlsx_.worksheet_write_number(sheet_, row_, column, cell.days, midnight ? date_ : dateTime_));
            return;
        }
        }
    }

    void check(lxw_error error) const
    {
        if (error != LXW_NO_ERROR)
            throw SheetError(writeFailure(shown_, errno ? reasonFromErrno(errno)
                                                        : QString::fromUtf8(xlsx_.lxw_strerror(error))));
    }

    // Refers to the table that xlsxWriterLibrary() keeps in a static, so it outlives the writer.
    const XlsxWriterLibrary& xlsx_;
    QString shown_;
    // Owned by this object until finish(); the sheet and the formats below belong to the workbook
    // and go with it.
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* money_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* dateTime_ = nullptr;
    // Characters per column, sized by header(); row() indexes it by cell, so a row may have no
    // more cells than there are columns.
    std::vector<int> widths_;
    // The sheet row written next, counted from 0, with the titles at 0.
    lxw_row_t row_ = 0;
};
}

std::unique_ptr<SheetWriter> makeXlsxWriter(const QString& path, const QString& shownName)
{
    // The library is looked up before anything is created, so a missing one ends the export with a
    // message.
    const XlsxWriterLibrary* xlsx = xlsxWriterLibrary();
    if (!xlsx)
        throw SheetError(writeFailure(shownName, QStringLiteral("не установлена библиотека libxlsxwriter")));
    return std::make_unique<XlsxSheetWriter>(path, shownName, *xlsx);
}
