/*
 * Assembles the dialog that changes a supplier, with the entry rows on the left and the buttons on
 * the right. The rows must be placed before setBindings, which receives both the table of controls
 * and Edit1 as the one to focus.
 */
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
    // The buttons stand one above the other: the same left edge of 18, tops at 80 and 144.
    placeButtons(Panel2, {18, 80}, {18, 144});

    auto* layout = edgeToEdge<QHBoxLayout>(this);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);

    // Fields come before buttons here, the reverse of the add dialog.
    chainTabOrder({Edit1, Edit2, Edit3, Edit4, Edit5, Button1, Button2});
    // FormShow: the current supplier's five texts, then the focus on the first.
    setBindings(bindings(), Edit1);
    setOuterSize(this, {552, 299});
    centreOnScreen(this);

    connect(Button1, &QPushButton::clicked, this, &TfRedPostav::Button1Click);
}

void TfRedPostav::Button1Click() { acceptRecord(); }
