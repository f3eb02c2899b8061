#pragma once

#include "CategoryDialog.h"

class Panel;
class QPushButton;

// "Изменение записи" of the categories: the current category's name and kind, shown and written back.
class TfRedKatTov : public CategoryDialog {
public:
    TfRedKatTov();

    void Button1Click();

    Panel* Panel1;
    Panel* Panel2;
    QPushButton* Button1;
    QPushButton* Button2;
};

// The change dialog while it exists.
extern TfRedKatTov* fRedKatTov;
