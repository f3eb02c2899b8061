#pragma once

#include "SupplierDialog.h"

class Panel;

// "Добавление записи" of the suppliers: a new supplier from five texts.
class TfDobPostav : public SupplierDialog {
public:
    TfDobPostav();

    void Button1Click();

    Panel* Panel2;
    Panel* Panel1;
};

// The add dialog while it exists.
extern TfDobPostav* fDobPostav;
