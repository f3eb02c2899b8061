/*
 * Builds the goods editor, a panel of five fields over a grid of goods, and passes the menu
 * commands on. Fields and grid share the data source dsTovar, so the row picked in the grid is the
 * one the fields show. New, save and cancel run through entry_, while delete reaches the same
 * dataset through a separate helper. The data module has to exist before the constructor runs, as
 * the fields bind to it at once.
 */
#include "RedDobTov.h"

#include "DBEdit.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "DM.h"
#include "EntryRows.h"
#include "MenuCommand.h"
#include "ScreenControls.h"
#include "Panel.h"
#include "ScreenCommands.h"
#include "WindowPlacement.h"

#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {
// The entry rows of the goods item (0 to 4).
constexpr EntryRows rows{.labelLeft = 24, .controlLeft = 168, .controlWidth = 161, .firstTop = 16, .step = 40};
}

// entry_ can be made ahead of the controls because alwaysVisible() takes just the dataset. Its
// copy step names the controls and so waits until the end of the body.
TfRedDobTov::TfRedDobTov()
    : LongLivedScreen("fRedDobTov", QStringLiteral("Редактирование товаров")),
      entry_(InlineEntryPanel::alwaysVisible(*fmDM->AdoTovat))
{
    MainMenu1 = named<QMenuBar>("MainMenu1", this);
    addMenuCommand(MainMenu1, "N1", Glyph::Add, QStringLiteral("Новый"), [this] { N1Click(); });
    addMenuCommand(MainMenu1, "N2", Glyph::Save, QStringLiteral("Сохранить"), [this] { N2Click(); });
    addMenuCommand(MainMenu1, "N3", Glyph::Remove, QStringLiteral("Удалить"), [this] { N3Click(); });
    addMenuCommand(MainMenu1, "N4", Glyph::Cancel, QStringLiteral("Отменить"), [this] { N4Click(); });
    addMenuCommand(MainMenu1, "N6", Glyph::Exit, QStringLiteral("Закрыть"), [this] { N6Click(); });

    Panel1 = named<Panel>("Panel1", Panel::Colour::GradientInactiveCaption, this);
    // With the first row at 16 and a step of 40, row 4 starts at 16 + 4 * 40 = 176, so 217 pixels
    // hold the five rows; a sixth, at 216, would need a taller panel.
    Panel1->setFixedHeight(217);
    DBEdit1 = named<DBEdit>("DBEdit1", fmDM->dsTovar, QStringLiteral("Naimenovanie_tovara"), Panel1);
    Label1 = rows.add("Label1", QStringLiteral("Наименование товара"), DBEdit1, 0, Panel1);
    DBEdit2 = named<DBEdit>("DBEdit2", fmDM->dsTovar, QStringLiteral("Kolichestvo"), Panel1);
    Label2 = rows.add("Label2", QStringLiteral("Количество"), DBEdit2, 1, Panel1);
    DBEdit3 = named<DBEdit>("DBEdit3", fmDM->dsTovar, QStringLiteral("Cena_realiz"), Panel1);
    Label3 = rows.add("Label3", QStringLiteral("Цена реализации"), DBEdit3, 2, Panel1);
    DBLookupComboBox1 = named<DBLookupComboBox>("DBLookupComboBox1", Panel1);
    // The choices come from dsVidTov by name, but the key chosen belongs in ID_Vid_tovara of the
    // goods row. The category below is wired the same way.
    DBLookupComboBox1->setList(fmDM->dsVidTov, QStringLiteral("ID_Vid_tovara"),
                               QStringLiteral("Наименование вида товара"));
    DBLookupComboBox1->bindKeyColumn(fmDM->dsTovar, QStringLiteral("ID_Vid_tovara"));
    Label4 = rows.add("Label4", QStringLiteral("Вид товара"), DBLookupComboBox1, 3, Panel1);
    DBLookupComboBox2 = named<DBLookupComboBox>("DBLookupComboBox2", Panel1);
    DBLookupComboBox2->setList(fmDM->dsKatTov, QStringLiteral("ID_Kategori"),
                               QStringLiteral("Наименование категории товара"));
    DBLookupComboBox2->bindKeyColumn(fmDM->dsTovar, QStringLiteral("ID_Kategori"));
    Label5 = rows.add("Label5", QStringLiteral("Категория товара"), DBLookupComboBox2, 4, Panel1);

    Panel2 = named<Panel>("Panel2", this);
    DBGrid1 = named<DBGrid>("DBGrid1", Panel2);
    // Vid and Kategor show the kind and the category as readable columns, while the keys behind
    // them stay hidden.
    DBGrid1->setColumns({
        GridColumn("Naimenovanie_tovara").titled(QStringLiteral("Наименование товара ")).boldTitle().centredTitle(),
        GridColumn("ID_Tovar").hidden(),
        GridColumn("Kolichestvo").titled(QStringLiteral("Количество")).boldTitle().centredTitle(),
        GridColumn("Cena_realiz").titled(QStringLiteral("Цена реализации")).boldTitle().centredTitle(),
        GridColumn("ID_Kategori").hidden(),
        GridColumn("ID_Vid_tovara").hidden(),
        GridColumn("Vid").titled(QStringLiteral("Вид товара")).boldTitle().centredTitle(),
        GridColumn("Kategor").titled(QStringLiteral("Категория товара")).boldTitle().centredTitle(),
    });
    DBGrid1->setDataSource(fmDM->dsTovar);
    auto* gridLayout = new QVBoxLayout(Panel2);
    gridLayout->setContentsMargins(1, 1, 1, 1);
    gridLayout->addWidget(DBGrid1);

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->setMenuBar(MainMenu1);
    // Panel1 has a fixed height, so the grid's panel takes up any change in the height of the
    // window.
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);

    chainTabOrder({DBEdit1, DBEdit2, DBEdit3, DBLookupComboBox1, DBLookupComboBox2, DBGrid1});
    DBEdit1->setFocus();

    // Not centred: the editor opens at its design place on the screen.
    setOuterSize(this, {889, 418});
    move(227, 255);

    // The quantity is converted as an integer, the price as currency, and the two lists by their
    // key and not by the name shown.
    entry_.setCopyStep(CopyStep{
        CopyEntry(DBEdit1, Conversion::Text),
        CopyEntry(DBEdit2, Conversion::Integer),
        CopyEntry(DBEdit3, Conversion::Currency),
        CopyEntry(DBLookupComboBox1, Conversion::KeyValue),
        CopyEntry(DBLookupComboBox2, Conversion::KeyValue),
    });
}

void TfRedDobTov::N1Click() { entry_.newRecord(); }

void TfRedDobTov::N2Click() { entry_.save(); }

// Deletion does not pass through entry_; the helper is given the dataset itself.
void TfRedDobTov::N3Click() { confirmAndDelete(*fmDM->AdoTovat); }

void TfRedDobTov::N4Click() { entry_.cancel(); }

void TfRedDobTov::N6Click() { closeScreen(this); }
