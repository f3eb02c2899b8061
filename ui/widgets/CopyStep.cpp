#include "CopyStep.h"

#include "Conversions.h"
#include "DBEdit.h"
#include "DBLookupComboBox.h"
#include "Dataset.h"
#include "DataError.h"
#include "DateTimePicker.h"

#include <QLineEdit>
#include <QPointer>

namespace {
// A data-aware edit is read as it shows itself now, not as it was last painted.
QString textOf(QLineEdit* edit)
{
    if (auto* bound = qobject_cast<DBEdit*>(edit))
        return bound->shownText();
    return edit->text();
}
}

CopyEntry::CopyEntry(QLineEdit* edit, Conversion conversion, QString column)
    : edit_(edit), conversion_(conversion), column_(std::move(column))
{
    Q_ASSERT(conversion == Conversion::Text || conversion == Conversion::Integer ||
             conversion == Conversion::Currency || conversion == Conversion::ColumnText);
}

CopyEntry::CopyEntry(DateTimePicker* picker, Conversion conversion, QString column)
    : picker_(picker), conversion_(conversion), column_(std::move(column))
{
    Q_ASSERT(conversion == Conversion::Date || conversion == Conversion::Time);
}

CopyEntry::CopyEntry(DBLookupComboBox* combo, Conversion conversion, QString column)
    : combo_(combo), conversion_(conversion), column_(std::move(column))
{
    Q_ASSERT(conversion == Conversion::KeyValue);
}

void CopyEntry::writeInto(Dataset& dataset) const
{
    // Each conversion runs before the column is looked up or written, so its own message comes first.
    switch (conversion_) {
    case Conversion::Text: {
        const QString text = textOf(edit_);
        dataset.fieldByName(column_).setValue(text.isEmpty() ? Value() : Value::text(text));
        return;
    }
    case Conversion::Integer: {
        const qint32 value = integerFromText(textOf(edit_));
        dataset.fieldByName(column_).setAsInteger(value);
        return;
    }
    case Conversion::Currency: {
        const Money value = moneyFromText(textOf(edit_));
        dataset.fieldByName(column_).setAsMoney(value);
        return;
    }
    case Conversion::Date:
    case Conversion::Time: dataset.fieldByName(column_).setAsDateTime(picker_->value()); return;
    case Conversion::KeyValue: dataset.fieldByName(column_).setKeyValue(combo_->keyValue()); return;
    case Conversion::ColumnText: dataset.fieldByName(column_).setAsString(textOf(edit_)); return;
    }
}

void CopyEntry::readFrom(const Dataset& dataset) const
{
    const Field& field = dataset.fieldByName(column_);
    if (edit_)
        edit_->setText(field.asString());
    else if (picker_)
        picker_->setValue(field.asDateTime());
    else if (combo_)
        combo_->setKeyValue(field.value());
}

void CopyStep::fillFrom(const Dataset& dataset) const
{
    for (const CopyEntry& entry : entries_)
        entry.readFrom(dataset);
}

void CopyStep::runOn(Dataset& dataset) const
{
    for (const CopyEntry& entry : entries_)
        entry.writeInto(dataset);
}

bool CopyEntry::holdsOwnValue() const { return picker_ || (combo_ && !combo_->isBound()); }

std::function<void()> CopyEntry::keepOwnValue() const
{
    if (picker_)
        return [picker = QPointer<DateTimePicker>(picker_), value = picker_->value()] {
            if (picker)
                picker->setValue(value);
        };
    return [combo = QPointer<DBLookupComboBox>(combo_), key = combo_->keyValue()] {
        if (combo)
            combo->setKeyValue(key);
    };
}

std::function<void()> CopyStep::showOwnValuesOf(const Dataset& dataset) const
{
    std::vector<std::function<void()>> restores;
    for (const CopyEntry& entry : entries_) {
        if (!entry.holdsOwnValue())
            continue;
        restores.push_back(entry.keepOwnValue());
        try {
            entry.readFrom(dataset);
        } catch (const DataError&) {
            // An empty date cannot be shown: the picker keeps its own.
        }
    }
    if (restores.empty())
        return {};
    return [restores] {
        for (const auto& restore : restores)
            restore();
    };
}
