#pragma once

#include "CopyStep.h"
#include "InlineEntryPanel.h"
#include "LongLivedScreen.h"

#include <optional>

class BitBtn;
class DateTimePicker;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class Panel;
class QLabel;
class QMenuBar;

// "Бонусы": bonuses accrued to clients for the sales of the transfer current on the sales window. The upper grid
// shows those sales, the lower one the accruals of the sale current there; "Начислить бонусы" inserts an accrual
// linked to that sale and shows the entry controls with "Сохранить" and "Отменить". The client combo box keeps its
// choice after a save. Nothing here touches the client's bonus count. Created once at start-up; closing only hides
// it, so the entry state, the client chosen and the pickers' values are kept.
class TfBonus : public LongLivedScreen {
public:
    TfBonus();

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void N1Click();
    void DBGrid1TitleClick(const QString& field);

    QMenuBar* MainMenu1;
    Panel* Panel1;
    QLabel* Label1;
    DBGrid* DBGrid1;
    Panel* Panel2;
    QLabel* Label2;
    BitBtn* BitBtn1;
    QLabel* Label3;
    DBLookupComboBox* DBLookupComboBox1;
    QLabel* Label4;
    DBEdit* DBEdit1;
    QLabel* Label5;
    DateTimePicker* DateTimePicker1;
    QLabel* Label6;
    DateTimePicker* DateTimePicker2;
    DBGrid* DBGrid2;
    BitBtn* BitBtn2;
    BitBtn* BitBtn3;

private:
    std::optional<InlineEntryPanel> entry_; // made once its controls exist
};
