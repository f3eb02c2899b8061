/*
 * Lays out the seven entry rows of a client at a fixed pitch and ties each control to its column
 * of AdoKlBaza. A derived dialog calls placeRows first: chainClientTabOrder and bindings use the
 * pointers it sets, and the tab chain takes Button1 and Button2 as well.
 */
#include "ClientDialog.h"

#include "ScreenControls.h"
#include "DM.h"
#include "DateTimePicker.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Distance between the tops of two rows: row 0 starts at 20, row 6 at 20 + 6 * 38 = 248 and ends
// at 269, so the panel must be taller than that.
constexpr int rowHeight = 38;

QLabel* rowLabel(const char* name, const QString& text, int row, QWidget* panel)
{
    auto* label = named<QLabel>(name, text, panel);
    label->setGeometry(16, 20 + row * rowHeight, 176, 21);
    return label;
}

template <class Control> Control* rowControl(Control* control, int row)
{
    control->setGeometry(200, 20 + row * rowHeight, 201, 21);
    return control;
}
}

ClientDialog::ClientDialog(Purpose purpose) : RecordDialog(purpose, *fmDM->AdoKlBaza)
{
    useDesignFont(this);
}

// The member numbers do not follow the rows: Edit4 is the telephone in row 3, Edit2 the bonuses in
// row 5.
void ClientDialog::placeRows(QWidget* panel)
{
    Label1 = rowLabel("Label1", QStringLiteral("ФИО"), 0, panel);
    Edit1 = rowControl(named<QLineEdit>("Edit1", panel), 0);
    Label4 = rowLabel("Label4", QStringLiteral("Дата рождения"), 1, panel);
    DateTimePicker1 = rowControl(named<DateTimePicker>("DateTimePicker1", DateTimePicker::Kind::Date, panel), 1);
    Label3 = rowLabel("Label3", QStringLiteral("Адрес"), 2, panel);
    Edit3 = rowControl(named<QLineEdit>("Edit3", panel), 2);
    Label2 = rowLabel("Label2", QStringLiteral("Телефон"), 3, panel);
    Edit4 = rowControl(named<QLineEdit>("Edit4", panel), 3);
    Label5 = rowLabel("Label5", QStringLiteral("Номер дисконтной карты"), 4, panel);
    Edit5 = rowControl(named<QLineEdit>("Edit5", panel), 4);
    Label6 = rowLabel("Label6", QStringLiteral("Количество бонусов"), 5, panel);
    Edit2 = rowControl(named<QLineEdit>("Edit2", panel), 5);
    Label7 = rowLabel("Label7", QStringLiteral("Процент скидки"), 6, panel);
    Edit6 = rowControl(named<QLineEdit>("Edit6", panel), 6);
}

void ClientDialog::chainClientTabOrder()
{
    chainTabOrder({Edit1, Edit3, Edit4, Edit5, DateTimePicker1, Edit2, Edit6, Button1, Button2});
}

CopyStep ClientDialog::bindings() const
{
    // The order matters to the fill: where it stops at a missing birthday, the name is already
    // shown and the later rows are not.
    return {
        {Edit1, Conversion::Text, QStringLiteral("FIO")},
        {DateTimePicker1, Conversion::Date, QStringLiteral("Birthday")},
        {Edit3, Conversion::Text, QStringLiteral("Adress")},
        {Edit4, Conversion::Text, QStringLiteral("Telephone")},
        {Edit5, Conversion::Integer, QStringLiteral("Nom_disk_karti")},
        {Edit2, Conversion::Integer, QStringLiteral("Kolichestvo_bonusov")},
        {Edit6, Conversion::Integer, QStringLiteral("Procent")},
    };
}
