#pragma once

#include "SimpleList.h"

// "Формы ликвидации": the forms of disposal of defective goods, edited in the grid and with the navigator; a title click orders them.
class TfFormLikvid : public SimpleList {
public:
    TfFormLikvid();
};
