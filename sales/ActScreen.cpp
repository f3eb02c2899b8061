/*
 * Builds and drives an entry window for acts and their lines, with layout, texts and report menu
 * taken from the ActScreenDesign that a derived class passes in. The constructor makes the menu,
 * the act panel and the grids, then arrangePanels adds the line area and the layouts; tab order,
 * copy steps and signals follow, since they need the finished controls. At run time act_ handles
 * entry into AdoLikvid and lines_ entry into AdoSostLikvid, both reached through the shared data
 * module fmDM.
 */
#include "ActScreen.h"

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
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {
// Pixel positions shared by the act panel and the line area. The left column ends at 176 + 185 =
// 361, which leaves 23 pixels before the right one.
constexpr int leftColumn = 176;
constexpr int rightColumn = 384;
constexpr int columnWidth = 185;

// A caption over its control on the act panel.
QLabel* captionAbove(const char* name, const QString& caption, QWidget* control, QWidget* panel)
{
    auto* label = named<QLabel>(name, caption, panel);
    // The position is read from the control, so the control must have its geometry first. A
    // control at y 32 gets a caption from 14 to 30, two pixels above it.
    label->setGeometry(control->x(), control->y() - 18, columnWidth, 16);
    return label;
}

// The line area's rows: the caption on the left, its control beside it.
constexpr int lineRowTop(int row) { return 36 + 28 * row; }

// The caption runs from x 16 to 168, eight pixels short of the controls, and sits 3 pixels lower
// than its row so that its 16 pixels look centred beside a 21-pixel control. Row 2, for instance,
// starts at 36 + 56 = 92 and its caption at 95.
QLabel* lineCaption(const char* name, const QString& caption, int row, QWidget* area)
{
    auto* label = named<QLabel>(name, caption, area);
    label->setGeometry(16, lineRowTop(row) + 3, leftColumn - 24, 16);
    return label;
}

DBLookupComboBox* lineCombo(const char* name, int row, QWidget* area)
{
    auto* combo = named<DBLookupComboBox>(name, area);
    combo->setGeometry(leftColumn, lineRowTop(row), columnWidth, 21);
    return combo;
}
}

// lines_ needs only its dataset and is made before any control exists; act_ takes the controls as
// arguments, so it is an optional filled further down.
ActScreen::ActScreen(const ActScreenDesign& design)
    : LongLivedScreen(design.name, QStringLiteral("Ликвидация брака")),
      lines_(InlineEntryPanel::alwaysVisible(*fmDM->AdoSostLikvid))
{
    makeMenu(design);
    makeActPanel(design);
    makeGrids(design);
    // Must come after the three steps above, whose widgets it lays out, and before the tab order,
    // because the line area's controls are made inside it.
    arrangePanels(design);
    DBGrid1->setDataSource(fmDM->dsLikvid);
    DBGrid2->setDataSource(fmDM->dsSostLikvid);

    // Each chain begins with the widget that ended the previous one, so the pieces join into one
    // order. The claim and client combo boxes are null in the simpler design and must stay out of
    // its chain.
    chainTabOrder({BitBtn1, DateTimePicker1, DBEdit1, DBEdit2, DBLookupComboBox1, DBGrid1, DBLookupComboBox2, DBEdit3});
    if (design.claimAndClient)
        chainTabOrder({DBEdit3, DBLookupComboBox3, DBLookupComboBox4, Button2});
    else
        chainTabOrder({DBEdit3, Button2});
    chainTabOrder({Button2, Button1, DBGrid2});
    BitBtn1->setFocus();
    setOuterSize(this, design.outerSize);
    centreOnScreen(this);

    // The button that starts an entry is passed apart from the controls that are shown only during
    // one. Panel1 itself is not listed, so it keeps its place in the window.
    act_.emplace(*fmDM->AdoLikvid, design.sortColumn, BitBtn1,
                 std::vector<QWidget*>{Label1, DateTimePicker1, Label2, Label3, Label4, DBEdit1, DBEdit2,
                                       DBLookupComboBox1});
    // The date picker is bound to no column, so its entry names one; the other three controls were
    // bound to theirs in makeActPanel.
    act_->setCopyStep(CopyStep{
        CopyEntry(DateTimePicker1, Conversion::Date, QStringLiteral("Data_oforml_akta")),
        CopyEntry(DBEdit1, Conversion::Text),
        CopyEntry(DBEdit2, Conversion::Currency),
        CopyEntry(DBLookupComboBox1, Conversion::KeyValue),
    });
    const CopyEntry goods(DBLookupComboBox2, Conversion::KeyValue);
    const CopyEntry quantity(DBEdit3, Conversion::ColumnText);
    // Only the chosen branch is evaluated, so no entry is made from the null DBLookupComboBox3 and
    // DBLookupComboBox4 when the design leaves them out.
    lines_.setCopyStep(design.claimAndClient
                           ? CopyStep{goods, quantity,
                                      CopyEntry(DBLookupComboBox3, Conversion::KeyValue),
                                      CopyEntry(DBLookupComboBox4, Conversion::KeyValue)}
                           : CopyStep{goods, quantity});

    connect(BitBtn1, &BitBtn::clicked, this, &ActScreen::BitBtn1Click);
    connect(Button2, &QPushButton::clicked, this, &ActScreen::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &ActScreen::Button1Click);
    connect(DBGrid1, &DBGrid::titleClicked, this, &ActScreen::DBGrid1TitleClick);
}

