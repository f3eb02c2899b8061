#pragma once

#include "SimpleList.h"

// "Виды товаров": the kinds of goods, edited in the grid and with the navigator.
class TfVidTov : public SimpleList {
public:
    TfVidTov();
};
