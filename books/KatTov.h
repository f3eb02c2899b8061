#pragma once

#include "LongLivedScreen.h"

class DBGrid;
class Panel;
class QMenuBar;
class QPushButton;

// "Категории товаров": the goods categories, added and changed in the record dialogs TfDobKatTov and TfRedKatTov,
// deleted after a question, also edited in the grid.
class TfKatTov : public LongLivedScreen {
public:
    TfKatTov();

    void FormShow() override;
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void N1Click();

    QMenuBar* MainMenu1;
    Panel* Panel2;
    DBGrid* DBGrid1;
    Panel* Panel1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button4;
};