// The act panel on top; under it either the act grid's panel and the line panel, or one panel holding the act grid,
// the line area and the line grid.
void ActScreen::arrangePanels(const ActScreenDesign& design)
{
    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(Panel1);
    auto* middle = edgeToEdge<QVBoxLayout>(Panel2);
    middle->setContentsMargins(1, 1, 1, 1);
    // With a line panel, the act grid takes the spare height when the window grows. Otherwise both
    // grids have fixed heights and the line area between them takes it.
    if (design.linePanel) {
        middle->addWidget(DBGrid1);
        layout->addWidget(Panel2, 1);
        Panel3 = named<Panel>("Panel3", Panel::Colour::GradientInactiveCaption, this);
        // Of these 250 pixels the margins take 2 and the line grid 89, leaving at most 159 for the
        // line area, whose lowest row ends at 120 + 21 = 141.
        Panel3->setFixedHeight(250);
        auto* lower = edgeToEdge<QVBoxLayout>(Panel3);
        lower->setContentsMargins(1, 1, 1, 1);
        // The line area has no layout and so no size hint of its own; the stretch factor is what
        // gives it height.
        lower->addWidget(makeLineArea(design, Panel3), 1);
        lower->addWidget(DBGrid2);
        layout->addWidget(Panel3);
    } else {
        Panel2->setBackground(Panel::Colour::GradientInactiveCaption);
        DBGrid1->setFixedHeight(160);
        middle->addWidget(DBGrid1);
        middle->addWidget(makeLineArea(design, Panel2), 1);
        middle->addWidget(DBGrid2);
        layout->addWidget(Panel2, 1);
    }
}

// Runs before act_ is filled; the commands reach it only when triggered, after construction.
void ActScreen::makeMenu(const ActScreenDesign& design)
{
    MainMenu1 = named<QMenuBar>("MainMenu1", this);
    addMenuCommand(MainMenu1, "N1", Glyph::Save, QStringLiteral("Сохранить"), [this] { N1Click(); });
    addMenuCommand(MainMenu1, "N2", Glyph::Cancel, QStringLiteral("Отменить"), [this] { N2Click(); });
    if (design.claimAndClient)
        addMenuCommand(MainMenu1, "N4", Glyph::None, QStringLiteral("Претензии"), [this] { N4Click(); });
    addMenuCommand(MainMenu1, "N5", Glyph::None, QStringLiteral("Формы ликвидации"), [this] { N5Click(); });
    QMenu* reports = addMenuSubmenu(MainMenu1, design.reportsItem, QStringLiteral("Отчеты"));
    // The template name is copied into the lambda because the design is a temporary of the derived
    // constructor and is gone by the time the item is clicked.
    for (const ActDocument& document : design.documents)
        addMenuCommand(reports, document.item, document.caption,
                       [this, name = document.templateName] { printDocument(name); });
    addMenuCommand(MainMenu1, "N3", Glyph::Exit, QStringLiteral("Выйти"), [this] { N3Click(); });
}

