/*
 * Builds the sales screen on the datasets of fmDM, which must exist before the constructor runs.
 * The controls come first, then the entry panel that is given pointers to them, then the signal
 * connections. A sale starts in BitBtn1Click and is saved in BitBtn2Click, both through entry_,
 * with askWhenMoreThanRemains as the check before posting. While the quantity is typed,
 * ProposedSum calls sellingPrice to work out the sum. A click on a grid's title sorts the dataset
 * behind that grid.
 */
#include "Prod.h"

#include "Action.h"
#include "BitBtn.h"
#include "DateTimePicker.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DM.h"
#include "DataError.h"
#include "EntryRows.h"
#include "MenuCommand.h"
#include "Panel.h"
#include "PanelHeading.h"
#include "ProposedSum.h"
#include "RunReport.h"
#include "SalesFiguresLine.h"
#include "ScreenCommands.h"
#include "ScreenControls.h"
#include "Ui.h"
#include "WindowPlacement.h"

#include <QDate>
#include <QLabel>
#include <QMenuBar>

namespace {
// The entry rows of the sales panel.
constexpr EntryRows rows{.labelLeft = 16, .controlLeft = 232, .controlWidth = 129, .firstTop = 34, .step = 28};

// Gives the columns the user sees one look; hidden columns are built without it. The field name
// passes through QLatin1String, so it must be plain Latin text, while the title may be Cyrillic.
GridColumn shownColumn(const char* field, const QString& title)
{
    return GridColumn(QLatin1String(field)).titled(title).boldTitle().centredTitle();
}

// The selling price of the goods item of the current sale, when it has one.
std::optional<Money> sellingPrice()
{
    // The goods key comes from the row current in AdoProd, so the result is good only for that row
    // and is looked up anew at each call.
    const Value item = fmDM->AdoProd->fieldByName(QStringLiteral("ID_Tovar")).value();
    const SharedTable* goods = fmDM->ADOConnection1->loadedTable(QStringLiteral("Tovar"));
    if (!item.isInteger() || !goods)
        return std::nullopt;
    const qint64 slot = goods->slotOfKey(item.asInteger());
    const int price = goods->columnIndex(QStringLiteral("Cena_realiz"));
    // A negative slot means that no goods row has this key, a negative index that the column is
    // absent. Both are tested before isNull, which needs a valid slot and column. An empty price
    // gives no price rather than zero.
    if (slot < 0 || price < 0 || goods->isNull(SharedTable::Slot(slot), price))
        return std::nullopt;
    // The stored number is already in Money units, 10000 to the rouble: a price of 450 roubles is
    // held as 4500000.
    return Money{goods->number(SharedTable::Slot(slot), price)};
}
}

