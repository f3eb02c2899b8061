#include "RedPostav.h"

#include "ScreenControls.h"
#include "Panel.h"
#include "WindowPlacement.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TfRedPostav* fRedPostav = nullptr;

TfRedPostav::TfRedPostav() : SupplierDialog(Purpose::Change)
{
    setObjectName(QStringLiteral("fRedPostav"));
    setWindowTitle(QStringLiteral("Изменение записи"));

    Panel1 = named<Panel>("Panel1", this);
    placeRows(Panel1);

    Panel2 = named<Panel>("Panel2", Panel::Colour::SkyBlue, this);
    Panel2->setFixedWidth(112);
    Button1 = named<QPushButton>("Button1", QStringLiteral("Ок"), Panel2);
    Button1->setGeometry(18, 80, 75, 25);
    Button2 = named<QPushButton>("Button2", QStringLiteral("Отменить"), Panel2);
    Button2->setGeometry(18, 144, 75, 25);
    setButtons(Button1, Button2);

    auto* layout = edgeToEdge<QHBoxLayout>(this);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    setTabOrder(Edit5, Button1);
    setTabOrder(Button1, Button2);
    // FormShow: the current supplier's five texts, then the focus on the first.
    setFill(fillStep(), Edit1);
    setOuterSize(this, {552, 299});
    centreOnScreen(this);

    connect(Button1, &QPushButton::clicked, this, &TfRedPostav::Button1Click);
}

void TfRedPostav::Button1Click() { acceptRecord(copyStep()); }
