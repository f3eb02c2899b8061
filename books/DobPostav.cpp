/*
 * Assembles the dialog that adds a supplier, with the entry rows on the left and the buttons in a
 * column on the right. The rows and buttons come first, because the tab chain, the bindings and
 * the connection use their pointers.
 */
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
    // The panels take 377 + 112 = 489 of the outer width of 503; the stretch gets what the window
    // frame leaves.
    Panel2->setFixedWidth(377);
    placeRows(Panel2);

    Panel1 = named<Panel>("Panel1", Panel::Colour::SkyBlue, this);
    Panel1->setFixedWidth(112);
    placeButtons(Panel1, {18, 80}, {18, 144});

    auto* layout = edgeToEdge<QHBoxLayout>(this);
    layout->addWidget(Panel2);
    layout->addStretch();
    layout->addWidget(Panel1);

    chainTabOrder({Button1, Button2, Edit1, Edit2, Edit3, Edit4, Edit5});
    Button1->setFocus();
    setOuterSize(this, {503, 300});
    centreOnScreen(this);

    setBindings(bindings());

    connect(Button1, &QPushButton::clicked, this, &TfDobPostav::Button1Click);
}

void TfDobPostav::Button1Click() { acceptRecord(); }
