#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// One cell of an exported sheet: empty, a text, a whole number, money (a count of ten-thousandths, never a double)
// or a date-time (days since 30 December 1899, the fraction being the time of day; spreadsheets count days from the
// same origin).
struct SheetCell {
    enum class Type : unsigned char { Empty, Text, Integer, Money, DateTime };

    Type type = Type::Empty;
    qint64 number = 0; // Integer: the number; Money: ten-thousandths
    double days = 0;   // DateTime
    QString text;      // Text

    static SheetCell integer(qint64 v) { return {Type::Integer, v, 0, {}}; }
    static SheetCell money(qint64 tenThousandths) { return {Type::Money, tenThousandths, 0, {}}; }
    static SheetCell dateTime(double days) { return {Type::DateTime, 0, days, {}}; }
    // Empty text is an empty cell.
    static SheetCell ofText(QString v) { return v.isEmpty() ? SheetCell{} : SheetCell{Type::Text, 0, 0, std::move(v)}; }
};

// A column of a sheet: its title (the header row) and the kind of its values, which sets the width it starts from.
struct SheetColumn {
    QString title;
    SheetCell::Type kind = SheetCell::Type::Text;
};

// The rows of a sheet, read once from the first to the last: next() moves to the following row (to the first on its
// first call) and returns false after the last; cell() reads a column of the row next() moved to. The writers never
// hold more than one row. A failure (the rows changed under the export) throws SheetError.
class SheetRows {
public:
    virtual ~SheetRows() = default;

    virtual std::vector<SheetColumn> columns() const = 0;
    // The number of rows, for a progress bar; -1 when it is not known beforehand.
    virtual qint64 rowCountHint() const { return -1; }
    virtual bool next() = 0;
    virtual SheetCell cell(int column) const = 0;
};
