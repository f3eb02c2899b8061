#pragma once

#include "CategoryDialog.h"

class Panel;

// "Изменение записи" of the categories: the current category's name and kind, shown and written back.
class TfRedKatTov : public CategoryDialog {
public:
    TfRedKatTov();

    void Button1Click();

    Panel* Panel1;
    Panel* Panel2;
};

// The change dialog while it exists.
extern TfRedKatTov* fRedKatTov;
