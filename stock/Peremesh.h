#pragma once

#include "CopyStep.h"
#include "InlineEntryPanel.h"
#include "LongLivedScreen.h"

#include <optional>

class BitBtn;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DateTimePicker;
class Panel;
class QFrame;
class QLabel;
class QMenuBar;

// "Перемещение товара в отделы магазина": transfers of goods from the warehouse into the shop's departments. Both
// grids show the shared transfers dataset, so they hold the same rows in the same order with the same current row:
// the upper one each transfer's number, date and department, the lower one its goods item and quantity. A transfer
// is entered on the upper panel ("Новая накладная на перемещение", then "Сохранить" in the menu); "Печать" previews
// the transfer document. Created once at start-up, after the data module, and only hidden when closed, so the entry
// panel's state and the picker's date are kept between openings; a pending transfer stays pending in the dataset.
class TfPeremesh : public LongLivedScreen {
public:
    TfPeremesh();

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void N2Click();
    void N4Click();
    void N5Click();
    void DBGrid2TitleClick(const QString& field);

    QMenuBar* MainMenu1;
    Panel* Panel1;
    BitBtn* BitBtn1;
    BitBtn* BitBtn2;
    QLabel* Label1;
    QLabel* Label2;
    DateTimePicker* DateTimePicker1;
    QLabel* Label3;
    DBLookupComboBox* DBLookupComboBox1;
    DBGrid* DBGrid2;
    QFrame* Bevel1;
    QLabel* Label4;
    QLabel* Label5;
    DBLookupComboBox* DBLookupComboBox2;
    QLabel* Label6;
    DBEdit* DBEdit2;
    Panel* lowerPanel;
    DBGrid* DBGrid1;

private:
    std::optional<InlineEntryPanel> entry_; // made once its controls exist
};
