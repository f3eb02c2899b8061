#include "RedKatTov.h"

#include "ScreenControls.h"
#include "DBLookupComboBox.h"
#include "Panel.h"
#include "WindowPlacement.h"

#include <QLineEdit>
#include <QPushButton>

TfRedKatTov* fRedKatTov = nullptr;

TfRedKatTov::TfRedKatTov() : CategoryDialog(Purpose::Change)
{
    setObjectName(QStringLiteral("fRedKatTov"));
    setWindowTitle(QStringLiteral("Изменение записи"));

    Panel1 = named<Panel>("Panel1", this);
    placeRows(Panel1, 145);

    Panel2 = named<Panel>("Panel2", Panel::Colour::SkyBlue, this);
    Panel2->setFixedHeight(41);
    Button1 = named<QPushButton>("Button1", QStringLiteral("Ок"), Panel2);
    Button1->setGeometry(80, 8, 75, 25);
    Button2 = named<QPushButton>("Button2", QStringLiteral("Отменить"), Panel2);
    Button2->setGeometry(176, 8, 75, 25);
    setButtons(Button1, Button2);

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);

    setTabOrder(Edit1, DBLookupComboBox1);
    setTabOrder(DBLookupComboBox1, Button1);
    setTabOrder(Button1, Button2);
    // FormShow: the current category's name and kind, then the focus on the name.
    setFill(fillStep(), Edit1);
    setOuterSize(this, {334, 212});
    centreOnScreen(this);

    connect(Button1, &QPushButton::clicked, this, &TfRedKatTov::Button1Click);
}

void TfRedKatTov::Button1Click() { acceptRecord(copyStep()); }
