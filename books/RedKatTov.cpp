/*
 * Assembles the dialog that changes a category: the shared rows above, the buttons below. It
 * differs from the add dialog in starting from the current record, with the focus on the name, and
 * in having no letters-only filter on it.
 */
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
    // The controls end at 168 + 145 = 313, inside the outer width of 334.
    placeRows(Panel1, 145);

    Panel2 = named<Panel>("Panel2", Panel::Colour::SkyBlue, this);
    Panel2->setFixedHeight(41);
    placeButtons(Panel2, {80, 8}, {176, 8});

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);

    // Fields come before buttons here, the reverse of the add dialog.
    chainTabOrder({Edit1, DBLookupComboBox1, Button1, Button2});
    // FormShow: the current category's name and kind, then the focus on the name.
    setBindings(bindings(), Edit1);
    setOuterSize(this, {334, 212});
    centreOnScreen(this);

    connect(Button1, &QPushButton::clicked, this, &TfRedKatTov::Button1Click);
}

void TfRedKatTov::Button1Click() { acceptRecord(); }
