#pragma once

#include "CopyStep.h"
#include "InlineEntryPanel.h"
#include "LongLivedScreen.h"

class DBEdit;
class DBGrid;
class DBLookupComboBox;
class Panel;
class QLabel;
class QMenuBar;

// "Редактирование товаров": the goods editor. Its entry controls are always visible and bound to the current goods
// row; "Новый" inserts, "Сохранить" copies the controls into the row and posts it, "Удалить" deletes after a
// question, "Отменить" drops the pending change. Created once at start-up, after the data module, and only hidden
// when closed; a row it leaves pending stays pending in the shared goods dataset.
class TfRedDobTov : public LongLivedScreen {
public:
    TfRedDobTov();

    void N1Click();
    void N2Click();
    void N3Click();
    void N4Click();
    void N6Click();

    QMenuBar* MainMenu1;
    Panel* Panel1;
    QLabel* Label1;
    DBEdit* DBEdit1;
    QLabel* Label2;
    DBEdit* DBEdit2;
    QLabel* Label3;
    DBEdit* DBEdit3;
    QLabel* Label4;
    DBLookupComboBox* DBLookupComboBox1;
    QLabel* Label5;
    DBLookupComboBox* DBLookupComboBox2;
    Panel* Panel2;
    DBGrid* DBGrid1;

private:
    InlineEntryPanel entry_;
};
