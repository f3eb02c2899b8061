#pragma once

#include "CopyStep.h"
#include "InlineEntryPanel.h"
#include "LongLivedScreen.h"

#include <QSize>
#include <optional>
#include <vector>

class BitBtn;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DateTimePicker;
class Panel;
class QFrame;
class QLabel;
class QMenuBar;
class QPushButton;

// A document of an act screen's "Отчеты" menu: the menu item and the template it previews.
struct ActDocument {
    const char* item;
    QString caption;
    QString templateName;
};

// Where the two act screens differ; everything else they share.
struct ActScreenDesign {
    const char* name;          // "fLikvid"
    QSize outerSize;
    QString actHeading;        // Label1, before the act's date
    QString newCaption;        // BitBtn1
    QString sortColumn;        // the act order a new act is inserted in; empty keeps the current one
    bool claimAndClient;       // the lines also record the claim and the client
    bool linePanel;            // the line area in a panel of its own (Panel3) under the act grid's Panel2, or the
                               // act grid, the line area and the line grid together in Panel2
    int actDateWidth;          // the act grid's date column; 0 for the default width
    const char* reportsItem;   // the "Отчеты" submenu
    std::vector<ActDocument> documents;
};

// An act screen: the acts of disposal of defective goods (AdoLikvid) over the lines of the current act
// (AdoSostLikvid). A new act is entered on the panel at the top, which shows its controls from "Новый акт ..." until a
// save reaches its end; lines are entered in the line area, whose controls always show the current line: "Добавить
// товар" adds a line to the current act, "Сохранить" writes the controls into the line and posts it. A line cannot be
// added to an act that is not saved yet: the data module refuses it, the refusal is reported, and the act being
// entered stays pending with everything typed. The menu opens the forms of disposal, on the sales floor the claims,
// and previews the act's documents. Created once at start-up and only hidden when closed.
class ActScreen : public LongLivedScreen {
public:
    // The windows the screen opens; not owned. A window not given yet is not opened.
    struct Screens {
        QDialog* fPretenz = nullptr;    // N4 "Претензии", on the sales floor's screen
        QDialog* fFormLikvid = nullptr; // N5 "Формы ликвидации"
    };

    void setScreens(const Screens& screens);

    void FormShow() override;
    void BitBtn1Click();
    void N1Click();
    void N2Click();
    void N3Click();
    void N4Click();
    void N5Click();
    void Button2Click();
    void Button1Click();
    void DBGrid1TitleClick(const QString& field);
    void printDocument(const QString& templateName);

    QMenuBar* MainMenu1;
    Panel* Panel1;
    BitBtn* BitBtn1;
    QLabel* Label1;
    DateTimePicker* DateTimePicker1;
    QLabel* Label2;
    DBEdit* DBEdit1;
    QLabel* Label3;
    DBEdit* DBEdit2;
    QLabel* Label4;
    DBLookupComboBox* DBLookupComboBox1;
    Panel* Panel2;
    DBGrid* DBGrid1;
    Panel* Panel3 = nullptr; // only with a line panel of its own
    QLabel* Label5;
    QLabel* Label6;
    DBLookupComboBox* DBLookupComboBox2;
    QLabel* Label7;
    DBEdit* DBEdit3;
    QLabel* Label8 = nullptr; // the claim and the client, only where the lines record them
    DBLookupComboBox* DBLookupComboBox3 = nullptr;
    QLabel* Label9 = nullptr;
    DBLookupComboBox* DBLookupComboBox4 = nullptr;
    QFrame* Bevel1;
    QPushButton* Button2;
    QPushButton* Button1;
    DBGrid* DBGrid2;

protected:
    explicit ActScreen(const ActScreenDesign& design);

private:
    void makeMenu(const ActScreenDesign& design);
    void makeActPanel(const ActScreenDesign& design);
    QWidget* makeLineArea(const ActScreenDesign& design, QWidget* parent);
    void makeGrids(const ActScreenDesign& design);
    void arrangePanels(const ActScreenDesign& design);

    Screens screens_;
    std::optional<InlineEntryPanel> act_;
    InlineEntryPanel lines_;
};
