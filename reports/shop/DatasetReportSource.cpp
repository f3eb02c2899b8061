/*
 * Lets a report step through a dataset and read the printed row as text, as whole units for totals
 * or as a sheet cell. Each of these reads turns the column into a field index and asks
 * printedRow() for the row, so a subclass that steps differently overrides the stepping and
 * printedRow() and keeps the reading as it is. A negative row yields an empty result.
 */
#include "DatasetReportSource.h"

#include "Conversions.h"
#include "Dataset.h"
#include "DatasetSheet.h"

void DatasetReportSource::open() { dataset_.setActive(true); }

void DatasetReportSource::first() { dataset_.first(); }

void DatasetReportSource::next() { dataset_.next(); }

bool DatasetReportSource::eof() const { return dataset_.eof(); }

int DatasetReportSource::printedRow() const { return dataset_.currentRow(); }

int DatasetReportSource::fieldIndex(const QString& column) const
{
    auto it = fields_.constFind(column);
    if (it == fields_.cend())
        it = fields_.insert(column, dataset_.fieldByName(column).index());
    return *it;
}

QString DatasetReportSource::displayText(const QString& column) const
{
    const int field = fieldIndex(column);
    const int row = printedRow();
    return row < 0 ? QString() : dataset_.displayTextAt(row, field);
}

std::optional<qint64> DatasetReportSource::totalUnits(const QString& column) const
{
    const int field = fieldIndex(column);
    // The kind is checked before the row, so an unsuitable column is refused even when no row is
    // printed.
    const ColumnKind kind = dataset_.field(field).kind();
    if (kind != ColumnKind::Integer && kind != ColumnKind::Money)
        refuseTotal(column);
    const int row = printedRow();
    const Value value = row < 0 ? Value() : dataset_.valueAt(row, field);
    if (value.isInteger())
        return value.asInteger();
    if (value.isMoney())
        return value.asMoney().units;
    // An empty value or a missing row gives no number, which the caller can tell from a real 0.
    return std::nullopt;
}

QString DatasetReportSource::totalText(const QString& column, qint64 units) const
{
    const Field& field = dataset_.field(fieldIndex(column));
    if (field.kind() == ColumnKind::Integer)
        return integerText(units);
    if (field.kind() != ColumnKind::Money)
        refuseTotal(column);
    // As displayTextAt() shows the column's values.
    return field.isCalculated() ? currencyText(Money::fromUnits(units)) : moneyText(Money::fromUnits(units));
}

SheetCell DatasetReportSource::cell(const QString& column) const
{
    const int field = fieldIndex(column);
    const int row = printedRow();
    return row < 0 ? SheetCell() : sheetCell(dataset_.valueAt(row, field));
}
