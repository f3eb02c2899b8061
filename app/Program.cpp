#include "Program.h"

#include "OnScreen.h"
#include "PrintCommand.h"
#include "Restart.h"
#include "RunReport.h"
#include "Ui.h"

Program::Program(const Settings& settings, Login login)
{
    // The start-up list, one object per step in this fixed order; each later window takes its numbered place.
    //  1 fAvtoriz: the login window, the main window.
    fAvtoriz = std::make_unique<TfAvtoriz>(settings.roles);
    TfmDM::Progress progress;
    if (login == Login::ShownWhileReading) {
        // A person needs seconds to type a login and a password: the tables are read meanwhile.
        fAvtoriz->show();
        fAvtoriz->showReading(0, 1);
        // The reading takes both cores: it starts once the window system has put the login window on screen.
        waitUntilOnScreen(*fAvtoriz, 250);
        progress = [this](int tablesDone, int tableCount) { fAvtoriz->showReading(tablesDone, tableCount); };
    }
    //  2 fmMain: the goods list window.
    fmMain = std::make_unique<TfmMain>();
    //  3 fmDM: connects and opens every dataset; each failure is shown as it comes and start-up goes on.
    fmDM = std::make_unique<TfmDM>(settings.databasePath, errorReport, progress);
    ::fmDM = fmDM.get();
    // While the database server cannot be reached, every window says so in its title.
    serverLinkNotice = std::make_unique<ServerLinkNotice>(*fmDM->ADOConnection1);
    // The data module's report templates and report datasets; print commands run them by name.
    shopReports = std::make_unique<ShopReports>(*fmDM, settings.signatories);
    installReportRunner([this](const QString& templateName) { printShopReport(*shopReports, templateName); });
    // The goods list window came before the data module: it binds to the data sources now that they exist.
    fmMain->bindData();
    //  4 fKsklad: the warehouse workspace.
    fKsklad = std::make_unique<TfKsklad>();
    //  5 fPostavshik: the suppliers.
    fPostavshik = std::make_unique<TfPostavshik>();
    //  6 fVidTov: the kinds of goods.
    fVidTov = std::make_unique<TfVidTov>();
    //  7 fKatTov: the goods categories.
    fKatTov = std::make_unique<TfKatTov>();
    //  8 fOtdel: the departments.
    fOtdel = std::make_unique<TfOtdel>();
    //  9 fRedDobTov: the goods editor.
    fRedDobTov = std::make_unique<TfRedDobTov>();
    // 10 fPrihod: the goods receipts.
    fPrihod = std::make_unique<TfPrihod>();
    // 11 fPeremesh: the transfers to departments.
    fPeremesh = std::make_unique<TfPeremesh>();
    // 12 fLikvid: the write-off acts.
    fLikvid = std::make_unique<TfLikvid>();
    // 13 fFormLikvid: the forms of disposal.
    fFormLikvid = std::make_unique<TfFormLikvid>();
    // 14 fRZala: the sales-floor workspace.
    fRZala = std::make_unique<TfRZala>();
    // 15 fKlBaza: the client base.
    fKlBaza = std::make_unique<TfKlBaza>();
    // 16 fPretenz: the claims.
    fPretenz = std::make_unique<TfPretenz>();
    // 17 fLikvidac: the return acts.
    fLikvidac = std::make_unique<TfLikvidac>();
    // 18 fProd: the sales.
    fProd = std::make_unique<TfProd>();
    // 19 fBonus: the bonus accrual.
    fBonus = std::make_unique<TfBonus>();
    // 20 fOProgr: the About window.
    fOProgr = std::make_unique<TfOProgr>();
    // 21 fOstatki: the stock balances, from both workspaces.
    fOstatki = std::make_unique<StockBalancesScreen>();
    // 22 fAnalitika: the charts of sales and stock, from both workspaces.
    fAnalitika = std::make_unique<AnalyticsScreen>();
    wire();
    fAvtoriz->finishReading();
}

// The members go in the reverse of their order, the start-up order.
Program::~Program()
{
    installReportRunner({});
    ::fmDM = nullptr;
}

// Every screen a menu opens is named here once it exists.
void Program::wire()
{
    fAvtoriz->setWorkspaces(fKsklad.get(), fRZala.get());
    fKsklad->setScreens({
        .fmMain = fmMain.get(),
        .fOstatki = fOstatki.get(),
        .fAnalitika = fAnalitika.get(),
        .fPrihod = fPrihod.get(),
        .fPeremesh = fPeremesh.get(),
        .fPostavshik = fPostavshik.get(),
        .fOtdel = fOtdel.get(),
        .fVidTov = fVidTov.get(),
        .fKatTov = fKatTov.get(),
        .fLikvidac = fLikvidac.get(),
        .fOProgr = fOProgr.get(),
    });
    fKsklad->setShop({
        .dataSource = fmDM->ADOConnection1->dataSource(),
        .warehouse = &fAvtoriz->roles().warehouse,
        .restart = restartProgram,
    });
    fmMain->setScreens({
        .fRedDobTov = fRedDobTov.get(),
        .fKatTov = fKatTov.get(),
        .fVidTov = fVidTov.get(),
    });
    fProd->setScreens({.fBonus = fBonus.get()});
    fRZala->setScreens({
        .fProd = fProd.get(),
        .fKlBaza = fKlBaza.get(),
        .fOstatki = fOstatki.get(),
        .fAnalitika = fAnalitika.get(),
        .fLikvid = fLikvid.get(),
        .fPretenz = fPretenz.get(),
        .fOProgr = fOProgr.get(),
    });
    fLikvid->setScreens({.fPretenz = fPretenz.get(), .fFormLikvid = fFormLikvid.get()});
    fLikvidac->setScreens({.fFormLikvid = fFormLikvid.get()});
}
