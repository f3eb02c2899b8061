#pragma once

#include "Avtoriz.h"
#include "DM.h"
#include "Kslad.h"
#include "OProgr.h"
#include "RZala.h"
#include "Settings.h"

#include <memory>

// The program's long-lived objects, each reachable by its instance name. The constructor creates them in the fixed
// start-up order, all hidden, and then wires the login window to the workspaces and the menus to their screens;
// they are destroyed in the reverse order when the Program goes. Start-up shows fAvtoriz, the main window.
class Program {
public:
    explicit Program(const Settings& settings);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    std::unique_ptr<TfAvtoriz> fAvtoriz;
    std::unique_ptr<TfmDM> fmDM;
    std::unique_ptr<TfKsklad> fKsklad;
    std::unique_ptr<TfRZala> fRZala;
    std::unique_ptr<TfOProgr> fOProgr;

private:
    void wire();
};
