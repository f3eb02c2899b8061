#include "DobKl.h"

#include "ScreenControls.h"
#include "LettersOnlyFilter.h"
#include "Panel.h"
#include "WindowPlacement.h"

#include <QLineEdit>
#include <QPushButton>

TfDobKl* fDobKl = nullptr;

TfDobKl::TfDobKl() : ClientDialog(Purpose::Add)
{
    setObjectName(QStringLiteral("fDobKl"));
    setWindowTitle(QStringLiteral("Добавление записи"));

    Panel2 = named<Panel>("Panel2", this);
    Panel2->setFixedHeight(297);
    placeRows(Panel2);
    LettersOnlyFilter::install(Edit1); // Edit1KeyPress
    LettersOnlyFilter::install(Edit3); // Edit3KeyPress

    Panel1 = named<Panel>("Panel1", Panel::Colour::GradientInactiveCaption, this);
    Panel1->setFixedHeight(70);
    Button1 = named<QPushButton>("Button1", QStringLiteral("Ок"), Panel1);
    Button1->setGeometry(104, 22, 75, 25);
    Button2 = named<QPushButton>("Button2", QStringLiteral("Отменить"), Panel1);
    Button2->setGeometry(240, 22, 75, 25);
    setButtons(Button1, Button2);

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->addWidget(Panel2);
    layout->addStretch();
    layout->addWidget(Panel1);

    chainTabOrder(Button1, Button2);
    Edit1->setFocus();
    resize(421, 367);
    centreOnScreen(this);

    connect(Button1, &QPushButton::clicked, this, &TfDobKl::Button1Click);
}

void TfDobKl::Button1Click() { acceptRecord(copyStep()); }
