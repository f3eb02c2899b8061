#pragma once

#include "LongLivedScreen.h"

class BitBtn;
class DBGrid;
class DBNavigator;
class Panel;

// "Формы ликвидации": the forms of disposal of defective goods, edited in the grid and with the navigator; a title click orders them.
class TfFormLikvid : public LongLivedScreen {
public:
    TfFormLikvid();

    void FormShow() override;
    void BitBtn1Click();
    void DBGrid1TitleClick(const QString& field);

    Panel* Panel1;
    DBGrid* DBGrid1;
    Panel* Panel2;
    DBNavigator* DBNavigator1;
    BitBtn* BitBtn1;
};
