#pragma once

#include "ClientDialog.h"

class Panel;

// "Редактирвоание записи" of the clients: the current client's columns, shown and written back.
class TfRedKl : public ClientDialog {
public:
    TfRedKl();

    void Button1Click();

    Panel* Panel1;
    Panel* Panel2;
};

// The change dialog while it exists.
extern TfRedKl* fRedKl;
