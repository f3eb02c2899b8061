/*
 * Builds the goods receipt screen from three stacked panels: the header entry, the grid of
 * receipts, and the line entry with its grid. Two entry helpers split the work: header_ serves the
 * receipts dataset and hides its controls between entries, lines_ serves the receipt lines and
 * keeps its controls in view. The header panel is built while the members are still being
 * initialised, the other two in the constructor body, followed by layout, tab order, copy steps
 * and signals. A figure label compares the sum typed in the header with the total of the lines.
 */
#include "Prihod.h"

#include "Action.h"
#include "BitBtn.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "Conversions.h"
#include "DM.h"
#include "DateTimePicker.h"
#include "FigureLabel.h"
#include "MenuCommand.h"
#include "Panel.h"
#include "RunReport.h"
#include "ScreenCommands.h"
#include "ScreenControls.h"
#include "WindowPlacement.h"

#include <QDate>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Header labels in this column are 176 wide, so they end at 192 and leave 8 pixels before the
// controls at 200.
constexpr int labelLeft = 16;
constexpr int controlLeft = 200;

// The top of header row `row` (0 to 3); the "new" button lies over row 0.
constexpr int headerRowTop(int row) { return 20 + 40 * row; }

QLabel* headerLabel(const char* name, const QString& caption, int left, int width, int row, QWidget* panel)
{
    auto* label = named<QLabel>(name, caption, panel);
    // The 3 pixels centre a label 16 high on a control 21 high, near enough: in row 2 the control
    // starts at 20 + 40 * 2 = 100 and the label at 103.
    label->setGeometry(left, headerRowTop(row) + 3, width, 16);
    return label;
}

// A label over its control, in column `left` of the line entry.
QLabel* labelOver(const char* name, const QString& caption, QWidget* control, int left, int width, QWidget* panel)
{
    // The label takes y 44 to 60 and the control 62 to 83. The control is placed here as well, so
    // it must exist before the call and needs no geometry of its own.
    auto* label = named<QLabel>(name, caption, panel);
    label->setGeometry(left, 44, width, 16);
    control->setGeometry(left, 62, width, 21);
    return label;
}

// "По строкам" and the lines' total of the receipt browsed, with the typed sum beside it where they differ.
void showLinesTotal(FigureLabel& label)
{
    const Dataset& receipts = *fmDM->AdoPrihod;
    const Value receipt = FigureLabel::browsedValue(receipts, QStringLiteral("ID_Prihoda"));
    // Without an integer key there is no receipt to total, so the label is cleared and the figures
    // of the receipt shown before do not linger.
    if (!receipt.isInteger()) {
        label.clear();
        return;
    }
    // A total may be absent; it is then shown as a dash, not as zero.
    const std::optional<Money> total = fmDM->figures->receiptLinesTotal(receipt.asInteger());
    const Value typed = receipts.fieldByName(QStringLiteral("Summa_postavki")).value();
    // A missing total, or a typed sum that is not money, counts as a difference, but the extra
    // text and the mark also need a typed sum. With lines of 450 and a typed 500, the label adds
    // the 500 and is marked; with nothing typed, it shows 450 unmarked.
    const bool differs = !total || !typed.isMoney() || typed.asMoney() != *total;
    QString text = QStringLiteral("Сумма по строкам: %1").arg(total ? currencyText(*total) : QStringLiteral("—"));
    if (differs && typed.isMoney())
        text += QStringLiteral(" — не равна сумме поставки %1").arg(currencyText(typed.asMoney()));
    label.setText(text);
    label.setMarked(differs && typed.isMoney());
}
}

