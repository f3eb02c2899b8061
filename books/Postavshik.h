#pragma once

#include "LongLivedScreen.h"

class BitBtn;
class DBGrid;
class Panel;
class QFrame;
class QLabel;

// "Поставщики": the suppliers in a read-only grid, added and changed in the record dialogs TfDobPostav and
// TfRedPostav, deleted after a question, re-read, and ordered by a title click or by organisation name.
class TfPostavshik : public LongLivedScreen {
public:
    TfPostavshik();

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void DBGrid1TitleClick(const QString& field);

    Panel* Panel2;
    DBGrid* DBGrid1;
    Panel* Panel1;
    BitBtn* BitBtn1;
    BitBtn* BitBtn2;
    BitBtn* BitBtn3;
    BitBtn* BitBtn4;
    QFrame* Bevel1;
    QLabel* Label1;
    BitBtn* BitBtn6;
    QFrame* Bevel2;
    BitBtn* BitBtn5;
};
