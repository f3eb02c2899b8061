#include "DobPostav.h"

#include "ScreenControls.h"
#include "Panel.h"
#include "WindowPlacement.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TfDobPostav* fDobPostav = nullptr;

TfDobPostav::TfDobPostav() : SupplierDialog(Purpose::Add)
{
    setObjectName(QStringLiteral("fDobPostav"));
    setWindowTitle(QStringLiteral("Добавление записи"));

    Panel2 = named<Panel>("Panel2", this);
    Panel2->setFixedWidth(377);
    placeRows(Panel2);

    Panel1 = named<Panel>("Panel1", Panel::Colour::SkyBlue, this);
    Panel1->setFixedWidth(112);
    Button1 = named<QPushButton>("Button1", QStringLiteral("Ок"), Panel1);
    Button1->setGeometry(18, 80, 75, 25);
    Button2 = named<QPushButton>("Button2", QStringLiteral("Отменить"), Panel1);
    Button2->setGeometry(18, 144, 75, 25);
    setButtons(Button1, Button2);

    auto* layout = edgeToEdge<QHBoxLayout>(this);
    layout->addWidget(Panel2);
    layout->addStretch();
    layout->addWidget(Panel1);

    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    Button1->setFocus();
    setOuterSize(this, {503, 300});
    centreOnScreen(this);

    connect(Button1, &QPushButton::clicked, this, &TfDobPostav::Button1Click);
}

void TfDobPostav::Button1Click() { acceptRecord(copyStep()); }
