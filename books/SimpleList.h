#pragma once

#include "GridColumn.h"
#include "LongLivedScreen.h"
#include "Panel.h"

#include <QSize>

class BitBtn;
class DBGrid;
class DBNavigator;
class DataSource;

// The one design the three simple reference lists share: a grid of one name column edited in place, the record
// navigator with all ten buttons and "Выйти" on a button panel, nothing else. The grid and the navigator follow the
// list's data source; the list's dataset opens when the window is shown.
struct SimpleListDesign {
    const char* name;          // the window's design name, "fOtdel"
    QString caption;
    DataSource* source;
    GridColumn key;            // hidden
    GridColumn nameColumn;     // bold and centred title
    QSize outerSize;
    bool buttonsOnTop;         // the button panel across the top, or along the bottom
    int buttonPanelHeight;
    Panel::Colour buttonPanelColour;
    int buttonTop;             // the navigator's and "Выйти"'s distance from the button panel's top
    int exitLeft;              // where "Выйти" starts
    bool titleClickSort;
};

class SimpleList : public LongLivedScreen {
public:
    void FormShow() override;
    void BitBtn1Click();
    void DBGrid1TitleClick(const QString& field);

    // Panel1 is the first panel from the top, Panel2 the second, whichever holds the buttons.
    Panel* Panel1;
    Panel* Panel2;
    DBGrid* DBGrid1;
    DBNavigator* DBNavigator1;
    BitBtn* BitBtn1;

protected:
    explicit SimpleList(const SimpleListDesign& design);

private:
    DataSource* source_;
};