void ActScreen::makeActPanel(const ActScreenDesign& design)
{
    Panel1 = named<Panel>("Panel1", Panel::Colour::GradientInactiveCaption, this);
    Panel1->setFixedHeight(129);
    BitBtn1 = placed<BitBtn>("BitBtn1", {16, 44, 145, 41}, Glyph::Add, design.newCaption, Panel1);

    DateTimePicker1 = placed<DateTimePicker>("DateTimePicker1", {leftColumn, 32, 121, 21},
                                             DateTimePicker::Kind::Date, Panel1);
    Label1 = captionAbove("Label1", design.actHeading, DateTimePicker1, Panel1);
    DBEdit1 = placed<DBEdit>("DBEdit1", {leftColumn, 84, columnWidth, 21},
                             fmDM->dsLikvid, QStringLiteral("FIO_otvetstv"), Panel1);
    Label2 = captionAbove("Label2", QStringLiteral("ФИО ответственного"), DBEdit1, Panel1);
    DBEdit2 = placed<DBEdit>("DBEdit2", {rightColumn, 32, 121, 21},
                             fmDM->dsLikvid, QStringLiteral("Summa_ocenki"), Panel1);
    Label3 = captionAbove("Label3", QStringLiteral("Сумма оценки"), DBEdit2, Panel1);
    DBLookupComboBox1 = named<DBLookupComboBox>("DBLookupComboBox1", Panel1);
    // The list offers the forms by name from dsFormLikvid, while the binding below ties the chosen
    // key to the current act.
    DBLookupComboBox1->setList(fmDM->dsFormLikvid, QStringLiteral("ID_Forma_likvid"),
                               QStringLiteral("Naimen_formi_likvid"));
    DBLookupComboBox1->bindKeyColumn(fmDM->dsLikvid, QStringLiteral("ID_Forma_likvid"));
    // Has to precede captionAbove, which reads this position.
    DBLookupComboBox1->setGeometry(rightColumn, 84, columnWidth, 21);
    Label4 = captionAbove("Label4", QStringLiteral("Форма ликвидации"), DBLookupComboBox1, Panel1);
}

// Places its controls by fixed coordinates and returns the area for the caller to put into a
// layout.
QWidget* ActScreen::makeLineArea(const ActScreenDesign& design, QWidget* parent)
{
    auto* area = new QWidget(parent);
    Label5 = named<QLabel>("Label5", QStringLiteral("Состав ликвидации брака"), area);
    // font() gives a copy, so the change counts only once it is set back, and the label is resized
    // after that to fit the larger text. At 96 dots per inch 13 points are 13 * 96 / 72, about 17
    // pixels.
    QFont heading = Label5->font();
    heading.setPixelSize(17); // 13 pt
    Label5->setFont(heading);
    Label5->move(16, 8);
    Label5->adjustSize();

    Label6 = lineCaption("Label6", QStringLiteral("Наименование товара"), 0, area);
    DBLookupComboBox2 = lineCombo("DBLookupComboBox2", 0, area);
    DBLookupComboBox2->setList(fmDM->dsTovar, QStringLiteral("ID_Tovar"), QStringLiteral("Naimenovanie_tovara"));
    DBLookupComboBox2->bindKeyColumn(fmDM->dsSostLikvid, QStringLiteral("ID_Tovar"));
    DBLookupComboBox2->setNarrowsAsTyped();
    Label7 = lineCaption("Label7", QStringLiteral("Количество ликвидации"), 1, area);
    DBEdit3 = placed<DBEdit>("DBEdit3", {leftColumn, lineRowTop(1), 121, 21},
                             fmDM->dsSostLikvid, QStringLiteral("Kol_likvid"), area);
    if (design.claimAndClient) {
        Label8 = lineCaption("Label8", QStringLiteral("Номер претензии"), 2, area);
        DBLookupComboBox3 = lineCombo("DBLookupComboBox3", 2, area);
        // The claim number serves as both key and shown text.
        DBLookupComboBox3->setList(fmDM->dsPretenz, QStringLiteral("Nom_Pritenziya"), QStringLiteral("Nom_Pritenziya"));
        DBLookupComboBox3->bindKeyColumn(fmDM->dsSostLikvid, QStringLiteral("Nom_Pritenziya"));
        Label9 = lineCaption("Label9", QStringLiteral("Покупатель"), 3, area);
        DBLookupComboBox4 = lineCombo("DBLookupComboBox4", 3, area);
        // No list is set here: the combo box works through the line dataset's lookup column.
        DBLookupComboBox4->bindLookupColumn(fmDM->dsSostLikvid, QStringLiteral("Pokupatel"));
        DBLookupComboBox4->setNarrowsAsTyped();
    }

    // Siblings stack in creation order, so the frame is made first to lie beneath the two buttons.
    // It leaves them 16 pixels at each side: 16 + 129 + 16 = 161.
    Bevel1 = named<QFrame>("Bevel1", area);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(rightColumn + 16, 40, 161, 89);
    Button2 = placed<QPushButton>("Button2", {rightColumn + 32, 52, 129, 25}, QStringLiteral("Добавить товар"), area);
    Button1 = placed<QPushButton>("Button1", {rightColumn + 32, 92, 129, 25}, QStringLiteral("Сохранить"), area);
    return area;
}

