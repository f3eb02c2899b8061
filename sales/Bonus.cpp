/*
 * Lets the user pick a sale in the upper grid and enter a bonus accrual for it in the panel
 * between the grids. The constructor builds the controls, binds them to the data module's dsProd,
 * dsBonus and dsKlBaza, and then hands the entry controls to entry_, which has to come last
 * because it takes them as arguments. The three buttons only forward to entry_, whose copy step
 * moves the typed values into the AdoBonus record.
 */
#include "Bonus.h"

#include "BitBtn.h"
#include "DateTimePicker.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "DM.h"
#include "EntryRows.h"
#include "MenuCommand.h"
#include "Panel.h"
#include "PanelHeading.h"
#include "ScreenCommands.h"
#include "ScreenControls.h"
#include "WindowPlacement.h"

#include <QDate>
#include <QLabel>
#include <QMenuBar>
#include <QTime>

namespace {
// The entry rows of the bonus panel.
constexpr EntryRows rows{.labelLeft = 16, .controlLeft = 144, .controlWidth = 201, .firstTop = 32, .step = 28};

// Gives the visible columns of both grids one look; hidden columns are built directly, as they
// need no title.
GridColumn shownColumn(const char* field, const QString& title)
{
    return GridColumn(QLatin1String(field)).titled(title).boldTitle().centredTitle();
}
}

