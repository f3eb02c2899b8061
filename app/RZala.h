#pragma once

#include "Workspace.h"

class QDialog;

// The sales-floor workspace. Each menu item shows its screen modally; an item whose screen has not been given yet
// does nothing. "Выйти" hides the workspace.
class TfRZala : public Workspace {
public:
    // The windows the menu shows; not owned.
    struct Screens {
        QDialog* fProd = nullptr;    // N1 "Продажи"
        QDialog* fKlBaza = nullptr;  // N2 "Клиентская база"
        QDialog* fOstatki = nullptr; // N9 "Остатки товара"
        QDialog* fAnalitika = nullptr; // N10 "Аналитика"
        QDialog* fLikvid = nullptr;  // N7 "Оформление акта списания"
        QDialog* fPretenz = nullptr; // N8 "Претензии"
        QDialog* fOProgr = nullptr;  // N3 "О программе"
    };

    TfRZala();

    void setScreens(const Screens& screens);

    void N1Click();
    void N2Click();
    void N9Click();
    void N10Click();
    void N7Click();
    void N8Click();
    void N3Click();
    void N5Click();

private:
    Screens screens_;
};
