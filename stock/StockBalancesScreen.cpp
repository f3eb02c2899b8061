/*
 * Builds the stock balances window around a StockBalancesModel and forwards its controls to it.
 * The find box and check box change the model's filters, header clicks reach its sort() through
 * the table view, and the model's signals come back to refresh the row count and column widths.
 * The constructor does all the building while the model is still empty; the first FormShow() makes
 * it read the rows. Printing hands the shown items, in their order, to the balances object before
 * the report starts.
 */
#include "StockBalancesScreen.h"

#include "Action.h"
#include "BitBtn.h"
#include "DM.h"
#include "MenuCommand.h"
#include "Panel.h"
#include "RunReport.h"
#include "ScreenCommands.h"
#include "ScreenControls.h"
#include "StockBalancesModel.h"
#include "WindowPlacement.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

StockBalancesScreen::StockBalancesScreen() : LongLivedScreen("fOstatki", QStringLiteral("Остатки товара"))
{
    // Needs fmDM with its balances and figures already in place. The screen is the parent and so
    // deletes the model.
    model_ = new StockBalancesModel(*fmDM->balances, *fmDM->figures, this);

    MainMenu1 = named<QMenuBar>("MainMenu1", this);
    addMenuCommand(MainMenu1, "N1", Glyph::Print, QStringLiteral("Ведомость остатков"), [this] { BitBtn1Click(); });
    addMenuCommand(MainMenu1, "N2", Glyph::Exit, QStringLiteral("Выйти"), [this] { BitBtn2Click(); });

    Panel1 = named<Panel>("Panel1", Panel::Colour::GradientInactiveCaption, this);
    Panel1->setFixedHeight(49);
    Label1 = placed<QLabel>("Label1", {16, 16, 41, 16}, QStringLiteral("Найти:"), Panel1);
    Edit1 = placed<QLineEdit>("Edit1", {60, 14, 201, 21}, Panel1);
    Edit1->setPlaceholderText(QStringLiteral("часть наименования"));
    CheckBox1 = placed<QCheckBox>("CheckBox1", {280, 15, 153, 20}, QStringLiteral("только расхождения"), Panel1);
    separator(nullptr, Panel1, {448, 8, 2, 33});
    BitBtn1 = placed<BitBtn>("BitBtn1", {464, 12, 161, 25}, Glyph::Print, QStringLiteral("Ведомость остатков"), Panel1);

    TableView1 = named<QTableView>("TableView1", this);
    TableView1->setModel(model_);
    TableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TableView1->verticalHeader()->hide();
    TableView1->verticalHeader()->setDefaultSectionSize(18);
    // No column orders the rows at first: ordering 20 000 names would cost the first opening more than all the rest.
    TableView1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    TableView1->horizontalHeader()->setSortIndicatorShown(true);
    TableView1->horizontalHeader()->setSectionsClickable(true);
    // Enabling sorting makes the view sort at once by the header's current indicator, so the
    // indicator has to be cleared above before this call. The model then gets column -1 and keeps
    // slot order.
    TableView1->setSortingEnabled(true);

    Panel2 = named<Panel>("Panel2", Panel::Colour::GradientInactiveCaption, this);
    Panel2->setFixedHeight(41);
    Label2 = named<QLabel>("Label2", Panel2);
    BitBtn2 = named<BitBtn>("BitBtn2", Glyph::Exit, QStringLiteral("Выйти"), Panel2);
    BitBtn2->setFixedSize(81, 25);
    auto* buttons = new QHBoxLayout(Panel2);
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addWidget(Label2);
    // The stretch takes the spare width, keeping the count at the left and the exit button at the
    // right as the window is resized.
    buttons->addStretch();
    buttons->addWidget(BitBtn2);

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(Panel1);
    layout->addWidget(TableView1);
    layout->addWidget(Panel2);

    // The print button follows the table in the tab order although it sits above it, next to the
    // find controls.
    chainTabOrder({Edit1, CheckBox1, TableView1, BitBtn1, BitBtn2});
    Edit1->setFocus();

    setOuterSize(this, {980, 560});
    centreOnScreen(this);

    connect(Edit1, &QLineEdit::textChanged, this, &StockBalancesScreen::Edit1Change);
    connect(CheckBox1, &QCheckBox::toggled, this, &StockBalancesScreen::CheckBox1Click);
    connect(BitBtn1, &BitBtn::clicked, this, &StockBalancesScreen::BitBtn1Click);
    connect(BitBtn2, &BitBtn::clicked, this, &StockBalancesScreen::BitBtn2Click);
    // Only insertions, removals and resets can change the count; a row moved by a new figure
    // leaves it as it was.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_, signal, this, &StockBalancesScreen::showCount);
    connect(model_, &QAbstractItemModel::modelReset, this, &StockBalancesScreen::showCount);
    // A reset may bring other department columns, and a header change may bring longer titles;
    // both need new widths.
    connect(model_, &QAbstractItemModel::modelReset, this, &StockBalancesScreen::fitColumns);
    connect(model_, &QAbstractItemModel::headerDataChanged, this, &StockBalancesScreen::fitColumns);
    // Sizes the columns that exist before any department is read: name, typed, warehouse, total
    // and difference.
    fitColumns();
}

// Runs at each showing, but open() reads the rows only once; later showings find the model already
// up to date through its signals.
void StockBalancesScreen::FormShow()
{
    model_->open();
    showCount();
}

// Filters again on each edit of the text, with no delay; the model ignores a text equal to the
// last one.
void StockBalancesScreen::Edit1Change() { model_->setFindText(Edit1->text()); }

void StockBalancesScreen::CheckBox1Click() { model_->setDifferencesOnly(CheckBox1->isChecked()); }

void StockBalancesScreen::BitBtn1Click()
{
    runAction([this] {
        // Must precede runReport(), so that the sheet is given the filter and order on screen at
        // the moment of the click.
        fmDM->balances->setSheetItems(model_->shownItems());
        runReport(QStringLiteral("frOstatki"));
    });
}

void StockBalancesScreen::BitBtn2Click() { closeScreen(this); }

void StockBalancesScreen::fitColumns()
{
    // The names take what they need to be read; each figure column its title, so that the differences are in view.
    const QFontMetrics metrics(TableView1->horizontalHeader()->font());
    TableView1->setColumnWidth(StockBalancesModel::nameColumn, 210);
    // A title 40 pixels wide gets 64 with the margin of 24; one of 20 would get 44 and is raised
    // to the minimum of 56. The loop runs to columnCount(), so it covers however many departments
    // there are.
    for (int column = StockBalancesModel::typedColumn; column < model_->columnCount(); ++column)
        TableView1->setColumnWidth(
            column, std::max(56, metrics.horizontalAdvance(model_->headerData(column, Qt::Horizontal).toString()) + 24));
}

void StockBalancesScreen::showCount()
{
    // Counts the rows left after filtering, not the goods in the table.
    Label2->setText(QStringLiteral("Товаров в списке: %1").arg(model_->rowCount()));
}