void ActScreen::makeGrids(const ActScreenDesign& design)
{
    Panel2 = named<Panel>("Panel2", this);
    DBGrid1 = named<DBGrid>("DBGrid1", Panel2);
    // Kept in a variable so that a width can still be added before setColumns receives it.
    GridColumn date = GridColumn("Data_oforml_akta").titled(QStringLiteral("Дата оформления акта")).boldTitle()
                          .centredTitle();
    if (design.actDateWidth > 0)
        date.wide(design.actDateWidth);
    DBGrid1->setColumns({
        GridColumn("Nom_Akt_spisaniya").titled(QStringLiteral("Номер акта списания")).hidden(),
        date,
        GridColumn("FIO_otvetstv").titled(QStringLiteral("ФИО ответственного")).boldTitle().centredTitle(),
        GridColumn("Summa_ocenki").titled(QStringLiteral("Сумма оценки")).boldTitle().centredTitle(),
        GridColumn("ID_Forma_likvid").hidden(),
        GridColumn("Form").hidden(),
    });

    // The window is only a first parent; the layout in arrangePanels moves the grid into Panel3 or
    // Panel2.
    DBGrid2 = named<DBGrid>("DBGrid2", this);
    DBGrid2->setFixedHeight(design.linePanel ? 89 : 123);
    DBGrid2->setColumns({
        GridColumn("Nom_Akt_spisaniya").hidden(),
        GridColumn("ID_Tovar").hidden(),
        GridColumn("Nom_Akt_likvid").hidden(),
        GridColumn("Tovar").titled(QStringLiteral("Наименование товара")).boldTitle().centredTitle(),
        GridColumn("Kol_likvid").titled(QStringLiteral("Количество ликвидации")).boldTitle().centredTitle(),
        GridColumn("Pokupatel").titled(QStringLiteral("Покупатель")).hidden(),
        GridColumn("Nom_Pritenziya").titled(QStringLiteral("Номер претензии")).hidden(),
        GridColumn("Kod_Pokupatel").hidden(),
    });
}

// The pointers are read at each click, so they can be set after the menu is built.
void ActScreen::setScreens(const Screens& screens) { screens_ = screens; }

void ActScreen::FormShow() { openOnShow(*fmDM->AdoLikvid); }

// act_ is dereferenced unchecked here and in the two methods below; the constructor has filled it.
void ActScreen::BitBtn1Click() { act_->newRecord(); }

// Saves the act only. A line is saved by Button1 through lines_.
void ActScreen::N1Click() { act_->save(); }

void ActScreen::N2Click() { act_->cancel(); }

// Calls neither save nor cancel, so an act being entered is still pending when the window is shown
// again.
void ActScreen::N3Click() { closeScreen(this); }

void ActScreen::N4Click() { showScreen(screens_.fPretenz); }

void ActScreen::N5Click() { showScreen(screens_.fFormLikvid); }

void ActScreen::Button2Click() { lines_.newRecord(); }

void ActScreen::Button1Click() { lines_.save(); }

// Where the design gives no sort column, the order chosen here is also the one a new act is
// inserted in.
void ActScreen::DBGrid1TitleClick(const QString& field) { titleClickSort(*fmDM->AdoLikvid, field); }

void ActScreen::printDocument(const QString& templateName)
{
    // Only the template's name is handed on; no act number goes with it.
    runAction([&] { runReport(templateName); });
}
