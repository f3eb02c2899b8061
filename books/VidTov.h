#pragma once

#include "LongLivedScreen.h"

class BitBtn;
class DBGrid;
class DBNavigator;
class Panel;

// "Виды товаров": the kinds of goods, edited in the grid and with the navigator.
class TfVidTov : public LongLivedScreen {
public:
    TfVidTov();

    void FormShow() override;
    void BitBtn1Click();

    Panel* Panel1;
    DBNavigator* DBNavigator1;
    BitBtn* BitBtn1;
    Panel* Panel2;
    DBGrid* DBGrid1;
};