// Members are initialised in declaration order, so makeHeaderPanel() runs after the base class,
// which lets it use this as a parent widget, but before lines_ and this body. It must not touch
// lines_ or the controls made below.
TfPrihod::TfPrihod()
    : LongLivedScreen("fPrihod", QStringLiteral("Приход товара")), header_(makeHeaderPanel()),
      lines_(InlineEntryPanel::alwaysVisible(*fmDM->AdoSostPr))
{
    MainMenu1 = named<QMenuBar>("MainMenu1", this);
    addMenuCommand(MainMenu1, "N3", Glyph::Save, QStringLiteral("Сохранить"), [this] { N3Click(); });
    addMenuCommand(MainMenu1, "N5", Glyph::Cancel, QStringLiteral("Отменить"), [this] { N5Click(); });
    addMenuCommand(MainMenu1, "N4", Glyph::Document, QStringLiteral("Акт возврата"), [this] { N4Click(); });
    addMenuCommand(MainMenu1, "N1", Glyph::Print, QStringLiteral("Журнал учета накладных"), [this] { N1Click(); });
    addMenuCommand(MainMenu1, "N2", Glyph::Exit, QStringLiteral("Выйти"), [this] { N2Click(); });

    // Both panels must be made before the layout, the tab chain, the copy steps and the
    // connections below use their pointers.
    makeReceiptsPanel();
    makeLinesPanel();

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->setMenuBar(MainMenu1);
    // Panel1 and Panel2 have fixed heights of 185 and 152, so Panel4 takes whatever height is
    // left.
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    layout->addWidget(Panel4);

    // The chain starts with the header controls, which are hidden between entries; Qt passes over
    // them until they are shown.
    chainTabOrder({DBLookupComboBox1, DateTimePicker1, DBEdit1, DBEdit2, DBEdit3, BitBtn1, DBGrid1, DBGrid2,
                   DBLookupComboBox2, DBEdit4, DBEdit5, Button1, Button2});
    BitBtn1->setFocus();

    setClientSize(this, {846, 591}, MainMenu1);
    centreOnScreen(this);

    // Save shows BitBtn1 as it hides the fields, since they share row 0. LabelLinesTotal is
    // missing both here and from the list in makeHeaderPanel(), so the comparison stays in view
    // between entries.
    header_.setSaveVisibility({{Label1, false}, {DateTimePicker1, false}, {Label6, false}, {Label2, false},
                               {Label7, false}, {Label3, false}, {DBEdit1, false}, {DBEdit2, false},
                               {DBEdit3, false}, {BitBtn1, true}, {DBLookupComboBox1, false}});
    // The picker has no data source, so its column is named here; the other controls were bound to
    // theirs when they were made.
    header_.setCopyStep(CopyStep{
        CopyEntry(DBEdit1, Conversion::Integer),
        CopyEntry(DBEdit2, Conversion::Text),
        CopyEntry(DBEdit3, Conversion::Currency),
        CopyEntry(DateTimePicker1, Conversion::Date, QStringLiteral("Data_postupl_tovara")),
        CopyEntry(DBLookupComboBox1, Conversion::KeyValue),
    });
    lines_.setCopyStep(CopyStep{
        CopyEntry(DBLookupComboBox2, Conversion::KeyValue),
        CopyEntry(DBEdit4, Conversion::ColumnText),
        CopyEntry(DBEdit5, Conversion::Currency),
    });

    connect(BitBtn1, &BitBtn::clicked, this, &TfPrihod::BitBtn1Click);
    connect(Button2, &QPushButton::clicked, this, &TfPrihod::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TfPrihod::Button1Click);
    connect(DBGrid1, &DBGrid::titleClicked, this, &TfPrihod::DBGrid1TitleClick);
}

