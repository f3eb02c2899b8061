#pragma once

#include "ClientDialog.h"

class Panel;

// "Добавление записи" of the clients: a new client; the name and the address take letters only.
class TfDobKl : public ClientDialog {
public:
    TfDobKl();

    void Button1Click();

    Panel* Panel2;
    Panel* Panel1;
};

// The add dialog while it exists.
extern TfDobKl* fDobKl;
