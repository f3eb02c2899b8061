/*
 * Moves values between a form's controls and the current row of a dataset. A CopyStep walks its
 * entries in table order, and a CopyEntry picks the route by the kind of control it holds: text
 * goes through writeText or the bound edit's hand-over, pickers and combo boxes pass their values
 * directly. For bound edits convertHandOvers has to run before runOn, since until then they use
 * their own default conversion. Entries hold plain pointers, so the controls must outlive the use
 * of the table.
 */
#include "CopyStep.h"

#include "Conversions.h"
#include "DBEdit.h"
#include "DBLookupComboBox.h"
#include "Dataset.h"
#include "DataError.h"
#include "DateTimePicker.h"
#include "DataSource.h"

#include <QLineEdit>
#include <QPointer>

namespace {
// Converts an edit's text and writes it into the column `column` gives. Each conversion runs before the column is
// looked up or written, so its own message comes first.
template <class ColumnOf> void writeText(Conversion conversion, const QString& text, ColumnOf column)
{
    // The column arrives as a callable so that its lookup can wait: writeInto passes a lookup by
    // name, while a hand-over passes the field it was given.
    switch (conversion) {
    case Conversion::Text: column().setValue(text.isEmpty() ? Value() : Value::text(text)); return;
    case Conversion::Integer: {
        const qint32 value = integerFromText(text);
        column().setAsInteger(value);
        return;
    }
    case Conversion::Currency: {
        const Money value = moneyFromText(text);
        column().setAsMoney(value);
        return;
    }
    case Conversion::ColumnText: column().setAsString(text); return;
    case Conversion::Date:
    case Conversion::Time:
    case Conversion::KeyValue: break;
    }
    // The CopyEntry constructors assert that an edit has one of the text conversions, so the other
    // kinds do not get here; a new text conversion needs a case above and a place in convertsText.
    Q_UNREACHABLE();
}

bool convertsText(Conversion conversion)
{
    return conversion == Conversion::Text || conversion == Conversion::Integer || conversion == Conversion::Currency ||
           conversion == Conversion::ColumnText;
}
}

CopyEntry::CopyEntry(QLineEdit* edit, Conversion conversion, QString column)
    : edit_(edit), conversion_(conversion), column_(std::move(column))
{
    Q_ASSERT(convertsText(conversion));
    Q_ASSERT_X(!qobject_cast<DBEdit*>(edit), "CopyEntry", "a data-aware edit's column is the one it is bound to");
}

// The same control goes into both pointers: readFrom fills it through edit_ like a plain edit,
// while boundEdit_ marks it as bound for the column name and for writing.
CopyEntry::CopyEntry(DBEdit* edit, Conversion conversion) : edit_(edit), boundEdit_(edit), conversion_(conversion)
{
    Q_ASSERT(convertsText(conversion));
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
    Q_ASSERT_X(!combo->isBound(), "CopyEntry", "a bound combo box's column is the one it is bound to");
}

CopyEntry::CopyEntry(DBLookupComboBox* combo, Conversion conversion) : combo_(combo), conversion_(conversion)
{
    Q_ASSERT(conversion == Conversion::KeyValue);
    Q_ASSERT_X(combo->isBound(), "CopyEntry", "a combo box bound to no column needs the column named");
}

QString CopyEntry::column() const
{
    // Asked of the control at each call, so an entry follows a control that is bound anew to
    // another column.
    if (boundEdit_)
        return boundEdit_->dataField();
    if (combo_ && combo_->isBound())
        return combo_->boundColumn();
    return column_;
}

void CopyEntry::writeInto(Dataset& dataset) const
{
    Q_ASSERT_X(!boundEdit_ || (boundEdit_->dataSource() && boundEdit_->dataSource()->dataset() == &dataset),
               "CopyEntry", "a data-aware edit is copied into its own dataset");
    Q_ASSERT_X(!combo_ || !combo_->isBound() || combo_->boundSource()->dataset() == &dataset, "CopyEntry",
               "a bound combo box is copied into its own dataset");
    // Looks the column up when called, not here, so that a text that fails to convert is reported
    // before an unknown column.
    const auto field = [&]() -> Field& { return dataset.fieldByName(column()); };
    switch (conversion_) {
    case Conversion::Text:
    case Conversion::Integer:
    case Conversion::Currency:
    case Conversion::ColumnText:
        // The edit converts with its own hand-over function, not with conversion_ directly, and
        // marks its typing as handed over, so that the record updater does not write it a second
        // time.
        if (boundEdit_)
            boundEdit_->handOverTo(field());
        else
            writeText(conversion_, edit_->text(), field);
        return;
    case Conversion::Date:
    case Conversion::Time: field().setAsDateTime(picker_->value()); return;
    case Conversion::KeyValue: field().setKeyValue(combo_->keyValue()); return;
    }
}

void CopyEntry::convertHandOver() const
{
    // The conversion is captured by value, so the function stored in the edit does not depend on
    // this entry's lifetime.
    if (boundEdit_)
        boundEdit_->setHandOver([conversion = conversion_](Field& column, const QString& text) {
            writeText(conversion, text, [&column]() -> Field& { return column; });
        });
}

void CopyEntry::readFrom(const Dataset& dataset) const
{
    const Field& field = dataset.fieldByName(column());
    // Bound edits take this branch too. setText does not emit textEdited, so a DBEdit does not
    // take the filling for the user's typing.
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

void CopyStep::convertHandOvers() const
{
    for (const CopyEntry& entry : entries_)
        entry.convertHandOver();
}

// Edits are left out, even plain ones; keepOwnValue relies on this test having passed, as it reads
// combo_ without a check when there is no picker.
bool CopyEntry::holdsOwnValue() const { return picker_ || (combo_ && !combo_->isBound()); }

std::function<void()> CopyEntry::keepOwnValue() const
{
    // The value is read now, while the QPointer turns null if the control is destroyed first,
    // which makes the later restore do nothing.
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
        // The old value must be saved before readFrom overwrites it.
        restores.push_back(entry.keepOwnValue());
        // Caught per entry, so one control that cannot show the row's value does not stop the
        // later ones from being filled.
        try {
            entry.readFrom(dataset);
        } catch (const DataError&) {
            // An empty date cannot be shown: the picker keeps its own.
        }
    }
    // Calling an empty std::function throws, so the caller has to test the result before using it.
    if (restores.empty())
        return {};
    // The list is copied into the closure, so restoring works even after this CopyStep is gone.
    return [restores] {
        for (const auto& restore : restores)
            restore();
    };
}
