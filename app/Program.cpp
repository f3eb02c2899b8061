#include "Program.h"

Program::Program(const Settings& settings)
{
    // The start-up list: one line per object, in this order; each later window takes its numbered place.
    fAvtoriz = std::make_unique<TfAvtoriz>(settings.roles); //  1 login window, the main window
    //  2 fmMain       goods list window
    //  3 fmDM         data module over settings.databasePath: it connects and opens every dataset, shows each
    //                 failure with errorReport, one by one, and start-up goes on
    fKsklad = std::make_unique<TfKsklad>(); //  4 warehouse workspace
    //  5 fPostavshik   6 fVidTov   7 fKatTov   8 fOtdel   9 fRedDobTov  10 fPrihod  11 fPeremesh  12 fLikvid
    // 13 fFormLikvid
    fRZala = std::make_unique<TfRZala>(); // 14 sales-floor workspace
    // 15 fKlBaza  16 fPretenz  17 fLikvidac  18 fProd  19 fBonus
    fOProgr = std::make_unique<TfOProgr>(); // 20 About window
    wire();
}

Program::~Program() = default;

// Every screen a menu opens is named here once it exists.
void Program::wire()
{
    fAvtoriz->setWorkspaces(fKsklad.get(), fRZala.get());
    fKsklad->setScreens({
        .fOProgr = fOProgr.get(),
    });
    fRZala->setScreens({
        .fOProgr = fOProgr.get(),
    });
}