TfProd::TfProd() : LongLivedScreen("fProd", QStringLiteral("Продажи"))
{
    MainMenu1 = named<QMenuBar>("MainMenu1", this);
    addMenuCommand(MainMenu1, "N2", Glyph::Add, QStringLiteral("Начисление бонусов"), [this] { N2Click(); });
    addMenuCommand(MainMenu1, "N3", Glyph::Print, QStringLiteral("Журнал учета продаж"), [this] { N3Click(); });
    addMenuCommand(MainMenu1, "N1", Glyph::Exit, QStringLiteral("Выйти"), [this] { N1Click(); });

    Panel1 = named<Panel>("Panel1", Panel::Colour::GradientInactiveCaption, this);
    Panel1->setFixedHeight(185);
    Label1 = heading("Label1", QStringLiteral("Товар"), 19, false, Panel1);
    DBGrid2 = named<DBGrid>("DBGrid2", Panel1);
    DBGrid2->setFixedHeight(129);
    DBGrid2->setColumns({
        GridColumn("ID_Nakl").titled(QStringLiteral("Номер накладной на перемещение")).hidden(),
        GridColumn("Data_perem").titled(QStringLiteral("Дата перемещения")).hidden(),
        GridColumn("Nom_Otdel").hidden(),
        shownColumn("Tovar", QStringLiteral("Наименование товара")),
        shownColumn("Kolichestvo_perem_tov", QStringLiteral("Количество")),
        GridColumn("ID_Tovar").hidden(),
        GridColumn("Otdel").titled(QStringLiteral("Отдел")).hidden(),
    });
    DBGrid2->setDataSource(fmDM->dsPeremesh);
    Figures = new SalesFiguresLine(*fmDM->figures, *fmDM->AdoPeremesh, this);
    auto* transfers = edgeToEdge<QVBoxLayout>(Panel1);
    transfers->setContentsMargins(1, 1, 1, 1);
    // The stretch presses the grid to the bottom edge. Of the panel's 185 pixels, the margins take
    // 2 and the grid 129, which leaves 54 above it for the heading.
    transfers->addStretch();
    transfers->addWidget(DBGrid2);

    Panel2 = named<Panel>("Panel2", Panel::Colour::GradientInactiveCaption, this);
    Panel2->setFixedHeight(353);
    Label3 = heading("Label3", QStringLiteral("Продажа"), 19, false, Panel2);
    // The column name contains a space. DBGrid1 and askWhenMoreThanRemains find the column by the
    // same text, so the spellings must stay equal.
    DBEdit1 = named<DBEdit>("DBEdit1", fmDM->dsProd, QStringLiteral("Kolichestvo realiz"), Panel2);
    Label4 = rows.add("Label4", QStringLiteral("Количество реализации"), DBEdit1, 0, Panel2);
    DateTimePicker1 = named<DateTimePicker>("DateTimePicker1", DateTimePicker::Kind::Date, Panel2);
    Label5 = rows.add("Label5", QStringLiteral("Дата продажи"), DateTimePicker1, 1, Panel2);
    DBEdit2 = named<DBEdit>("DBEdit2", fmDM->dsProd, QStringLiteral("Summa_prodazi"), Panel2);
    Label6 = rows.add("Label6", QStringLiteral("Сумма продажи"), DBEdit2, 2, Panel2);
    DBEdit3 = named<DBEdit>("DBEdit3", fmDM->dsProd, QStringLiteral("Nomer_pl_dok"), Panel2);
    Label7 = rows.add("Label7", QStringLiteral("Номер платежного документа"), DBEdit3, 3, Panel2);
    DBEdit4 = named<DBEdit>("DBEdit4", fmDM->dsProd, QStringLiteral("Naim_pl_dok"), Panel2);
    Label8 = rows.add("Label8", QStringLiteral("Наименование платежного документа"), DBEdit4, 4, Panel2);
    // Created after the entry rows, so that it lies over them while they are hidden.
    BitBtn1 = placed<BitBtn>("BitBtn1", {rows.labelLeft, rows.top(0), 129, 33},
                             Glyph::Add, QStringLiteral("Продажа"), Panel2);

    Bevel1 = named<QFrame>("Bevel1", Panel2);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(368, 62, 192, 57);
    BitBtn2 = placed<BitBtn>("BitBtn2", {376, 74, 85, 33}, Glyph::Save, QStringLiteral("Сохранить"), Panel2);
    BitBtn3 = placed<BitBtn>("BitBtn3", {467, 74, 85, 33}, Glyph::Cancel, QStringLiteral("Отменить"), Panel2);

    BitBtn4 = placed<BitBtn>("BitBtn4", {565, 12, 209, 25},
                             Glyph::Print, QStringLiteral("Сформировать товарную накладную"), Panel2);
    BitBtn5 = placed<BitBtn>("BitBtn5", {565, 44, 209, 25},
                             Glyph::Print, QStringLiteral("Сформировать счет на оплату"), Panel2);

    DBGrid1 = named<DBGrid>("DBGrid1", Panel2);
    DBGrid1->setFixedHeight(168);
    DBGrid1->setColumns({
        GridColumn("ID_Prodaza").hidden(),
        shownColumn("NaimenT", QStringLiteral("Наименование проданного товара")),
        shownColumn("Kolichestvo realiz", QStringLiteral("Количество")),
        shownColumn("Summa_prodazi", QStringLiteral("Сумма")),
        shownColumn("Data_prodazi", QStringLiteral("Дата продажи")),
        GridColumn("Nom_Nakl_perem").hidden(),
        GridColumn("ID_Tovar").hidden(),
        GridColumn("Nomer_pl_dok").hidden(),
        GridColumn("Naim_pl_dok").hidden(),
    });
    DBGrid1->setDataSource(fmDM->dsProd);
    auto* sales = edgeToEdge<QVBoxLayout>(Panel2);
    sales->setContentsMargins(1, 1, 1, 1);
    sales->addStretch();
    sales->addWidget(DBGrid1);

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(Panel1);
    layout->addWidget(Figures);
    layout->addWidget(Panel2);
    layout->addStretch();

    // Qt's default tab order follows creation, which would put BitBtn1 after the edits and DBGrid1
    // last; this list sets the order explicitly.
    chainTabOrder({DBGrid2, DBGrid1, BitBtn1, DBEdit1, DateTimePicker1, DBEdit2, DBEdit3, DBEdit4, BitBtn2, BitBtn3,
                   BitBtn4, BitBtn5});
    DBGrid2->setFocus();

    // The two panels take 185 + 353 = 538 of the 614 pixels, so the menu, the figures line and the
    // window frame share the other 76.
    setOuterSize(this, {790, 614});
    centreOnScreen(this);

    // The click handlers dereference entry_ without testing it, so it has to be filled before the
    // buttons are connected.
    entry_.emplace(*fmDM->AdoProd, QString(), BitBtn1,
                   std::vector<QWidget*>{Label4, DateTimePicker1, Label5, Label6, Label7, Label8, DBEdit1, DBEdit2,
                                         DBEdit3, DBEdit4, BitBtn2, BitBtn3});
    // The picker is not bound to a dataset, so its column is named here; the edits were given
    // theirs when they were created.
    entry_->setCopyStep(CopyStep{
        CopyEntry(DBEdit1, Conversion::Integer),
        CopyEntry(DateTimePicker1, Conversion::Date, QStringLiteral("Data_prodazi")),
        CopyEntry(DBEdit2, Conversion::Currency),
        CopyEntry(DBEdit3, Conversion::Integer),
        CopyEntry(DBEdit4, Conversion::Text),
    });
    // The check reads the sale's fields, not the edits, so it depends on the copy step having
    // written the quantity first.
    entry_->setCheckBeforePost([this] { askWhenMoreThanRemains(); });
    // Not stored, because the object makes itself a child of DBEdit2 and is deleted with it.
    new ProposedSum(DBEdit1, DBEdit2, sellingPrice);

    connect(BitBtn1, &BitBtn::clicked, this, &TfProd::BitBtn1Click);
    connect(BitBtn2, &BitBtn::clicked, this, &TfProd::BitBtn2Click);
    connect(BitBtn3, &BitBtn::clicked, this, &TfProd::BitBtn3Click);
    connect(BitBtn4, &BitBtn::clicked, this, &TfProd::BitBtn4Click);
    connect(BitBtn5, &BitBtn::clicked, this, &TfProd::BitBtn5Click);
    connect(DBGrid1, &DBGrid::titleClicked, this, &TfProd::DBGrid1TitleClick);
    connect(DBGrid2, &DBGrid::titleClicked, this, &TfProd::DBGrid2TitleClick);
}

