#pragma once

#include "LongLivedScreen.h"

class BitBtn;
class DBGrid;
class Panel;
class QFrame;
class QGroupBox;

// "Клиентская база": the clients with discount cards, edited in the grid or in the record dialogs TfDobKl and TfRedKl,
// deleted after a question, ordered by a title click or by name. It opens at its design position.
class TfKlBaza : public LongLivedScreen {
public:
    TfKlBaza();

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void DBGrid1TitleClick(const QString& field);

    Panel* Panel1;
    DBGrid* DBGrid1;
    Panel* Panel2;
    BitBtn* BitBtn6;
    QFrame* Bevel1;
    QGroupBox* GroupBox1;
    BitBtn* BitBtn1;
    BitBtn* BitBtn2;
    BitBtn* BitBtn4;
    BitBtn* BitBtn5;
};
