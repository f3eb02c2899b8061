/*
 * Builds the stock sheet as rows of text in memory and then walks them as a report cursor. first()
 * has to run before any reading: it takes the figures from the balances, lays out the rows with
 * the closing sum and puts the cursor on row 0. next() and eof() move and test the cursor,
 * displayText() looks a column up in the current row, and cell() turns that text back into a typed
 * value.
 */
#include "StockSheetSource.h"

#include "DataError.h"
#include "StockBalances.h"

namespace {
// Entries stand in the order of Column, whose values index both this array and a Printed row;
// change them together, along with columnCount.
const QString columns[] = {QStringLiteral("Nomer"),  QStringLiteral("Naimenovanie_tovara"), QStringLiteral("Vvedeno"),
                           QStringLiteral("Na_sklade"), QStringLiteral("Otdel"), QStringLiteral("V_otdele"),
                           QStringLiteral("Vsego"),  QStringLiteral("Rashozhdenie")};
enum Column { Number, Name, Typed, Warehouse, Department, InDepartment, Total, Difference };

// Plain digits without group separators, which cell() needs to parse the text back.
QString number(qint64 n) { return QString::number(n); }
}

void StockSheetSource::first()
{
    lines_.clear();
    const std::vector<StockBalances::Department> departments = balances_.departments();
    qint64 typed = 0, warehouse = 0, total = 0, difference = 0;
    int item = 0;
    for (const StockBalances::Line& line : balances_.sheet()) {
        Printed first;
        first[Number] = number(++item);
        first[Name] = line.name;
        first[Typed] = line.typed ? number(*line.typed) : QString();
        first[Warehouse] = number(line.warehouse);
        first[Total] = number(line.total());
        first[Difference] = number(line.difference());
        lines_.push_back(first);
        // The departments holding stock of the item, the first one on the item's own line.
        bool own = true;
        const auto place = [&](const QString& name, qint64 stock) {
            if (stock == 0)
                return;
            // With department stocks 0 and 4 and 2 elsewhere, the item's own row takes the second
            // department and 4, and a new row takes the 2. push_back copied `first`, so the write
            // has to go through lines_.
            Printed& printed = own ? lines_.back() : lines_.emplace_back();
            own = false;
            printed[Department] = name;
            printed[InDepartment] = number(stock);
        };
        for (size_t d = 0; d < departments.size(); ++d)
            place(departments[d].name, line.departments[d]);
        place(QStringLiteral("другие отделы"), line.elsewhere);
        typed += line.typed.value_or(0);
        warehouse += line.warehouse;
        total += line.total();
        difference += line.difference();
    }
    Printed sums;
    sums[Name] = QStringLiteral("Итого");
    sums[Typed] = number(typed);
    sums[Warehouse] = number(warehouse);
    sums[Total] = number(total);
    sums[Difference] = number(difference);
    lines_.push_back(sums);
    // The sum row exists even with no items, so there is a row to stand on.
    at_ = 0;
    eof_ = false;
}

void StockSheetSource::next()
{
    if (at_ + 1 < lines_.size())
        ++at_;
    else
        eof_ = true;
}

bool StockSheetSource::eof() const { return eof_; }

QString StockSheetSource::displayText(const QString& column) const
{
    for (int c = 0; c < columnCount; ++c)
        if (columns[c] == column)
            return at_ < lines_.size() ? lines_[at_][size_t(c)] : QString();
    throw DataError(QStringLiteral("Field '%1' not found").arg(column));
}

SheetCell StockSheetSource::cell(const QString& column) const
{
    const QString text = displayText(column);
    if (column == columns[Name] || column == columns[Department])
        return SheetCell::ofText(text);
    // An item without a typed count has an empty text here, which does not parse and so stays a
    // text cell.
    bool whole = false;
    const qint64 n = text.toLongLong(&whole);
    return whole ? SheetCell::integer(n) : SheetCell::ofText(text);
}
