#include "Kslad.h"

#include "ScreenCommands.h"

#include <QMenu>
#include <QMenuBar>

TfKsklad::TfKsklad() : Workspace("fKsklad", QStringLiteral("ksklad.jpg"))
{
    QMenu* N1 = addSubmenu("N1", QStringLiteral("Склад"));
    addCommand(N1, "N2", QStringLiteral("Товар"), [this] { N2Click(); });
    addCommand(N1, "N13", QStringLiteral("Остатки товара"), [this] { N13Click(); });
    addCommand(N1, "N14", QStringLiteral("Аналитика"), [this] { N14Click(); });
    addCommand(MainMenu1, "G1", QStringLiteral("Приход товара"), [this] { G1Click(); });
    addCommand(MainMenu1, "N9", QStringLiteral("Перемещение товара "), [this] { N9Click(); });
    QMenu* N4 = addSubmenu("N4", QStringLiteral("Справочники"));
    addCommand(N4, "N5", QStringLiteral("Поставщики"), [this] { N5Click(); });
    addCommand(N4, "N8", QStringLiteral("Отделы"), [this] { N8Click(); });
    addCommand(N4, "N6", QStringLiteral("Виды товаров"), [this] { N6Click(); });
    addCommand(N4, "N7", QStringLiteral("Категории товаров"), [this] { N7Click(); });
    QMenu* N10 = addSubmenu("N10", QStringLiteral("Ликвидация брака"));
    addCommand(N10, "N11", QStringLiteral("Оформление акта возврата"), [this] { N11Click(); });
    addCommand(MainMenu1, "N12", QStringLiteral("О программе"), [this] { N12Click(); });
    addCommand(MainMenu1, "N3", QStringLiteral("Выйти"), [this] { N3Click(); });

    setClientSize({648, 492});
}

void TfKsklad::setScreens(const Screens& screens) { screens_ = screens; }

void TfKsklad::N2Click() { showScreen(screens_.fmMain); }
void TfKsklad::N13Click() { showScreen(screens_.fOstatki); }
void TfKsklad::N14Click() { showScreen(screens_.fAnalitika); }
void TfKsklad::G1Click() { showScreen(screens_.fPrihod); }
void TfKsklad::N9Click() { showScreen(screens_.fPeremesh); }
void TfKsklad::N5Click() { showScreen(screens_.fPostavshik); }
void TfKsklad::N8Click() { showScreen(screens_.fOtdel); }
void TfKsklad::N6Click() { showScreen(screens_.fVidTov); }
void TfKsklad::N7Click() { showScreen(screens_.fKatTov); }
void TfKsklad::N11Click() { showScreen(screens_.fLikvidac); }
void TfKsklad::N12Click() { showScreen(screens_.fOProgr); }
void TfKsklad::N3Click() { close(); }