InlineEntryPanel TfPrihod::makeHeaderPanel()
{
    Panel1 = named<Panel>("Panel1", Panel::Colour::GradientInactiveCaption, this);
    Panel1->setFixedHeight(185);
    // The bottom edge is at 10 + 49 = 59, one pixel above row 1 at 60, so the button covers row 0
    // alone.
    BitBtn1 = placed<BitBtn>("BitBtn1", {labelLeft, 10, 185, 49},
                             Glyph::Add, QStringLiteral("Новая приходная накладная"), Panel1);

    Label1 = headerLabel("Label1", QStringLiteral("Номер приходной накладной:"), labelLeft, 176, 0, Panel1);
    DBEdit1 = placed<DBEdit>("DBEdit1", {controlLeft, headerRowTop(0), 121, 21},
                             fmDM->dsPrihod, QStringLiteral("ID_Nakladnaya"), Panel1);
    Label2 = headerLabel("Label2", QStringLiteral("от"), 333, 20, 0, Panel1);
    DateTimePicker1 = placed<DateTimePicker>("DateTimePicker1", {357, headerRowTop(0), 105, 21},
                                             DateTimePicker::Kind::Date, Panel1);

    Label6 = headerLabel("Label6", QStringLiteral("Товар"), labelLeft, 176, 1, Panel1);
    DBEdit2 = placed<DBEdit>("DBEdit2", {controlLeft, headerRowTop(1), 449, 21},
                             fmDM->dsPrihod, QStringLiteral("Perechen_naimen_tovara"), Panel1);

    Label7 = headerLabel("Label7", QStringLiteral("Сумма поставки"), labelLeft, 176, 2, Panel1);
    DBEdit3 = placed<DBEdit>("DBEdit3", {controlLeft, headerRowTop(2), 121, 21},
                             fmDM->dsPrihod, QStringLiteral("Summa_postavki"), Panel1);

    Label3 = headerLabel("Label3", QStringLiteral("Поставщик"), labelLeft, 176, 3, Panel1);
    DBLookupComboBox1 = named<DBLookupComboBox>("DBLookupComboBox1", Panel1);
    // The supplier is bound through a lookup column of the receipts, so no separate list source is
    // set here.
    DBLookupComboBox1->bindLookupColumn(fmDM->dsPrihod, QStringLiteral("Postavshik"));
    DBLookupComboBox1->setGeometry(controlLeft, headerRowTop(3), 262, 21);
    // The label is handed showLinesTotal to build its text from the receipt browsed. It starts at
    // 200 + 137 = 337, which is 16 pixels right of DBEdit3, whose edge is at 321.
    LabelLinesTotal = new FigureLabel("LabelLinesTotal", *fmDM->figures, *fmDM->AdoPrihod, showLinesTotal, Panel1);
    LabelLinesTotal->setGeometry(controlLeft + 137, headerRowTop(2) + 3, 480, 16);
    LabelLinesTotal->setToolTip(QStringLiteral("Сумма строк прихода (количество × цена) рядом с введённой суммой "
                                               "поставки; красным, если они расходятся"));

    // The helper receives plain pointers, so each control in the list has to be made above this
    // line.
    return InlineEntryPanel(*fmDM->AdoPrihod, QStringLiteral("ID_Nakladnaya"), BitBtn1,
                            {Label1, DateTimePicker1, Label6, Label2, Label7, Label3, DBEdit1, DBEdit2, DBEdit3,
                             DBLookupComboBox1});
}

void TfPrihod::makeReceiptsPanel()
{
    Panel2 = named<Panel>("Panel2", this);
    Panel2->setFixedHeight(152);
    DBGrid1 = named<DBGrid>("DBGrid1", Panel2);
    DBGrid1->setColumns({
        GridColumn("ID_Nakladnaya").titled(QStringLiteral("Номер приходной накладной")).boldTitle(),
        GridColumn("Data_postupl_tovara").titled(QStringLiteral("Дата поступления товара")).wide(156).boldTitle()
            .centredTitle(),
        GridColumn("ID_Prihoda").hidden(),
        GridColumn("Perechen_naimen_tovara").titled(QStringLiteral("Перечень наименований товара")).wide(264)
            .boldTitle().centredTitle(),
        GridColumn("Summa_postavki").titled(QStringLiteral("Сумма поставки")).wide(104).boldTitle().centredTitle(),
        GridColumn("ID_Postavshik").hidden(),
        GridColumn("Postavshik").titled(QStringLiteral("Поставщик")).wide(155).boldTitle().centredTitle(),
    });
    DBGrid1->setDataSource(fmDM->dsPrihod);
    fillPanel(Panel2, DBGrid1);
}

