#include "Otdel.h"

#include "BitBtn.h"
#include "ScreenControls.h"
#include "DBGrid.h"
#include "DBNavigator.h"
#include "DM.h"
#include "Panel.h"
#include "ScreenCommands.h"
#include "WindowPlacement.h"

TfOtdel::TfOtdel() : LongLivedScreen("fOtdel", QStringLiteral("Отделы"))
{
    Panel1 = named<Panel>("Panel1", this);
    DBGrid1 = named<DBGrid>("DBGrid1", Panel1);
    DBGrid1->setColumns({
        GridColumn("Nom_Otdel").hidden(),
        GridColumn("Naimenovanie_otdela").titled(QStringLiteral("Наименование отдела")).wide(147).boldTitle()
            .centredTitle(),
    });
    DBGrid1->setDataSource(fmDM->dsOtdel);
    fillPanel(Panel1, DBGrid1);

    Panel2 = named<Panel>("Panel2", Panel::Colour::InactiveCaption, this);
    Panel2->setFixedHeight(41);
    DBNavigator1 = named<DBNavigator>("DBNavigator1", Panel2);
    DBNavigator1->setGeometry(8, 8, 240, 25);
    DBNavigator1->setDataSource(fmDM->dsOtdel);
    BitBtn1 = named<BitBtn>("BitBtn1", Glyph::Exit, QStringLiteral("Выйти"), Panel2);
    BitBtn1->setGeometry(256, 8, 75, 25);

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);

    DBGrid1->setFocus();
    setOuterSize(this, {370, 288});
    centreOnScreen(this);

    connect(BitBtn1, &BitBtn::clicked, this, &TfOtdel::BitBtn1Click);
    connect(DBGrid1, &DBGrid::titleClicked, this, &TfOtdel::DBGrid1TitleClick);
}

void TfOtdel::FormShow() { openOnShow(*fmDM->AdoOtdel); }

void TfOtdel::BitBtn1Click() { closeScreen(this); }

void TfOtdel::DBGrid1TitleClick(const QString& field) { titleClickSort(*fmDM->AdoOtdel, field); }
