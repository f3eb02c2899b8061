#pragma once

#include "CategoryDialog.h"

class Panel;

// "Добавление записи" of the categories: a new category from a name (letters only) and a kind.
class TfDobKatTov : public CategoryDialog {
public:
    TfDobKatTov();

    void Button1Click();

    Panel* Panel2;
    Panel* Panel1;
};

// The add dialog while it exists.
extern TfDobKatTov* fDobKatTov;
