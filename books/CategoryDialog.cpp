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
    Label1 = named<QLabel>("Label1", QStringLiteral("Наименование категории"), panel);
    Label1->setGeometry(16, 32, 160 - 16, 21);
    Edit1 = named<QLineEdit>("Edit1", panel);
    Edit1->setGeometry(168, 32, controlWidth, 21);
    Label2 = named<QLabel>("Label2", QStringLiteral("Вид товара"), panel);
    Label2->setGeometry(16, 80, 160 - 16, 21);
    DBLookupComboBox1 = named<DBLookupComboBox>("DBLookupComboBox1", panel);
    DBLookupComboBox1->setGeometry(168, 80, controlWidth, 21);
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
