#pragma once

#include "DM.h"

// Makes a data module the program's fmDM, as start-up does, for as long as it lives.
class ProgramModule {
public:
    ProgramModule() = default;
    ProgramModule(const ProgramModule&) = delete;
    ProgramModule& operator=(const ProgramModule&) = delete;
    ~ProgramModule() { fmDM = nullptr; }

    void set(TfmDM& dm) { fmDM = &dm; }
};
