#include "RedKl.h"

#include "ScreenControls.h"
#include "Panel.h"
#include "WindowPlacement.h"

#include <QLineEdit>
#include <QPushButton>

TfRedKl* fRedKl = nullptr;

TfRedKl::TfRedKl() : ClientDialog(Purpose::Change)
{
    setObjectName(QStringLiteral("fRedKl"));
    setWindowTitle(QStringLiteral("Редактирвоание записи"));

    Panel1 = named<Panel>("Panel1", this);
    Panel1->setFixedHeight(305);
    placeRows(Panel1);

    Panel2 = named<Panel>("Panel2", Panel::Colour::GradientInactiveCaption, this);
    Panel2->setFixedHeight(58);
    Button1 = named<QPushButton>("Button1", QStringLiteral("Ок"), Panel2);
    Button1->setGeometry(120, 16, 75, 25);
    Button2 = named<QPushButton>("Button2", QStringLiteral("Отменить"), Panel2);
    Button2->setGeometry(256, 16, 75, 25);
    setButtons(Button1, Button2);

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->addWidget(Panel1);
    layout->addStretch();
    layout->addWidget(Panel2);

    chainTabOrder(Button1, Button2);
    // FormShow: the current client's columns, then the focus on the name. A client without a birthday cannot be
    // shown in the picker: that is reported, and the dialog opens with the rows filled up to there.
    setFill(fillStep(), Edit1);
    setOuterSize(this, {458, 402});
    centreOnScreen(this);

    connect(Button1, &QPushButton::clicked, this, &TfRedKl::Button1Click);
}

void TfRedKl::Button1Click() { acceptRecord(copyStep()); }
