#pragma once

#include "LongLivedScreen.h"

class BitBtn;
class DBGrid;
class DBNavigator;
class Panel;

// "Отделы": the departments of the shop, edited in the grid and with the navigator; a title click orders them.
class TfOtdel : public LongLivedScreen {
public:
    TfOtdel();

    void FormShow() override;
    void BitBtn1Click();
    void DBGrid1TitleClick(const QString& field);

    Panel* Panel1;
    DBGrid* DBGrid1;
    Panel* Panel2;
    DBNavigator* DBNavigator1;
    BitBtn* BitBtn1;
};
