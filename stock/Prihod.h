#pragma once

#include "CopyStep.h"
#include "InlineEntryPanel.h"
#include "LongLivedScreen.h"

class BitBtn;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DateTimePicker;
class Panel;
class FigureLabel;
class QLabel;
class QMenuBar;
class QPushButton;

// "Приход товара": the goods receipts and the lines of the current receipt. A receipt's header is entered on the
// upper panel, whose controls "Новая приходная накладная" reveals and the menu's "Сохранить" hides again; the lines
// are entered with always-visible controls under the receipts. The menu also previews the receipts journal and the
// return act. Created once at start-up, after the data module, and only hidden when closed: the entry state, the
// picker's date and any pending receipt or line are still there at the next opening.
class TfPrihod : public LongLivedScreen {
public:
    TfPrihod();

    void FormShow() override;
    void BitBtn1Click();
    void N3Click();
    void N5Click();
    void N4Click();
    void N1Click();
    void N2Click();
    void Button2Click();
    void Button1Click();
    void DBGrid1TitleClick(const QString& field);

    QMenuBar* MainMenu1;
    Panel* Panel1;
    BitBtn* BitBtn1;
    QLabel* Label1;
    DBEdit* DBEdit1;
    QLabel* Label2;
    DateTimePicker* DateTimePicker1;
    QLabel* Label6;
    DBEdit* DBEdit2;
    QLabel* Label7;
    DBEdit* DBEdit3;
    QLabel* Label3;
    // The current receipt's lines total beside its typed sum, marked when the two differ.
    FigureLabel* LabelLinesTotal;
    DBLookupComboBox* DBLookupComboBox1;
    Panel* Panel2;
    DBGrid* DBGrid1;
    Panel* Panel4;
    QLabel* Label4;
    QLabel* Label5;
    DBLookupComboBox* DBLookupComboBox2;
    QLabel* Label9;
    DBEdit* DBEdit4;
    QLabel* Label10;
    DBEdit* DBEdit5;
    QPushButton* Button2;
    QPushButton* Button1;
    DBGrid* DBGrid2;

private:
    // Makes the header panel's controls and returns their entry behaviour, which hides them until "new".
    InlineEntryPanel makeHeaderPanel();
    void makeReceiptsPanel();
    void makeLinesPanel();

    InlineEntryPanel header_;
    InlineEntryPanel lines_;
};
