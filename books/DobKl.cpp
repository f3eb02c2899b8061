/*
 * Assembles the dialog that adds a client: the seven shared rows above, the buttons below. The
 * rows must be placed before the letter filters, the tab chain and the bindings, which all take
 * the controls placeRows creates.
 */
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
    // 297 here and 70 for the button panel make the 367 of the resize below, so the stretch
    // between them only takes up height added later.
    Panel2->setFixedHeight(297);
    placeRows(Panel2);
    LettersOnlyFilter::install(Edit1); // Edit1KeyPress
    LettersOnlyFilter::install(Edit3); // Edit3KeyPress

    Panel1 = named<Panel>("Panel1", Panel::Colour::GradientInactiveCaption, this);
    Panel1->setFixedHeight(70);
    placeButtons(Panel1, {104, 22}, {240, 22});

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->addWidget(Panel2);
    layout->addStretch();
    layout->addWidget(Panel1);

    chainClientTabOrder();
    Edit1->setFocus();
    resize(421, 367);
    centreOnScreen(this);

    setBindings(bindings());

    connect(Button1, &QPushButton::clicked, this, &TfDobKl::Button1Click);
}

void TfDobKl::Button1Click() { acceptRecord(); }
