/*
 * Builds the goods screen, with a grid of goods above a smaller grid that shows either categories
 * or kinds, and passes its clicks on to the data module, the search, the report and other screens.
 * The constructor only creates, lays out and connects the widgets. bindData then attaches the
 * datasets of fmDM, which must exist by that time, and setScreens supplies the screens that the
 * menu commands and the edit button open. Searching and sorting act on the dataset AdoTovat.
 */
#include "Main.h"

#include "Action.h"
#include "BitBtn.h"
#include "DBGrid.h"
#include "DBNavigator.h"
#include "DM.h"
#include "MenuCommand.h"
#include "ScreenControls.h"
#include "Panel.h"
#include "RunReport.h"
#include "ScreenCommands.h"
#include "Ui.h"
#include "WindowPlacement.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfmMain::TfmMain() : LongLivedScreen("fmMain", QStringLiteral("Товар"))
{
    MainMenu1 = named<QMenuBar>("MainMenu1", this);
    addMenuCommand(MainMenu1, "N1", Glyph::None, QStringLiteral("Категории товаров"), [this] { N1Click(); });
    addMenuCommand(MainMenu1, "N2", Glyph::None, QStringLiteral("Виды товаров"), [this] { N2Click(); });

    Panel1 = named<Panel>("Panel1", Panel::Colour::GradientInactiveCaption, this);
    Panel1->setFixedHeight(89);
    // The rectangles in this panel are left, top, width and height in pixels: Edit1 ends at 16 +
    // 145 = 161 and BitBtn2 starts at 176. The positions are fixed, so a longer caption does not
    // push its neighbours aside.
    Edit1 = placed<QLineEdit>("Edit1", {16, 34, 145, 21}, Panel1);
    BitBtn2 = placed<BitBtn>("BitBtn2", {176, 32, 105, 25}, Glyph::Search, QStringLiteral("Поиск товара"), Panel1);
    separator(nullptr, Panel1, {296, 8, 2, 73});
    Label2 = placed<QLabel>("Label2", {312, 12, 184, 16}, QStringLiteral("Дополнительная информация:"), Panel1);
    RadioButton1 = placed<QRadioButton>("RadioButton1", {312, 34, 184, 20}, QStringLiteral("Категория товара"), Panel1);
    // The starting choice, which bindData reads to pick the first source of DBGrid2. Radio buttons
    // with the same parent exclude each other in Qt, so no group is needed.
    RadioButton1->setChecked(true);
    RadioButton2 = placed<QRadioButton>("RadioButton2", {312, 58, 184, 20}, QStringLiteral("Вид товара"), Panel1);
    separator(nullptr, Panel1, {504, 8, 2, 73});
    BitBtn1 = placed<BitBtn>("BitBtn1", {520, 32, 105, 25}, Glyph::Edit, QStringLiteral("Редактировать"), Panel1);

    Panel2 = named<Panel>("Panel2", Panel::Colour::GradientInactiveCaption, this);
    DBGrid1 = named<DBGrid>("DBGrid1", Panel2);
    DBGrid1->setFixedHeight(216);
    DBGrid1->setColumns({
        GridColumn("ID_Tovar").hidden(),
        GridColumn("Naimenovanie_tovara").titled(QStringLiteral("Наименование товара")).wide(186).boldTitle().centredTitle(),
        GridColumn("Kolichestvo").titled(QStringLiteral("Количество")).wide(93).boldTitle().centredTitle(),
        GridColumn("Cena_realiz").titled(QStringLiteral("Цена реализации")).wide(112).boldTitle().centredTitle(),
        GridColumn("ID_Kategori").hidden(),
        GridColumn("ID_Vid_tovara").hidden(),
    });
    DBNavigator1 = named<DBNavigator>("DBNavigator1", Panel2);
    DBNavigator1->setVisibleButtons({DBNavigator::Button::First, DBNavigator::Button::Prior,
                                     DBNavigator::Button::Next, DBNavigator::Button::Last});
    DBNavigator1->setFixedSize(224, 25);
    // Without focus the navigator leaves the keyboard where it was when clicked, and it has no
    // place in the tab chain below.
    DBNavigator1->setFocusPolicy(Qt::NoFocus);

    Panel4 = named<Panel>("Panel4", Panel::Colour::GradientInactiveCaption, Panel2);
    Panel4->setFixedHeight(81);
    DBGrid2 = named<DBGrid>("DBGrid2", Panel4);
    // Unlike DBGrid1 this grid gets no column list: dsKategor and dsVid take turns in it.
    DBGrid2->setReadOnly(true);
    auto* detailLayout = new QVBoxLayout(Panel4);
    detailLayout->setContentsMargins(1, 1, 1, 1);
    detailLayout->addWidget(DBGrid2);

    Panel3 = named<Panel>("Panel3", Panel::Colour::GradientInactiveCaption, Panel2);
    Panel3->setFixedHeight(41);
    BitBtn4 = named<BitBtn>("BitBtn4", Glyph::Print, QStringLiteral("Инвентаризационная ведомость"), Panel3);
    BitBtn4->setFixedSize(209, 25);
    BitBtn3 = named<BitBtn>("BitBtn3", Glyph::Exit, QStringLiteral("Выйти"), Panel3);
    BitBtn3->setFixedSize(81, 25);
    auto* buttons = new QHBoxLayout(Panel3);
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addWidget(BitBtn4);
    buttons->addStretch();
    buttons->addWidget(BitBtn3);

    auto* lower = new QVBoxLayout(Panel2);
    lower->setContentsMargins(1, 1, 1, 1);
    lower->setSpacing(0);
    lower->addWidget(DBGrid1);
    lower->addSpacing(4);
    lower->addWidget(DBNavigator1, 0, Qt::AlignLeft);
    // Takes up the spare height. The other parts are fixed: 216 + 4 + 25 + 81 + 41 and the two
    // margins of 1 make 369 pixels, and what Panel2 has beyond that opens here, keeping Panel4 and
    // Panel3 at the bottom.
    lower->addStretch();
    lower->addWidget(Panel4);
    lower->addWidget(Panel3);

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    // As the layout's menu bar it gets its own strip above the panels; as a mere child widget it
    // would lie over Panel1.
    layout->setMenuBar(MainMenu1);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);

    chainTabOrder({RadioButton1, RadioButton2, Edit1, BitBtn1, BitBtn2, DBGrid1, BitBtn3, BitBtn4, DBGrid2});
    RadioButton1->setFocus();

    setOuterSize(this, {727, 541});
    centreOnScreen(this);

    // Connected once the design values are set, so that setting them runs no handler.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2Click();
    });
    connect(BitBtn2, &BitBtn::clicked, this, &TfmMain::BitBtn2Click);
    connect(BitBtn1, &BitBtn::clicked, this, &TfmMain::BitBtn1Click);
    connect(BitBtn4, &BitBtn::clicked, this, &TfmMain::BitBtn4Click);
    connect(BitBtn3, &BitBtn::clicked, this, &TfmMain::BitBtn3Click);
    connect(DBGrid1, &DBGrid::titleClicked, this, &TfmMain::DBGrid1TitleClick);
}