void TfProd::setScreens(const Screens& screens) { screens_ = screens; }

void TfProd::FormShow() { openOnShow(*fmDM->AdoProd); }

void TfProd::askWhenMoreThanRemains() const
{
    const Dataset& sale = *fmDM->AdoProd;
    // Only a new sale is checked. The remainder is the transfer's quantity less its sales, so a
    // stored sale being edited is already taken off it.
    if (sale.state() != Dataset::State::Insert)
        return;
    const Value quantity = sale.fieldByName(QStringLiteral("Kolichestvo realiz")).value();
    const Value transfer = sale.fieldByName(QStringLiteral("Nom_Nakl_perem")).value();
    // Without a quantity or a transfer there is nothing to compare, and the sale goes on without a
    // question.
    if (!quantity.isInteger() || !transfer.isInteger())
        return;
    const std::optional<qint64> remains = fmDM->figures->transferRemainder(transfer.asInteger());
    // With 8 pieces transferred and 3 sold, 5 remain: a sale of 5 passes silently, a sale of 6
    // asks. An unknown remainder does not ask either. The exception is what stops the save, so it
    // must not be swallowed on the way.
    if (remains && quantity.asInteger() > *remains &&
        !question(QStringLiteral("Продать больше, чем осталось?"), QStringLiteral("Продажа")))
        throw Declined();
}

void TfProd::BitBtn1Click() { entry_->newRecord(); }

void TfProd::BitBtn2Click() { entry_->save(); }

void TfProd::BitBtn3Click() { entry_->cancel(); }

void TfProd::BitBtn4Click()
{
    runAction([] { runReport(QStringLiteral("frTovNakl")); });
}

void TfProd::BitBtn5Click()
{
    runAction([] { runReport(QStringLiteral("frShetOplat")); });
}

void TfProd::N2Click() { showScreen(screens_.fBonus); }

void TfProd::N3Click()
{
    runAction([] { runReport(QStringLiteral("frZupnalPr")); });
}

void TfProd::N1Click() { closeScreen(this); }

void TfProd::DBGrid1TitleClick(const QString& field) { titleClickSort(*fmDM->AdoProd, field); }

void TfProd::DBGrid2TitleClick(const QString& field) { titleClickSort(*fmDM->AdoPeremesh, field); }
