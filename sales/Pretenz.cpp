/*
 * Shows customer claims in a grid and takes new ones on the panel above it. The constructor builds
 * and binds the controls, then gives them to entry_, which shows them during an entry and copies
 * their values into the AdoPretenz record. An entry starts with the panel's button but is saved or
 * cancelled from the menu.
 */
#include "Pretenz.h"

#include "BitBtn.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "DM.h"
#include "DateTimePicker.h"
#include "EntryRows.h"
#include "MenuCommand.h"
#include "Panel.h"
#include "ScreenCommands.h"
#include "ScreenControls.h"
#include "WindowPlacement.h"

#include <QDate>
#include <QLabel>
#include <QMenuBar>

namespace {
// The entry rows of the claim panel (0 to 2); the "new" button stands over the first two.
constexpr EntryRows rows{.labelLeft = 16, .controlLeft = 160, .controlWidth = 121, .firstTop = 24, .step = 36};
}

TfPretenz::TfPretenz() : LongLivedScreen("fPretenz", QStringLiteral("Претензии"))
{
    MainMenu1 = named<QMenuBar>("MainMenu1", this);
    addMenuCommand(MainMenu1, "N1", Glyph::Save, QStringLiteral("Сохранить"), [this] { N1Click(); });
    addMenuCommand(MainMenu1, "N2", Glyph::Cancel, QStringLiteral("Отменить"), [this] { N2Click(); });
    addMenuCommand(MainMenu1, "N3", Glyph::Exit, QStringLiteral("Закрыть"), [this] { N3Click(); });

    Panel1 = named<Panel>("Panel1", Panel::Colour::GradientInactiveCaption, this);
    Panel1->setFixedHeight(169);
    BitBtn1 = placed<BitBtn>("BitBtn1", {rows.labelLeft, 20, 153, 57},
                             Glyph::Add, QStringLiteral("Новая претензия"), Panel1);
    DateTimePicker1 = named<DateTimePicker>("DateTimePicker1", DateTimePicker::Kind::Date, Panel1);
    Label1 = rows.add("Label1", QStringLiteral("Претензия от"), DateTimePicker1, 0, Panel1);
    DBLookupComboBox1 = named<DBLookupComboBox>("DBLookupComboBox1", Panel1);
    DBLookupComboBox1->setList(fmDM->dsKlBaza, QStringLiteral("Kod_Pokupatel"), QStringLiteral("FIO"));
    // Bound to the claim's own column, so the combo box follows the current claim and its copy
    // entry needs no column name.
    DBLookupComboBox1->bindKeyColumn(fmDM->dsPretenz, QStringLiteral("Kod_Pokupatel"));
    DBLookupComboBox1->setNarrowsAsTyped();
    Label2 = rows.add("Label2", QStringLiteral("Покупатель"), DBLookupComboBox1, 1, Panel1, 201);
    DBEdit1 = named<DBEdit>("DBEdit1", fmDM->dsPretenz, QStringLiteral("Soderzanie_pretenz"), Panel1);
    Label3 = rows.add("Label3", QStringLiteral("Содержание претензии"), DBEdit1, 2, Panel1, 281);

    DBGrid1 = named<DBGrid>("DBGrid1", this);
    // The client's key stays hidden, and the Pokupatel column is shown in its place.
    DBGrid1->setColumns({
        GridColumn("Nom_Pritenziya").titled(QStringLiteral("Номер претензии")).boldTitle().centredTitle(),
        GridColumn("Data_pretenz").titled(QStringLiteral("Дата")).boldTitle().centredTitle(),
        GridColumn("Soderzanie_pretenz").titled(QStringLiteral("Содержание")).wide(379).boldTitle().centredTitle(),
        GridColumn("Kod_Pokupatel").hidden(),
        GridColumn("Pokupatel").titled(QStringLiteral("Покупатель")).boldTitle().centredTitle(),
    });
    DBGrid1->setDataSource(fmDM->dsPretenz);

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1);

    chainTabOrder({BitBtn1, DateTimePicker1, DBLookupComboBox1, DBEdit1, DBGrid1});
    BitBtn1->setFocus();
    setOuterSize(this, {865, 385});
    centreOnScreen(this);

    // New claims are entered in the order of Nom_Pritenziya. Saving and cancelling are menu
    // commands, so no buttons for them are listed.
    entry_.emplace(*fmDM->AdoPretenz, QStringLiteral("Nom_Pritenziya"), BitBtn1,
                   std::vector<QWidget*>{Label1, DateTimePicker1, Label2, Label3, DBEdit1, DBLookupComboBox1});
    // Only the date picker names a column, being the one control here without a binding.
    entry_->setCopyStep(CopyStep{
        CopyEntry(DateTimePicker1, Conversion::Date, QStringLiteral("Data_pretenz")),
        CopyEntry(DBLookupComboBox1, Conversion::KeyValue),
        CopyEntry(DBEdit1, Conversion::Text),
    });

    // The menu commands need no connection here, as each was given its handler when it was added.
    connect(BitBtn1, &BitBtn::clicked, this, &TfPretenz::BitBtn1Click);
    connect(DBGrid1, &DBGrid::titleClicked, this, &TfPretenz::DBGrid1TitleClick);
}

// entry_ is used unchecked here and in the next two methods, which is valid once the constructor
// has run.
void TfPretenz::BitBtn1Click() { entry_->newRecord(); }

void TfPretenz::N1Click() { entry_->save(); }

void TfPretenz::N2Click() { entry_->cancel(); }

// An unfinished claim is neither saved nor cancelled by closing.
void TfPretenz::N3Click() { closeScreen(this); }

// Reorders the claims in the grid; the sort column held by entry_ is not changed by it.
void TfPretenz::DBGrid1TitleClick(const QString& field) { titleClickSort(*fmDM->AdoPretenz, field); }
