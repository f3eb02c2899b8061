/*
 * Builds the two entry rows of a category and the table that ties their controls to columns of
 * AdoKatTov. A derived dialog calls placeRows first and bindings afterwards, because the table
 * holds the control pointers that placeRows sets.
 */
#include "CategoryDialog.h"

#include "ScreenControls.h"
#include "DBLookupComboBox.h"
#include "DM.h"

#include <QLabel>
#include <QLineEdit>

namespace {
const QString name = QStringLiteral("Наименование категории товара");
}

CategoryDialog::CategoryDialog(Purpose purpose) : RecordDialog(purpose, *fmDM->AdoKatTov)
{
    useDesignFont(this);
}

void CategoryDialog::placeRows(QWidget* panel, int controlWidth)
{
    // The label runs from x = 16 to 160, which leaves 8 pixels before the control at 168.
    Label1 = placed<QLabel>("Label1", {16, 32, 160 - 16, 21}, QStringLiteral("Наименование категории"), panel);
    Edit1 = placed<QLineEdit>("Edit1", {168, 32, controlWidth, 21}, panel);
    Label2 = placed<QLabel>("Label2", {16, 80, 160 - 16, 21}, QStringLiteral("Вид товара"), panel);
    DBLookupComboBox1 = placed<DBLookupComboBox>("DBLookupComboBox1", {168, 80, controlWidth, 21}, panel);
    DBLookupComboBox1->setList(fmDM->dsVidTov, QStringLiteral("ID_Vid_tovara"),
                               QStringLiteral("Наименование вида товара"));
}

CopyStep CategoryDialog::bindings() const
{
    return {
        {Edit1, Conversion::Text, name},
        {DBLookupComboBox1, Conversion::KeyValue, QStringLiteral("ID_Vid_tovara")},
    };
}
