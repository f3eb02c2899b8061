#pragma once

#include "Settings.h"
#include "Workspace.h"

#include <functional>

class QAction;
class QDialog;
class QLabel;

// The warehouse workspace. Each menu item shows its screen modally; an item whose screen has not been given yet does
// nothing. "Выйти" hides the workspace. The menu "Склад" also backs up the shop's database file, restores it from a
// copy (both disabled on a server, whose backups trovel-db makes) and changes the warehouse's password; while the
// last backup is older than 7 days, or there was none, a line at the foot of the workspace says so as it shows.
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

    // What the backup and password commands work on; not owned.
    struct Shop {
        QString dataSource;                // the shop's database: a file, or a server's (the backup items disabled)
        RoleCredentials* warehouse = nullptr; // what the login window checks for the warehouse
        std::function<void()> restart;     // starts the program again once a restore has closed the connection
    };

    TfKsklad();

    void setScreens(const Screens& screens);
    void setShop(Shop shop);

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
    void backupClick();
    void restoreClick();
    void passwordClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showBackupReminder();

    Screens screens_;
    Shop shop_;
    QAction* backupItem_;
    QAction* restoreItem_;
    QLabel* backupReminder_;
};
