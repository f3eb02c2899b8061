#pragma once

#include "SimpleList.h"

// "Отделы": the departments of the shop, edited in the grid and with the navigator; a title click orders them.
class TfOtdel : public SimpleList {
public:
    TfOtdel();
};
