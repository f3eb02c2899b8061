#pragma once

#include "ActScreen.h"

// The sales floor's write-off acts: each line also records the claim it answers and the client; the menu opens the
// claims and prints the exchange bill, the return bill and the refusal letter.
class TfLikvid : public ActScreen {
public:
    TfLikvid();
};
