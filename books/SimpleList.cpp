/*
 * Builds a complete list window from a SimpleListDesign, so that a derived class supplies only
 * data. The constructor decides which panel holds the buttons, fills both and connects the events.
 * The grid, the navigator, the opening and the sort all reach the same dataset through the
 * design's source.
 */
#include "SimpleList.h"

#include "BitBtn.h"
#include "DBGrid.h"
#include "DBNavigator.h"
#include "DataSource.h"
#include "ScreenCommands.h"
#include "ScreenControls.h"
#include "WindowPlacement.h"

// Only the source pointer is kept, so the design may be a temporary, but the data source must
// outlive the window.
SimpleList::SimpleList(const SimpleListDesign& design)
    : LongLivedScreen(design.name, design.caption), source_(design.source)
{
    Panel1 = design.buttonsOnTop ? named<Panel>("Panel1", design.buttonPanelColour, this) : named<Panel>("Panel1", this);
    Panel2 = design.buttonsOnTop ? named<Panel>("Panel2", this) : named<Panel>("Panel2", design.buttonPanelColour, this);
    // From here on the code speaks of buttons and grid, so the rest need not ask which panel is on
    // top.
    Panel* buttons = design.buttonsOnTop ? Panel1 : Panel2;
    Panel* grid = design.buttonsOnTop ? Panel2 : Panel1;
    buttons->setFixedHeight(design.buttonPanelHeight);

    DBNavigator1 = placed<DBNavigator>("DBNavigator1", {8, design.buttonTop, 240, 25}, buttons);
    DBNavigator1->setDataSource(design.source);
    BitBtn1 = placed<BitBtn>("BitBtn1", {design.exitLeft, design.buttonTop, 75, 25},
                             Glyph::Exit, QStringLiteral("Выйти"), buttons);

    DBGrid1 = named<DBGrid>("DBGrid1", grid);
    // The design is const, so the display settings are applied to copies of its columns.
    DBGrid1->setColumns({GridColumn(design.key).hidden(), GridColumn(design.nameColumn).boldTitle().centredTitle()});
    DBGrid1->setDataSource(design.source);
    fillPanel(grid, DBGrid1);

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);

    // The navigator takes no focus: with the buttons on top, "Выйти" is the first control and has the focus at the
    // first showing; otherwise the grid has it.
    if (design.buttonsOnTop) {
        chainTabOrder({BitBtn1, DBGrid1});
        BitBtn1->setFocus();
    } else {
        DBGrid1->setFocus();
    }
    setOuterSize(this, design.outerSize);
    centreOnScreen(this);

    connect(BitBtn1, &BitBtn::clicked, this, &SimpleList::BitBtn1Click);
    // Without this connection a title click leaves the order alone.
    if (design.titleClickSort)
        connect(DBGrid1, &DBGrid::titleClicked, this, &SimpleList::DBGrid1TitleClick);
}

// The dataset is asked of the source at this moment, not stored at construction.
void SimpleList::FormShow() { openOnShow(*source_->dataset()); }

void SimpleList::BitBtn1Click() { closeScreen(this); }

void SimpleList::DBGrid1TitleClick(const QString& field) { titleClickSort(*source_->dataset(), field); }
