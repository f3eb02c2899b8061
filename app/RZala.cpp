/*
 * Builds the sales-floor menu and opens the chosen screen. The constructor ties each item to a
 * click method, and that method reads screens_ only at the moment of the click. The menu can
 * therefore be built before setScreens hands over the windows.
 */
#include "RZala.h"

#include "ScreenCommands.h"

#include <QMenu>
#include <QMenuBar>

TfRZala::TfRZala() : Workspace("fRZala", QStringLiteral("rzala.jpg"))
{
    addCommand(MainMenu1, "N1", QStringLiteral("Продажи"), [this] { N1Click(); });
    addCommand(MainMenu1, "N2", QStringLiteral("Клиентская база"), [this] { N2Click(); });
    QMenu* N6 = addSubmenu("N6", QStringLiteral("Ликвидация брака"));
    addCommand(N6, "N7", QStringLiteral("Оформление акта списания"), [this] { N7Click(); });
    addCommand(N6, "N8", QStringLiteral("Претензии"), [this] { N8Click(); });
    // Beside the claims: the design's menu bar has no room for more items.
    addCommand(N6, "N9", QStringLiteral("Остатки товара"), [this] { N9Click(); });
    addCommand(N6, "N10", QStringLiteral("Аналитика"), [this] { N10Click(); });
    addCommand(MainMenu1, "N3", QStringLiteral("О программе"), [this] { N3Click(); });
    addCommand(MainMenu1, "N5", QStringLiteral("Выйти"), [this] { N5Click(); });

    setClientSize({452, 405});
}

// Replaces the whole set: a field left out of the argument becomes null, and its menu item goes
// quiet.
void TfRZala::setScreens(const Screens& screens) { screens_ = screens; }

void TfRZala::N1Click() { showScreen(screens_.fProd); }
void TfRZala::N2Click() { showScreen(screens_.fKlBaza); }
void TfRZala::N9Click() { showScreen(screens_.fOstatki); }
void TfRZala::N10Click() { showScreen(screens_.fAnalitika); }
void TfRZala::N7Click() { showScreen(screens_.fLikvid); }
void TfRZala::N8Click() { showScreen(screens_.fPretenz); }
void TfRZala::N3Click() { showScreen(screens_.fOProgr); }
// close() passes through Workspace::closeEvent, so rows still waiting to be settled can keep the
// window open.
void TfRZala::N5Click() { close(); }
