/*
 * Reads and writes one column of the dataset's current row by passing the field's index to the
 * dataset. Without a current row, reading gives an empty value or text, which the typed getters
 * turn into zero.
 */
#include "Field.h"

#include "Dataset.h"

Value Field::value() const
{
    const int row = dataset_.currentRow();
    return row < 0 ? Value() : dataset_.valueAt(row, index_);
}

QString Field::asString() const
{
    const int row = dataset_.currentRow();
    return row < 0 ? QString() : dataset_.textAt(row, index_);
}

QString Field::displayText() const
{
    const int row = dataset_.currentRow();
    return row < 0 ? QString() : dataset_.displayTextAt(row, index_);
}

DateTime Field::asDateTime() const
{
    const Value v = value();
    return v.isDateTime() ? v.asDateTime() : DateTime{};
}

qint64 Field::asInteger() const
{
    const Value v = value();
    // Money is cut to whole units towards zero; other kinds, text included, give 0.
    return v.isInteger() ? v.asInteger() : v.isMoney() ? v.asMoney().units / Money::unitsPerWhole : 0;
}

Money Field::asMoney() const
{
    const Value v = value();
    return v.isMoney() ? v.asMoney() : v.isInteger() ? Money{v.asInteger() * Money::unitsPerWhole} : Money{};
}

void Field::setValue(const Value& value) { dataset_.setFieldValue(index_, value); }

void Field::setAsString(const QString& text) { dataset_.setFieldText(index_, text); }