void TfPrihod::makeLinesPanel()
{
    Panel4 = named<Panel>("Panel4", Panel::Colour::GradientInactiveCaption, this);
    Label4 = named<QLabel>("Label4", QStringLiteral("Состав прихода"), Panel4);
    QFont heading = Label4->font();
    heading.setPixelSize(20);
    Label4->setFont(heading);
    Label4->setGeometry(labelLeft, 8, 300, 26);

    DBLookupComboBox2 = named<DBLookupComboBox>("DBLookupComboBox2", Panel4);
    DBLookupComboBox2->bindLookupColumn(fmDM->dsSostPr, QStringLiteral("Naimen"));
    DBLookupComboBox2->setNarrowsAsTyped();
    Label5 = labelOver("Label5", QStringLiteral("Наименование товара"), DBLookupComboBox2, labelLeft, 249, Panel4);
    DBEdit4 = named<DBEdit>("DBEdit4", fmDM->dsSostPr, QStringLiteral("Kolichestvo_postavki"), Panel4);
    Label9 = labelOver("Label9", QStringLiteral("Количество поставки"), DBEdit4, 281, 129, Panel4);
    DBEdit5 = named<DBEdit>("DBEdit5", fmDM->dsSostPr, QStringLiteral("Cena_postavki"), Panel4);
    Label10 = labelOver("Label10", QStringLiteral("Цена поставки"), DBEdit5, 426, 129, Panel4);

    // The frame is made before the buttons because Qt stacks later siblings on top. It spans x 580
    // to 733 and y 36 to 124, around both of them.
    auto* frame = new QFrame(Panel4);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(580, 36, 153, 88);
    Button2 = placed<QPushButton>("Button2", {596, 48, 121, 25}, QStringLiteral("Добавить товар"), Panel4);
    Button1 = placed<QPushButton>("Button1", {596, 87, 121, 25}, QStringLiteral("Сохранить"), Panel4);

    DBGrid2 = named<DBGrid>("DBGrid2", Panel4);
    DBGrid2->setFixedHeight(121);
    DBGrid2->setColumns({
        GridColumn("Kod_Sostav_prihoda").hidden(),
        GridColumn("Naimen").titled(QStringLiteral("Наименование товара")).boldTitle().centredTitle(),
        GridColumn("Kolichestvo_postavki").titled(QStringLiteral("Количество поставки")).boldTitle().centredTitle(),
        GridColumn("Cena_postavki").titled(QStringLiteral("Цена поставки")).boldTitle().centredTitle(),
        GridColumn("ID_Tovar").hidden(),
        GridColumn("ID_Prihoda").hidden(),
        GridColumn("Summ").titled(QStringLiteral("Сумма")).boldTitle().centredTitle(),
    });
    DBGrid2->setDataSource(fmDM->dsSostPr);
    // The entry controls keep their design places above the grid, which lies along the bottom edge.
    auto* layout = new QVBoxLayout(Panel4);
    layout->setContentsMargins(1, 1, 1, 1);
    // The stretch absorbs the spare height and so holds the grid, fixed at 121 pixels, at the
    // bottom. The controls placed by setGeometry() are not in the layout, so a resize leaves them
    // where they are.
    layout->addStretch();
    layout->addWidget(DBGrid2);
}

void TfPrihod::FormShow() { openOnShow(*fmDM->AdoPrihod); }

void TfPrihod::BitBtn1Click() { header_.newRecord(); }

// Saves the header alone; a line is saved by Button1, which bears the same caption.
void TfPrihod::N3Click() { header_.save(); }

void TfPrihod::N5Click() { header_.cancel(); }

void TfPrihod::N4Click()
{
    runAction([] { runReport(QStringLiteral("frAktVozvr")); });
}

void TfPrihod::N1Click()
{
    runAction([] { runReport(QStringLiteral("frZurnal")); });
}

void TfPrihod::N2Click() { closeScreen(this); }

// Lines go through their own helper, so a line can be started without changing which header
// controls are visible.
void TfPrihod::Button2Click() { lines_.newRecord(); }

void TfPrihod::Button1Click() { lines_.save(); }

void TfPrihod::DBGrid1TitleClick(const QString& field) { titleClickSort(*fmDM->AdoPrihod, field); }
