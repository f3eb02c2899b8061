#include "FormLikvid.h"

#include "BitBtn.h"
#include "ScreenControls.h"
#include "DBGrid.h"
#include "DBNavigator.h"
#include "DM.h"
#include "Panel.h"
#include "ScreenCommands.h"
#include "WindowPlacement.h"

TfFormLikvid::TfFormLikvid() : LongLivedScreen("fFormLikvid", QStringLiteral("Формы ликвидации"))
{
    Panel1 = named<Panel>("Panel1", this);
    DBGrid1 = named<DBGrid>("DBGrid1", Panel1);
    DBGrid1->setColumns({
        GridColumn("ID_Forma_likvid").hidden(),
        GridColumn("Naimen_formi_likvid").titled(QStringLiteral("Наименование формы ликвидации")).wide(229).boldTitle()
            .centredTitle(),
    });
    DBGrid1->setDataSource(fmDM->dsFormLikvid);
    fillPanel(Panel1, DBGrid1);

    Panel2 = named<Panel>("Panel2", Panel::Colour::GradientInactiveCaption, this);
    Panel2->setFixedHeight(52);
    DBNavigator1 = named<DBNavigator>("DBNavigator1", Panel2);
    DBNavigator1->setGeometry(8, 14, 240, 25);
    DBNavigator1->setDataSource(fmDM->dsFormLikvid);
    BitBtn1 = named<BitBtn>("BitBtn1", Glyph::Exit, QStringLiteral("Выйти"), Panel2);
    BitBtn1->setGeometry(416, 14, 75, 25);

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);

    DBGrid1->setFocus();
    setOuterSize(this, {513, 214});
    centreOnScreen(this);

    connect(BitBtn1, &BitBtn::clicked, this, &TfFormLikvid::BitBtn1Click);
    connect(DBGrid1, &DBGrid::titleClicked, this, &TfFormLikvid::DBGrid1TitleClick);
}

void TfFormLikvid::FormShow() { openOnShow(*fmDM->AdoFormLikvid); }

void TfFormLikvid::BitBtn1Click() { closeScreen(this); }

void TfFormLikvid::DBGrid1TitleClick(const QString& field) { titleClickSort(*fmDM->AdoFormLikvid, field); }
