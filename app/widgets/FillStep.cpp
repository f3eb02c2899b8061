/*
 * Copies columns of the dataset's current row into controls; an entry's one non-null pointer
 * decides whether the field is read as text, date-time or key value.
 */
#include "FillStep.h"

#include "DBLookupComboBox.h"
#include "Dataset.h"
#include "DateTimePicker.h"

#include <QLineEdit>

void FillEntry::readFrom(const Dataset& dataset) const
{
    const Field& field = dataset.fieldByName(column_);
    if (edit_)
        edit_->setText(field.asString());
    else if (picker_)
        picker_->setValue(field.asDateTime());
    else if (combo_)
        combo_->setKeyValue(field.value());
}

void FillStep::runFrom(const Dataset& dataset) const
{
    for (const FillEntry& entry : entries_)
        entry.readFrom(dataset);
}
