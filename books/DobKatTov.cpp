/*
 * Assembles the dialog that adds a category: the shared rows above, the buttons below. Unlike the
 * change dialog it hands setBindings no control to focus, and Button1 passes straight to
 * acceptRecord.
 */
#include "DobKatTov.h"

#include "ScreenControls.h"
#include "DBLookupComboBox.h"
#include "LettersOnlyFilter.h"
#include "Panel.h"
#include "WindowPlacement.h"

#include <QLineEdit>
#include <QPushButton>

TfDobKatTov* fDobKatTov = nullptr;

TfDobKatTov::TfDobKatTov() : CategoryDialog(Purpose::Add)
{
    setObjectName(QStringLiteral("fDobKatTov"));
    setWindowTitle(QStringLiteral("Добавление записи"));

    Panel2 = named<Panel>("Panel2", Panel::Colour::ButtonHighlight, this);
    // The controls end at 168 + 153 = 321, inside the width of 347 set below.
    placeRows(Panel2, 153);
    LettersOnlyFilter::install(Edit1); // Edit1KeyPress

    Panel1 = named<Panel>("Panel1", Panel::Colour::SkyBlue, this);
    Panel1->setTextColour(Panel::Colour::MenuHighlight);
    Panel1->setFixedHeight(40);
    placeButtons(Panel1, {88, 8}, {184, 8});

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->addWidget(Panel2);
    layout->addWidget(Panel1);

    chainTabOrder({Button1, Button2, Edit1, DBLookupComboBox1});
    Button1->setFocus();
    resize(347, 178);
    centreOnScreen(this);

    // Must follow placeRows, since the table copies the control pointers as they are at this
    // moment.
    setBindings(bindings());

    connect(Button1, &QPushButton::clicked, this, &TfDobKatTov::Button1Click);
}

void TfDobKatTov::Button1Click() { acceptRecord(); }
