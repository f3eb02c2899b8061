#pragma once

#include "AnalyticsScreen.h"
#include "Avtoriz.h"
#include "Bonus.h"
#include "DM.h"
#include "FormLikvid.h"
#include "KatTov.h"
#include "KlBaza.h"
#include "Kslad.h"
#include "Likvid.h"
#include "Likvidac.h"
#include "Main.h"
#include "OProgr.h"
#include "Otdel.h"
#include "Peremesh.h"
#include "Postavshik.h"
#include "Pretenz.h"
#include "Prihod.h"
#include "Prod.h"
#include "RZala.h"
#include "RedDobTov.h"
#include "ServerLinkNotice.h"
#include "StockBalancesScreen.h"
#include "Settings.h"
#include "VidTov.h"
#include "ShopReports.h"

#include <memory>

// The program's long-lived objects, each reachable by its instance name. The constructor creates them in the fixed
// start-up order, all hidden, and then wires the login window to the workspaces and the menus to their screens;
// they are destroyed in the reverse order when the Program goes. Start-up shows fAvtoriz, the main window.
class Program {
public:
    // Whether the login window is on screen while the data module opens, taking input (the program's start), or
    // every window stays hidden until the caller shows one.
    enum class Login { Hidden, ShownWhileReading };

    explicit Program(const Settings& settings, Login login = Login::Hidden);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    std::unique_ptr<TfAvtoriz> fAvtoriz;
    std::unique_ptr<TfmMain> fmMain;
    std::unique_ptr<TfmDM> fmDM;
    std::unique_ptr<ServerLinkNotice> serverLinkNotice;
    std::unique_ptr<ShopReports> shopReports;
    std::unique_ptr<TfKsklad> fKsklad;
    std::unique_ptr<TfPostavshik> fPostavshik;
    std::unique_ptr<TfVidTov> fVidTov;
    std::unique_ptr<TfKatTov> fKatTov;
    std::unique_ptr<TfOtdel> fOtdel;
    std::unique_ptr<TfRedDobTov> fRedDobTov;
    std::unique_ptr<TfPrihod> fPrihod;
    std::unique_ptr<TfPeremesh> fPeremesh;
    std::unique_ptr<TfLikvid> fLikvid;
    std::unique_ptr<TfFormLikvid> fFormLikvid;
    std::unique_ptr<TfRZala> fRZala;
    std::unique_ptr<TfKlBaza> fKlBaza;
    std::unique_ptr<TfPretenz> fPretenz;
    std::unique_ptr<TfLikvidac> fLikvidac;
    std::unique_ptr<TfProd> fProd;
    std::unique_ptr<TfBonus> fBonus;
    std::unique_ptr<TfOProgr> fOProgr;
    std::unique_ptr<StockBalancesScreen> fOstatki;
    std::unique_ptr<AnalyticsScreen> fAnalitika;

private:
    void wire();
};