void TfmMain::bindData()
{
    DBGrid1->setDataSource(fmDM->dsTovar);
    DBNavigator1->setDataSource(fmDM->dsTovar);
    // The constructor checked RadioButton1 before its signal was connected, so no handler has
    // chosen a source for DBGrid2 yet; this does it.
    if (RadioButton1->isChecked())
        RadioButton1Click();
    else
        RadioButton2Click();
}

// Needed before the menu commands or BitBtn1 are used, since their handlers read screens_ at the
// moment of the click.
void TfmMain::setScreens(const Screens& screens) { screens_ = screens; }

void TfmMain::FormShow() { openOnShow(*fmDM->AdoTovat); }

void TfmMain::RadioButton1Click()
{
    // Both callers, bindData and the toggled connection, come here with the button checked; the
    // test keeps any other call from showing a source that is not the chosen one.
    if (RadioButton1->isChecked())
        DBGrid2->setDataSource(fmDM->dsKategor);
}

void TfmMain::RadioButton2Click()
{
    if (RadioButton2->isChecked())
        DBGrid2->setDataSource(fmDM->dsVid);
}

void TfmMain::BitBtn2Click()
{
    const QString name = Edit1->text();
    bool found = false;
    // The guards live inside the lambda, so the controls are released before any notice appears.
    // `found` alone is not enough for the notice: it also stays false when the search breaks off,
    // and `ran` keeps that from being announced as goods not found.
    const bool ran = runAction([&] {
        // The grids catch up once when the search ends instead of following each of its moves.
        const Dataset::ControlsDisabled goods(*fmDM->AdoTovat), category(*fmDM->AdoKategor), kind(*fmDM->AdoVid);
        found = search_.findNext(*fmDM->AdoTovat, QStringLiteral("Naimenovanie_tovara"), name);
    });
    if (ran && !found)
        notice(QStringLiteral("Товар не найден"));
}

void TfmMain::BitBtn1Click() { showScreen(screens_.fRedDobTov); }

void TfmMain::BitBtn4Click()
{
    runAction([] { runReport(QStringLiteral("frInventariz")); });
}

void TfmMain::BitBtn3Click() { closeScreen(this); }

// Sorts the dataset, not the grid, so the navigator and the search move through the rows in the
// new order too.
void TfmMain::DBGrid1TitleClick(const QString& field) { titleClickSort(*fmDM->AdoTovat, field); }

void TfmMain::N1Click() { showScreen(screens_.fKatTov); }

void TfmMain::N2Click() { showScreen(screens_.fVidTov); }
