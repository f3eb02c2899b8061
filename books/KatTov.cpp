/*
 * Shows the goods categories in a grid and sends each button to a shared record command. The grid,
 * the commands and the two category dialogs work on one dataset, AdoKatTov, so they share its
 * current record. The constructor reads fmDM, which must exist by then; the dataset itself is
 * opened only from FormShow.
 */
#include "KatTov.h"

#include "ScreenControls.h"
#include "DBGrid.h"
#include "DM.h"
#include "DobKatTov.h"
#include "MenuCommand.h"
#include "Panel.h"
#include "RecordDialog.h"
#include "RedKatTov.h"
#include "ScreenCommands.h"
#include "WindowPlacement.h"

#include <QMenuBar>
#include <QPushButton>

TfKatTov::TfKatTov() : LongLivedScreen("fKatTov", QStringLiteral("Категории товаров"))
{
    MainMenu1 = named<QMenuBar>("MainMenu1", this);
    addMenuCommand(MainMenu1, "N1", Glyph::Exit, QStringLiteral("Выйти"), [this] { N1Click(); });

    Panel2 = named<Panel>("Panel2", this);
    DBGrid1 = named<DBGrid>("DBGrid1", Panel2);
    // The two ID columns are listed but hidden, so the user sees names only.
    DBGrid1->setColumns({
        GridColumn("ID_Kategori").hidden(),
        GridColumn(QStringLiteral("Наименование категории товара")).boldTitle().centredTitle(),
        GridColumn("ID_Vid_tovara").hidden(),
    });
    DBGrid1->setDataSource(fmDM->dsKatTov);
    fillPanel(Panel2, DBGrid1);

    Panel1 = named<Panel>("Panel1", Panel::Colour::ActiveCaption, this);
    Panel1->setFixedHeight(41);
    Button1 = placed<QPushButton>("Button1", {8, 8, 75, 25}, QStringLiteral("Добавить"), Panel1);
    Button2 = placed<QPushButton>("Button2", {96, 8, 75, 25}, QStringLiteral("Изменить"), Panel1);
    Button4 = placed<QPushButton>("Button4", {184, 8, 75, 25}, QStringLiteral("Удалить"), Panel1);

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    // The layout keeps a menu bar above its items, so the menu stays on top although the panels
    // are added after it.
    layout->setMenuBar(MainMenu1);
    layout->addWidget(Panel2);
    layout->addWidget(Panel1);

    // The grid comes last in the tab order although it is above the buttons on screen.
    chainTabOrder({Button1, Button2, Button4, DBGrid1});
    Button1->setFocus();
    setOuterSize(this, {361, 333});
    centreOnScreen(this);

    connect(Button1, &QPushButton::clicked, this, &TfKatTov::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfKatTov::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TfKatTov::Button4Click);
}

void TfKatTov::FormShow() { openOnShow(*fmDM->AdoKatTov); }

void TfKatTov::Button1Click() { addRecord(fDobKatTov, *fmDM->AdoKatTov); }

// No key is passed: the record to change is the one current in the dataset the grid shows.
void TfKatTov::Button2Click() { changeRecord(fRedKatTov, *fmDM->AdoKatTov); }

void TfKatTov::Button4Click() { confirmAndDelete(*fmDM->AdoKatTov); }

void TfKatTov::N1Click() { closeScreen(this); }
