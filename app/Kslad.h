#pragma once

#include "Workspace.h"

class QDialog;

// The warehouse workspace. Each menu item shows its screen modally; an item whose screen has not been given yet does
// nothing. "Выйти" hides the workspace.
class TfKsklad : public Workspace {
public:
    // The windows the menu shows; not owned.
    struct Screens {
        QDialog* fmMain = nullptr;      // N2 "Товар"
        QDialog* fOstatki = nullptr;    // N13 "Остатки товара"
        QDialog* fAnalitika = nullptr;  // N14 "Аналитика"
        QDialog* fPrihod = nullptr;     // G1 "Приход товара"
        QDialog* fPeremesh = nullptr;   // N9 "Перемещение товара "
        QDialog* fPostavshik = nullptr; // N5 "Поставщики"
        QDialog* fOtdel = nullptr;      // N8 "Отделы"
        QDialog* fVidTov = nullptr;     // N6 "Виды товаров"
        QDialog* fKatTov = nullptr;     // N7 "Категории товаров"
        QDialog* fLikvidac = nullptr;   // N11 "Оформление акта возврата"
        QDialog* fOProgr = nullptr;     // N12 "О программе"
    };

    TfKsklad();

    void setScreens(const Screens& screens);

    void N2Click();
    void N13Click();
    void N14Click();
    void G1Click();
    void N9Click();
    void N5Click();
    void N8Click();
    void N6Click();
    void N7Click();
    void N11Click();
    void N12Click();
    void N3Click();

private:
    Screens screens_;
};
