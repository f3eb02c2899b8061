/*
 * Builds the screen on which a goods transfer is entered, browsed and printed. The constructor
 * makes the upper panel with its entry controls and grid, then the lower grid, lays them out, and
 * creates entry_ over the finished controls. The handlers leave new, save and cancel to entry_,
 * and the report, the sort and closing to shared helpers. Entry controls, grids and entry_ all
 * meet in the transfers dataset of fmDM, which the constructor uses at once.
 */
#include "Peremesh.h"

#include "Action.h"
#include "BitBtn.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "DM.h"
#include "DateTimePicker.h"
#include "MenuCommand.h"
#include "Panel.h"
#include "RunReport.h"
#include "ScreenCommands.h"
#include "ScreenControls.h"
#include "WindowPlacement.h"

#include <QDate>
#include <QLabel>
#include <QMenuBar>

namespace {
QLabel* label(const char* name, const QString& caption, const QRect& geometry, QWidget* panel)
{
    auto* label = named<QLabel>(name, caption, panel);
    label->setGeometry(geometry);
    return label;
}
}

TfPeremesh::TfPeremesh() : LongLivedScreen("fPeremesh", QStringLiteral("Перемещение товара в отделы магазина"))
{
    MainMenu1 = named<QMenuBar>("MainMenu1", this);
    addMenuCommand(MainMenu1, "N2", Glyph::Save, QStringLiteral("Сохранить"), [this] { N2Click(); });
    addMenuCommand(MainMenu1, "N4", Glyph::Cancel, QStringLiteral("Отменить"), [this] { N4Click(); });
    addMenuCommand(MainMenu1, "N5", Glyph::Exit, QStringLiteral("Выйти"), [this] { N5Click(); });

    Panel1 = named<Panel>("Panel1", Panel::Colour::GradientInactiveCaption, this);
    Panel1->setFixedHeight(321);
    // The button spans x 8 to 225 and y 8 to 41, over Label1, Label2 and part of the date picker.
    // They can share the place because save hides those three and shows the button.
    BitBtn1 = placed<BitBtn>("BitBtn1", {8, 8, 217, 33},
                             Glyph::Add, QStringLiteral("Новая накладная на перемещение"), Panel1);
    BitBtn2 = placed<BitBtn>("BitBtn2", {629, 8, 129, 41}, Glyph::Print, QStringLiteral("Печать"), Panel1);

    Label1 = label("Label1", QStringLiteral("Накладная на перемещение"), {16, 12, 148, 16}, Panel1);
    Label2 = label("Label2", QStringLiteral("от"), {168, 12, 16, 16}, Panel1);
    DateTimePicker1 = placed<DateTimePicker>("DateTimePicker1", {188, 8, 97, 21}, DateTimePicker::Kind::Date, Panel1);
    Label3 = label("Label3", QStringLiteral("Отдел"), {16, 44, 40, 16}, Panel1);
    DBLookupComboBox1 = named<DBLookupComboBox>("DBLookupComboBox1", Panel1);
    // Two sources meet here: dsOtdel supplies the choices and their names, dsPeremesh the row
    // whose Nom_Otdel holds the key chosen.
    DBLookupComboBox1->setList(fmDM->dsOtdel, QStringLiteral("Nom_Otdel"), QStringLiteral("Naimenovanie_otdela"));
    DBLookupComboBox1->bindKeyColumn(fmDM->dsPeremesh, QStringLiteral("Nom_Otdel"));
    DBLookupComboBox1->setGeometry(64, 40, 221, 21);

    DBGrid2 = named<DBGrid>("DBGrid2", Panel1);
    DBGrid2->setColumns({
        GridColumn("ID_Nakl").titled(QStringLiteral("Номер накладной на перемещение")).boldTitle().centredTitle(),
        GridColumn("Data_perem").titled(QStringLiteral("Дата перемещения")).boldTitle().centredTitle(),
        GridColumn("Nom_Otdel").hidden(),
        GridColumn("ID_Tovar").hidden(),
        GridColumn("Kolichestvo_perem_tov").hidden(),
        GridColumn("Otdel").titled(QStringLiteral("Отдел")).boldTitle().centredTitle(),
        GridColumn("Tovar").hidden(),
    });
    DBGrid2->setDataSource(fmDM->dsPeremesh);
    DBGrid2->setGeometry(8, 80, 750, 97);
    // The line lies at y 188, between the grid, which ends at 80 + 97 = 177, and the goods heading
    // at 200.
    Bevel1 = separator("Bevel1", Panel1, {2, 188, 764, 2});
    Label4 = label("Label4", QStringLiteral("Товар"), {16, 200, 80, 20}, Panel1);
    // Starting from the label's own font keeps its family; just the size and the weight change.
    QFont heading = Label4->font();
    heading.setPixelSize(17);
    heading.setBold(true);
    Label4->setFont(heading);

    Label5 = label("Label5", QStringLiteral("Наименование товара"), {16, 276, 116, 16}, Panel1);
    DBLookupComboBox2 = named<DBLookupComboBox>("DBLookupComboBox2", Panel1);
    DBLookupComboBox2->setList(fmDM->dsTovar, QStringLiteral("ID_Tovar"), QStringLiteral("Naimenovanie_tovara"));
    DBLookupComboBox2->bindKeyColumn(fmDM->dsPeremesh, QStringLiteral("ID_Tovar"));
    DBLookupComboBox2->setNarrowsAsTyped();
    DBLookupComboBox2->setGeometry(136, 272, 229, 21);
    Label6 = label("Label6", QStringLiteral("Количество"), {384, 276, 68, 16}, Panel1);
    DBEdit2 = placed<DBEdit>("DBEdit2", {456, 272, 108, 21},
                             fmDM->dsPeremesh, QStringLiteral("Kolichestvo_perem_tov"), Panel1);

    // The design gives the lower panel 160 pixels; within the window's outer size it takes what the upper one leaves.
    lowerPanel = new Panel(this);
    DBGrid1 = named<DBGrid>("DBGrid1", lowerPanel);
    DBGrid1->setColumns({
        GridColumn("Tovar").titled(QStringLiteral("Наименование товара")).wide(229).boldTitle().centredTitle(),
        GridColumn("Kolichestvo_perem_tov").titled(QStringLiteral("Количество")).wide(108).boldTitle().centredTitle(),
        GridColumn("ID_Nakl").hidden(),
        GridColumn("Data_perem").hidden(),
        GridColumn("Otdel").hidden(),
        GridColumn("Nom_Otdel").hidden(),
        GridColumn("ID_Tovar").hidden(),
    });
    DBGrid1->setDataSource(fmDM->dsPeremesh);
    fillPanel(lowerPanel, DBGrid1);

    // Panel1 is fixed at 321 pixels, so of the outer height of 512 the lower panel gets at most
    // 191, less the window frame and the menu bar.
    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(Panel1);
    layout->addWidget(lowerPanel);

    // Qt passes over hidden controls when tabbing, so one chain serves the panel both during an
    // entry and between entries.
    chainTabOrder({DateTimePicker1, DBLookupComboBox1, DBLookupComboBox2, DBEdit2, BitBtn1, DBGrid2, BitBtn2, DBGrid1});
    BitBtn1->setFocus();

    setOuterSize(this, {776, 512});
    centreOnScreen(this);

    // The controls are handed over as plain pointers, so this has to follow their creation. The
    // handlers dereference entry_ without a check; the menu commands are wired up earlier, but
    // they run on a click, when entry_ is already filled.
    entry_.emplace(*fmDM->AdoPeremesh, QStringLiteral("ID_Nakl"), BitBtn1,
                   std::vector<QWidget*>{Label1, Label2, Label3, Label5, Label6, DateTimePicker1, DBEdit2,
                                         DBLookupComboBox1, DBLookupComboBox2});
    // Save hides the entry controls and the line, shows the new-record button and leaves the heading.
    entry_->setSaveVisibility({{Label1, false}, {Label2, false}, {Label3, false}, {Label4, true}, {Label5, false},
                               {Label6, false}, {DateTimePicker1, false}, {DBEdit2, false},
                               {DBLookupComboBox1, false}, {DBLookupComboBox2, false}, {BitBtn1, true},
                               {Bevel1, false}});
    // The picker is built without a data source, so its entry names the column Data_perem. The
    // other three controls were given their columns of dsPeremesh when they were made.
    entry_->setCopyStep(CopyStep{
        CopyEntry(DateTimePicker1, Conversion::Date, QStringLiteral("Data_perem")),
        CopyEntry(DBLookupComboBox1, Conversion::KeyValue),
        CopyEntry(DBLookupComboBox2, Conversion::KeyValue),
        CopyEntry(DBEdit2, Conversion::ColumnText),
    });

    connect(BitBtn1, &BitBtn::clicked, this, &TfPeremesh::BitBtn1Click);
    connect(BitBtn2, &BitBtn::clicked, this, &TfPeremesh::BitBtn2Click);
    connect(DBGrid2, &DBGrid::titleClicked, this, &TfPeremesh::DBGrid2TitleClick);
}

void TfPeremesh::FormShow() { openOnShow(*fmDM->AdoPeremesh); }

void TfPeremesh::BitBtn1Click()
{
    // Bevel1 is not among the controls given to entry_, yet save hides it, so it has to be shown
    // again here. It is left alone when newRecord() returns false.
    if (entry_->newRecord())
        Bevel1->show();
}

void TfPeremesh::BitBtn2Click()
{
    runAction([] { runReport(QStringLiteral("frNaklPerem")); });
}

void TfPeremesh::N2Click() { entry_->save(); }

void TfPeremesh::N4Click() { entry_->cancel(); }

void TfPeremesh::N5Click() { closeScreen(this); }

// The sort acts on the dataset, so a click on a title of the upper grid reorders the lower one
// too.
void TfPeremesh::DBGrid2TitleClick(const QString& field) { titleClickSort(*fmDM->AdoPeremesh, field); }
