/*
 * Shows the suppliers in a read-only grid above a panel of buttons, and passes each click to a
 * shared command. The grid, the commands and the sort all use one dataset, AdoPostavshik, so
 * changing and deleting act on the record current in the grid. The constructor needs fmDM and only
 * binds the grid; the dataset is opened from FormShow. Refreshing and sorting by name call the
 * dataset directly, wrapped in runAction.
 */
#include "Postavshik.h"

#include "Action.h"
#include "BitBtn.h"
#include "ScreenControls.h"
#include "DBGrid.h"
#include "DM.h"
#include "DobPostav.h"
#include "Panel.h"
#include "RecordDialog.h"
#include "RedPostav.h"
#include "ScreenCommands.h"
#include "WindowPlacement.h"

#include <QLabel>

TfPostavshik::TfPostavshik() : LongLivedScreen("fPostavshik", QStringLiteral("Поставщики"))
{
    Panel2 = named<Panel>("Panel2", this);
    DBGrid1 = named<DBGrid>("DBGrid1", Panel2);
    // The key is hidden; the five visible columns hold the texts of a supplier. A title click
    // reports one of these field names, so they must be names the dataset knows.
    DBGrid1->setColumns({
        GridColumn("ID_Postavshik").hidden(),
        GridColumn("Naimenovanie_organizac").titled(QStringLiteral("Наименование организации")).wide(217)
            .aligned(Qt::AlignRight).boldTitle().centredTitle(),
        GridColumn("Telephone_organizac").titled(QStringLiteral("Телефон")).wide(137).aligned(Qt::AlignRight)
            .boldTitle().centredTitle(),
        GridColumn("Adress_organizac").titled(QStringLiteral("Адрес")).aligned(Qt::AlignRight).boldTitle()
            .centredTitle(),
        GridColumn("FIO_postav").titled(QStringLiteral("ФИО поставщика")).aligned(Qt::AlignRight).boldTitle()
            .centredTitle(),
        GridColumn("Bank_rekviziti").titled(QStringLiteral("Банковские реквизиты ")).aligned(Qt::AlignLeft)
            .boldTitle().centredTitle(),
    });
    // Keeps typing out of the grid, so that suppliers are changed through the record dialogs.
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(fmDM->dsPostavshik);
    fillPanel(Panel2, DBGrid1);

    Panel1 = named<Panel>("Panel1", Panel::Colour::GradientInactiveCaption, this);
    Panel1->setFixedHeight(83);
    BitBtn1 = placed<BitBtn>("BitBtn1", {16, 29, 81, 25}, Glyph::Add, QStringLiteral("Добавить"), Panel1);
    BitBtn2 = placed<BitBtn>("BitBtn2", {104, 29, 81, 25}, Glyph::Edit, QStringLiteral("Изменить"), Panel1);
    BitBtn3 = placed<BitBtn>("BitBtn3", {192, 29, 81, 25}, Glyph::Refresh, QStringLiteral("Обновить"), Panel1);
    BitBtn4 = placed<BitBtn>("BitBtn4", {280, 29, 75, 25}, Glyph::Remove, QStringLiteral("Удалить"), Panel1);
    // The two separators split the panel into three groups: the record buttons end at 280 + 75 =
    // 355, before the line at 370; the sort label ends at 386 + 180 = 566, before the line at 582;
    // the exit button stands alone at the right.
    Bevel1 = separator("Bevel1", Panel1, {370, 8, 2, 67});
    Label1 = placed<QLabel>("Label1", {386, 16, 180, 17}, QStringLiteral("Сортировать поставщиков"), Panel1);
    // Carries only a glyph; Label1 just above it, at the same left edge of 386, says what it
    // sorts.
    BitBtn6 = placed<BitBtn>("BitBtn6", {386, 37, 105, 25}, Glyph::Sort, QString(), Panel1);
    Bevel2 = separator("Bevel2", Panel1, {582, 8, 2, 67});
    BitBtn5 = placed<BitBtn>("BitBtn5", {990, 29, 75, 25}, Glyph::Exit, QStringLiteral("Выйти"), Panel1);

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->addWidget(Panel2);
    layout->addWidget(Panel1);

    // The exit button comes before the sort button here, although it is placed to the right of it.
    chainTabOrder({BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6, DBGrid1});
    BitBtn1->setFocus();
    setOuterSize(this, {1088, 238});
    centreOnScreen(this);

    connect(BitBtn1, &BitBtn::clicked, this, &TfPostavshik::BitBtn1Click);
    connect(BitBtn2, &BitBtn::clicked, this, &TfPostavshik::BitBtn2Click);
    connect(BitBtn3, &BitBtn::clicked, this, &TfPostavshik::BitBtn3Click);
    connect(BitBtn4, &BitBtn::clicked, this, &TfPostavshik::BitBtn4Click);
    connect(BitBtn5, &BitBtn::clicked, this, &TfPostavshik::BitBtn5Click);
    connect(BitBtn6, &BitBtn::clicked, this, &TfPostavshik::BitBtn6Click);
    connect(DBGrid1, &DBGrid::titleClicked, this, &TfPostavshik::DBGrid1TitleClick);
}

void TfPostavshik::FormShow() { openOnShow(*fmDM->AdoPostavshik); }

void TfPostavshik::BitBtn1Click() { addRecord(fDobPostav, *fmDM->AdoPostavshik); }

void TfPostavshik::BitBtn2Click() { changeRecord(fRedPostav, *fmDM->AdoPostavshik); }

// Re-reads the suppliers on request, without closing the window or opening the dataset anew from
// FormShow.
void TfPostavshik::BitBtn3Click()
{
    runAction([] { fmDM->AdoPostavshik->refresh(); });
}

void TfPostavshik::BitBtn4Click() { confirmAndDelete(*fmDM->AdoPostavshik); }

void TfPostavshik::BitBtn5Click() { closeScreen(this); }

void TfPostavshik::BitBtn6Click()
{
    // Fixed order by organisation name; a title click goes through titleClickSort on the same
    // dataset instead.
    runAction([] { fmDM->AdoPostavshik->setIndexFieldNames(QStringLiteral("Naimenovanie_organizac")); });
}

void TfPostavshik::DBGrid1TitleClick(const QString& field) { titleClickSort(*fmDM->AdoPostavshik, field); }