TfBonus::TfBonus() : LongLivedScreen("fBonus", QStringLiteral("Бонусы"))
{
    MainMenu1 = named<QMenuBar>("MainMenu1", this);
    addMenuCommand(MainMenu1, "N1", Glyph::Exit, QStringLiteral("Выйти"), [this] { N1Click(); });

    Panel1 = named<Panel>("Panel1", Panel::Colour::GradientInactiveCaption, this);
    Panel1->setFixedHeight(153);
    Label1 = heading("Label1", QStringLiteral("Продажа"), 17, true, Panel1);
    DBGrid1 = named<DBGrid>("DBGrid1", Panel1);
    DBGrid1->setFixedHeight(104);
    DBGrid1->setColumns({
        GridColumn("ID_Prodaza").hidden(),
        shownColumn("NaimenT", QStringLiteral("Наименование товара")),
        shownColumn("Kolichestvo realiz", QStringLiteral("Количество")),
        shownColumn("Data_prodazi", QStringLiteral("Дата продажи")),
        GridColumn("Summa_prodazi").hidden(),
        GridColumn("Nom_Nakl_perem").hidden(),
        GridColumn("ID_Tovar").hidden(),
        GridColumn("Nomer_pl_dok").hidden(),
        GridColumn("Naim_pl_dok").hidden(),
    });
    DBGrid1->setDataSource(fmDM->dsProd);
    auto* sales = edgeToEdge<QVBoxLayout>(Panel1);
    sales->setContentsMargins(1, 1, 1, 1);
    // The stretch pushes the grid to the bottom of the panel. Of the 153 pixels, 2 go to margins
    // and 104 to the grid, so up to 47 stay free on top for Label1, which is not in the layout.
    sales->addStretch();
    sales->addWidget(DBGrid1);

    Panel2 = named<Panel>("Panel2", Panel::Colour::GradientInactiveCaption, this);
    Panel2->setFixedHeight(152);
    Label2 = heading("Label2", QStringLiteral("Бонусы"), 17, true, Panel2);
    DBLookupComboBox1 = named<DBLookupComboBox>("DBLookupComboBox1", Panel2);
    // Only the list is set, with no binding to dsBonus, so moving through the accruals does not
    // change the chosen client.
    DBLookupComboBox1->setList(fmDM->dsKlBaza, QStringLiteral("Kod_Pokupatel"), QStringLiteral("FIO"));
    DBLookupComboBox1->setNarrowsAsTyped();
    Label3 = rows.add("Label3", QStringLiteral("Покупатель"), DBLookupComboBox1, 0, Panel2);
    DBEdit1 = named<DBEdit>("DBEdit1", fmDM->dsBonus, QStringLiteral("Nachisl_bonus"), Panel2);
    Label4 = rows.add("Label4", QStringLiteral("Начисленные бонусы"), DBEdit1, 1, Panel2);
    DateTimePicker1 = named<DateTimePicker>("DateTimePicker1", DateTimePicker::Kind::Date, Panel2);
    Label5 = rows.add("Label5", QStringLiteral("Дата начисления"), DateTimePicker1, 2, Panel2);
    // A time of day on the zero day of the date scale: the save stores it as it stands.
    DateTimePicker2 = named<DateTimePicker>("DateTimePicker2", DateTimePicker::Kind::Time, Panel2);
    Label6 = rows.add("Label6", QStringLiteral("Время начисления"), DateTimePicker2, 3, Panel2);
    // Created after the entry rows, so that it lies over them while they are hidden.
    BitBtn1 = placed<BitBtn>("BitBtn1", {rows.labelLeft, rows.top(0), 137, 33},
                             Glyph::Add, QStringLiteral("Начислить бонусы"), Panel2);
    // The two buttons stand to the right of the entry controls, which end at 144 + 201 = 345. This
    // one spans 368 to 489, and the next starts 8 pixels further on.
    BitBtn2 = placed<BitBtn>("BitBtn2", {368, rows.top(3) - 12, 121, 33},
                             Glyph::Save, QStringLiteral("Сохранить"), Panel2);
    BitBtn3 = placed<BitBtn>("BitBtn3", {497, rows.top(3) - 12, 105, 33},
                             Glyph::Cancel, QStringLiteral("Отменить"), Panel2);

    DBGrid2 = named<DBGrid>("DBGrid2", this);
    DBGrid2->setColumns({
        GridColumn("ID_Nachisl").hidden(),
        shownColumn("pokupatel", QStringLiteral("Покупатель")),
        shownColumn("Nachisl_bonus", QStringLiteral("Начисленные бонусы")),
        shownColumn("Data_nachisl", QStringLiteral("Дата начисления")),
        GridColumn("Kod_Pokupatel").hidden(),
        GridColumn("ID_Prodaza").hidden(),
        GridColumn("Nom_Nakl_perem").hidden(),
        GridColumn("ID_Tovar").hidden(),
        shownColumn("Vremya_nachisl", QStringLiteral("Время начисления")),
    });
    DBGrid2->setDataSource(fmDM->dsBonus);

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    // Both panels have fixed heights, so the grid of accruals takes all the height that is left.
    layout->addWidget(DBGrid2, 1);

    // Qt passes over hidden widgets when tabbing, so one chain serves both with and without the
    // entry controls on view.
    chainTabOrder({DBGrid1, DBLookupComboBox1, DBEdit1, DateTimePicker1, DateTimePicker2, BitBtn1, DBGrid2, BitBtn2,
                   BitBtn3});
    // The sale comes first, since the accrual is entered for the current one.
    DBGrid1->setFocus();

    setOuterSize(this, {928, 498});
    centreOnScreen(this);

    // The empty sort column leaves the accruals in their current order. The save and cancel
    // buttons are in the list, so they come and go with the entry controls.
    entry_.emplace(*fmDM->AdoBonus, QString(), BitBtn1,
                   std::vector<QWidget*>{DateTimePicker1, DateTimePicker2, Label3, Label4, Label5, Label6, DBEdit1,
                                         DBLookupComboBox1, BitBtn2, BitBtn3});
    // The combo box and the pickers are unbound and must name their columns; DBEdit1 already
    // carries Nachisl_bonus. Date and time go to separate columns. The sale's key is not among the
    // entries, so this step does not set the link to the sale.
    entry_->setCopyStep(CopyStep{
        CopyEntry(DBLookupComboBox1, Conversion::KeyValue, QStringLiteral("Kod_Pokupatel")),
        CopyEntry(DBEdit1, Conversion::Integer),
        CopyEntry(DateTimePicker1, Conversion::Date, QStringLiteral("Data_nachisl")),
        CopyEntry(DateTimePicker2, Conversion::Time, QStringLiteral("Vremya_nachisl")),
    });

    connect(BitBtn1, &BitBtn::clicked, this, &TfBonus::BitBtn1Click);
    connect(BitBtn2, &BitBtn::clicked, this, &TfBonus::BitBtn2Click);
    connect(BitBtn3, &BitBtn::clicked, this, &TfBonus::BitBtn3Click);
    connect(DBGrid1, &DBGrid::titleClicked, this, &TfBonus::DBGrid1TitleClick);
}

// Opens the accruals only; the sales in the upper grid are not opened here.
void TfBonus::FormShow() { openOnShow(*fmDM->AdoBonus); }

// Relies on the constructor having filled entry_, as do the save and cancel handlers.
void TfBonus::BitBtn1Click() { entry_->newRecord(); }

void TfBonus::BitBtn2Click() { entry_->save(); }

void TfBonus::BitBtn3Click() { entry_->cancel(); }

void TfBonus::N1Click() { closeScreen(this); }

// Sorts the sales, not the accruals; the lower grid's titles are not connected.
void TfBonus::DBGrid1TitleClick(const QString& field) { titleClickSort(*fmDM->AdoProd, field); }
