#include "VidTov.h"

#include "BitBtn.h"
#include "ScreenControls.h"
#include "DBGrid.h"
#include "DBNavigator.h"
#include "DM.h"
#include "Panel.h"
#include "ScreenCommands.h"
#include "WindowPlacement.h"

TfVidTov::TfVidTov() : LongLivedScreen("fVidTov", QStringLiteral("Виды товаров"))
{
    Panel1 = named<Panel>("Panel1", Panel::Colour::InactiveCaption, this);
    Panel1->setFixedHeight(57);
    DBNavigator1 = named<DBNavigator>("DBNavigator1", Panel1);
    DBNavigator1->setGeometry(8, 16, 240, 25);
    DBNavigator1->setDataSource(fmDM->dsVidTov);
    BitBtn1 = named<BitBtn>("BitBtn1", Glyph::Exit, QStringLiteral("Выйти"), Panel1);
    BitBtn1->setGeometry(256, 16, 75, 25);

    Panel2 = named<Panel>("Panel2", this);
    DBGrid1 = named<DBGrid>("DBGrid1", Panel2);
    DBGrid1->setColumns({
        GridColumn("ID_Vid_tovara").hidden(),
        GridColumn(QStringLiteral("Наименование вида товара")).wide(186).boldTitle().centredTitle(),
    });
    DBGrid1->setDataSource(fmDM->dsVidTov);
    fillPanel(Panel2, DBGrid1);

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);

    // The navigator takes no focus, so "Выйти" is the first control and has the focus at the first showing.
    setTabOrder(BitBtn1, DBGrid1);
    BitBtn1->setFocus();
    setOuterSize(this, {416, 281});
    centreOnScreen(this);

    connect(BitBtn1, &BitBtn::clicked, this, &TfVidTov::BitBtn1Click);
}

void TfVidTov::FormShow() { openOnShow(*fmDM->AdoVidTov); }

void TfVidTov::BitBtn1Click() { closeScreen(this); }
