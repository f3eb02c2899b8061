/*
 * Reads a dataset as the rows of a sheet, converting its values and column kinds to the sheet's
 * own. DatasetSheet keeps just the index of the row being read and takes the values from the
 * dataset on demand. The dataset's signals shift that index or set reset_, and next() looks at
 * reset_ before it moves on.
 */
#include "DatasetSheet.h"

#include "Dataset.h"
#include "SheetFile.h"
#include "Value.h"

SheetCell sheetCell(const Value& value)
{
    if (value.isInteger())
        return SheetCell::integer(value.asInteger());
    if (value.isMoney())
        return SheetCell::money(value.asMoney().units);
    if (value.isDateTime())
        return SheetCell::dateTime(value.asDateTime().days);
    if (value.isText())
        return SheetCell::ofText(value.asText());
    // A value of none of these kinds gives an empty cell.
    return {};
}

SheetCell::Type sheetKind(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer: return SheetCell::Type::Integer;
    case ColumnKind::Money: return SheetCell::Type::Money;
    case ColumnKind::DateTime: return SheetCell::Type::DateTime;
    case ColumnKind::Text: break;
    }
    return SheetCell::Type::Text;
}

DatasetSheet::DatasetSheet(const Dataset& dataset, std::vector<Column> columns)
    : dataset_(dataset), columns_(std::move(columns))
{
    // Rows arriving or leaving before the one read next keep the reading on the same rows.
    QObject::connect(&dataset, &Dataset::rowInserted, &following_, [this](int row) {
        // With row_ at 5, a row inserted at 2 pushes the row being read to 6, and row_ follows;
        // one inserted at 6 is simply read next.
        if (row <= row_)
            ++row_;
    });
    QObject::connect(&dataset, &Dataset::rowRemoved, &following_, [this](int row) {
        // Removing row 5 itself while it is read sets row_ to 4, so next() lands on 5, where the
        // following row now stands.
        if (row <= row_)
            --row_;
    });
    QObject::connect(&dataset, &Dataset::rowsReset, &following_, [this] { reset_ = true; });
    QObject::connect(&dataset, &Dataset::activeChanged, &following_, [this] { reset_ = true; });
}

std::vector<SheetColumn> DatasetSheet::columns() const
{
    std::vector<SheetColumn> result;
    for (const Column& column : columns_)
        result.push_back({column.title, sheetKind(dataset_.field(column.field).kind())});
    return result;
}

// The count can include a new row that next() leaves out, so it may be higher than the rows
// delivered.
qint64 DatasetSheet::rowCountHint() const { return dataset_.active() ? dataset_.recordCount() : 0; }

bool DatasetSheet::isUnstoredRow(int row) const
{
    return dataset_.state() == Dataset::State::Insert && row == dataset_.currentRow();
}

bool DatasetSheet::next()
{
    // reset_ is never cleared: after a reset this sheet cannot go on, and a new one is needed.
    if (reset_)
        throw SheetError(QStringLiteral("Строки таблицы были выбраны заново во время экспорта; повторите экспорт."));
    if (!dataset_.active())
        return false;
    // The step is repeated while it lands on the unstored row; the bound is tested first, so the
    // check never sees an index past the end.
    do
        ++row_;
    while (row_ < dataset_.recordCount() && isUnstoredRow(row_));
    return row_ < dataset_.recordCount();
}

SheetCell DatasetSheet::cell(int column) const { return sheetCell(dataset_.valueAt(row_, columns_[size_t(column)].field)); }
