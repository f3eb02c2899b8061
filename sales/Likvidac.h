#pragma once

#include "ActScreen.h"

// The warehouse's return acts: the lines record goods and quantity only; the menu prints the write-off act and the
// return act. A new act is inserted in the acts' current order.
class TfLikvidac : public ActScreen {
public:
    TfLikvidac();
};
