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
    placeButtons(Panel2, {120, 16}, {256, 16});

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->addWidget(Panel1);
    layout->addStretch();
    layout->addWidget(Panel2);

    chainClientTabOrder();
    // FormShow: the current client's columns, then the focus on the name. A client without a birthday cannot be
    // shown in the picker: that is reported, and the dialog opens with the rows filled up to there.
    setBindings(bindings(), Edit1);
    setOuterSize(this, {458, 402});
    centreOnScreen(this);

    connect(Button1, &QPushButton::clicked, this, &TfRedKl::Button1Click);
}

void TfRedKl::Button1Click() { acceptRecord(); }
