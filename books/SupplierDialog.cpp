/*
 * Builds the entry form shared by the supplier dialogs and ties its edits to the columns of the
 * supplier record. The constructor hands the base the data set, so fmDM must exist by then.
 * placeRows() creates the edits that bindings() refers to; before it has run, the table would hold
 * null pointers.
 */
#include "SupplierDialog.h"

#include "ScreenControls.h"
#include "DM.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// Ends at x = 8 + 152 = 160, 8 pixels before the edits, which start at 168; rows follow 40 pixels
// apart.
QLabel* rowLabel(const char* name, const QString& text, int top, QWidget* panel)
{
    auto* label = named<QLabel>(name, text, panel);
    label->setGeometry(8, top, 152, 21);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* rowEdit(const char* name, int top, QWidget* panel)
{
    auto* edit = named<QLineEdit>(name, panel);
    edit->setGeometry(168, top, 201, 21);
    return edit;
}
}

SupplierDialog::SupplierDialog(Purpose purpose) : RecordDialog(purpose, *fmDM->AdoPostavshik)
{
    useDesignFont(this);
}

void SupplierDialog::placeRows(QWidget* panel)
{
    Label1 = rowLabel("Label1", QStringLiteral("Наименование организации"), 32, panel);
    Edit1 = rowEdit("Edit1", 32, panel);
    Label2 = rowLabel("Label2", QStringLiteral("Телефон"), 72, panel);
    Edit2 = rowEdit("Edit2", 72, panel);
    Label3 = rowLabel("Label3", QStringLiteral("Адрес"), 112, panel);
    Edit3 = rowEdit("Edit3", 112, panel);
    Label4 = rowLabel("Label4", QStringLiteral("ФИО поставщика"), 152, panel);
    Edit4 = rowEdit("Edit4", 152, panel);
    Label5 = rowLabel("Label5", QStringLiteral("Банковские реквизиты"), 192, panel);
    Edit5 = rowEdit("Edit5", 192, panel);
}

CopyStep SupplierDialog::bindings() const
{
    // Row order here must match placeRows(): a swapped edit would write its text into another
    // column.
    return {
        {Edit1, Conversion::Text, QStringLiteral("Naimenovanie_organizac")},
        {Edit2, Conversion::Text, QStringLiteral("Telephone_organizac")},
        {Edit3, Conversion::Text, QStringLiteral("Adress_organizac")},
        {Edit4, Conversion::Text, QStringLiteral("FIO_postav")},
        {Edit5, Conversion::Text, QStringLiteral("Bank_rekviziti")},
    };
}
