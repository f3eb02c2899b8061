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
class QLabel;
class QMenuBar;

// "Претензии": the clients' claims, listed in a grid and entered on the panel above it. "Новая претензия" orders the
// claims by number and adds one; "Сохранить" writes the date, the client and the text into it and posts it;
// "Отменить" drops it. Shown modally by the sales-floor workspace and by the write-off act screen, whose claim box
// lists the same claims. Created once at start-up and only hidden when closed, so a claim being entered stays
// pending and the picker keeps its date.
class TfPretenz : public LongLivedScreen {
public:
    TfPretenz();

    void BitBtn1Click();
    void N1Click();
    void N2Click();
    void N3Click();
    void DBGrid1TitleClick(const QString& field);

    QMenuBar* MainMenu1;
    Panel* Panel1;
    BitBtn* BitBtn1;
    QLabel* Label1;
    DateTimePicker* DateTimePicker1;
    QLabel* Label2;
    DBLookupComboBox* DBLookupComboBox1;
    QLabel* Label3;
    DBEdit* DBEdit1;
    DBGrid* DBGrid1;

private:
    std::optional<InlineEntryPanel> entry_;
};
