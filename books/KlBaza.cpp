/*
 * Shows the clients in a grid above a panel of buttons, and passes adding, changing, deleting and
 * sorting to shared commands. Everything goes through one dataset, AdoKlBaza, which the client
 * dialogs use too, so the row current in the grid is the record they act on. The constructor needs
 * fmDM and binds the grid; FormShow then opens the dataset.
 */
#include "KlBaza.h"

#include "Action.h"
#include "BitBtn.h"
#include "ScreenControls.h"
#include "DBGrid.h"
#include "DM.h"
#include "DobKl.h"
#include "Panel.h"
#include "RecordDialog.h"
#include "RedKl.h"
#include "ScreenCommands.h"
#include "WindowPlacement.h"

#include <QGroupBox>

TfKlBaza::TfKlBaza() : LongLivedScreen("fKlBaza", QStringLiteral("Клиентская база"))
{
    Panel1 = named<Panel>("Panel1", this);
    Panel1->setFixedHeight(201);
    DBGrid1 = named<DBGrid>("DBGrid1", Panel1);
    // The field names must match the columns in ClientDialog::bindings. Balans_bonusov is shown
    // here but has no row in the dialogs, which therefore do not write it.
    DBGrid1->setColumns({
        GridColumn("Kod_Pokupatel").hidden(),
        GridColumn("FIO").titled(QStringLiteral("ФИО")).wide(220).aligned(Qt::AlignLeft).boldTitle().centredTitle(),
        GridColumn("Birthday").titled(QStringLiteral("Дата рождения")).aligned(Qt::AlignRight).boldTitle()
            .centredTitle(),
        GridColumn("Adress").titled(QStringLiteral("Адрес")).wide(227).aligned(Qt::AlignRight).boldTitle()
            .centredTitle(),
        GridColumn("Telephone").titled(QStringLiteral("Телефон")).wide(123).aligned(Qt::AlignRight).boldTitle()
            .centredTitle(),
        GridColumn("Nom_disk_karti").titled(QStringLiteral("Номер дисконтной карты")).aligned(Qt::AlignRight)
            .boldTitle().centredTitle(),
        GridColumn("Kolichestvo_bonusov").titled(QStringLiteral("Количество бонусов")).boldTitle().centredTitle(),
        GridColumn("Balans_bonusov").titled(QStringLiteral("Баланс бонусов")).boldTitle().centredTitle(),
        GridColumn("Procent").titled(QStringLiteral("Процент")).wide(82).boldTitle().centredTitle(),
    });
    DBGrid1->setDataSource(fmDM->dsKlBaza);
    fillPanel(Panel1, DBGrid1);

    Panel2 = named<Panel>("Panel2", Panel::Colour::GradientInactiveCaption, this);
    Panel2->setFixedHeight(82);
    BitBtn6 = placed<BitBtn>("BitBtn6", {16, 28, 145, 25}, Glyph::Sort, QStringLiteral("Сортировка клиентов"), Panel2);
    Bevel1 = separator("Bevel1", Panel2, {176, 8, 2, 66});
    // Buttons inside the box are placed relative to it: BitBtn1 at (12, 20) lands at (204, 28) on
    // Panel2, level with BitBtn6 and BitBtn5 at 28.
    GroupBox1 = placed<QGroupBox>("GroupBox1", {192, 8, 285, 66}, Panel2);
    BitBtn1 = placed<BitBtn>("BitBtn1", {12, 20, 81, 25}, Glyph::Add, QStringLiteral("Добавить"), GroupBox1);
    BitBtn2 = placed<BitBtn>("BitBtn2", {104, 20, 81, 25}, Glyph::Edit, QStringLiteral("Изменить"), GroupBox1);
    BitBtn4 = placed<BitBtn>("BitBtn4", {196, 20, 75, 25}, Glyph::Remove, QStringLiteral("Удалить"), GroupBox1);
    BitBtn5 = placed<BitBtn>("BitBtn5", {1028, 28, 75, 25}, Glyph::Exit, QStringLiteral("Выйти"), Panel2);

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->addWidget(Panel1);
    // The panels have fixed heights, 201 and 82, so extra height goes into the gap between them
    // and the buttons stay at the bottom.
    layout->addStretch();
    layout->addWidget(Panel2);

    // The sort button is leftmost on screen but last in the tab order.
    chainTabOrder({DBGrid1, BitBtn1, BitBtn2, BitBtn4, BitBtn5, BitBtn6});
    DBGrid1->setFocus();
    setOuterSize(this, {1127, 310});
    move(185, 179);

    connect(BitBtn1, &BitBtn::clicked, this, &TfKlBaza::BitBtn1Click);
    connect(BitBtn2, &BitBtn::clicked, this, &TfKlBaza::BitBtn2Click);
    connect(BitBtn4, &BitBtn::clicked, this, &TfKlBaza::BitBtn4Click);
    connect(BitBtn5, &BitBtn::clicked, this, &TfKlBaza::BitBtn5Click);
    connect(BitBtn6, &BitBtn::clicked, this, &TfKlBaza::BitBtn6Click);
    // The signal carries the field name of the clicked column, which the handler passes on as the
    // sort field.
    connect(DBGrid1, &DBGrid::titleClicked, this, &TfKlBaza::DBGrid1TitleClick);
}

void TfKlBaza::FormShow() { openOnShow(*fmDM->AdoKlBaza); }

void TfKlBaza::BitBtn1Click() { addRecord(fDobKl, *fmDM->AdoKlBaza); }

void TfKlBaza::BitBtn2Click() { changeRecord(fRedKl, *fmDM->AdoKlBaza); }

void TfKlBaza::BitBtn4Click() { confirmAndDelete(*fmDM->AdoKlBaza); }

void TfKlBaza::BitBtn5Click() { closeScreen(this); }

void TfKlBaza::BitBtn6Click()
{
    // The order is set on the dataset, not on the grid, so it concerns whatever else reads
    // AdoKlBaza. The lambda captures nothing because fmDM is reachable without it.
    runAction([] { fmDM->AdoKlBaza->setIndexFieldNames(QStringLiteral("FIO")); });
}

void TfKlBaza::DBGrid1TitleClick(const QString& field) { titleClickSort(*fmDM->AdoKlBaza, field); }
