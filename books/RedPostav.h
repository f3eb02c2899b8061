#pragma once

#include "SupplierDialog.h"

class Panel;

// "Изменение записи" of the suppliers: the current supplier's five texts, shown and written back.
class TfRedPostav : public SupplierDialog {
public:
    TfRedPostav();

    void Button1Click();

    Panel* Panel1;
    Panel* Panel2;
};

// The change dialog while it exists.
extern TfRedPostav* fRedPostav;
