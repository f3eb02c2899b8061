#pragma once

#include "PasswordCheckAhead.h"
#include "Settings.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class StretchedPicture;

// The login window, the program's main window. A login and password pair opens its role's workspace; a wrong pair
// opens nothing and says nothing. Closing the window (by "Закрыть" or the title bar) emits closed(), on which
// start-up ends the program.
//
// Start-up shows it before the shop's tables are read and reads them behind it: a thin bar at its foot follows the
// reading, and the window takes input meanwhile. A pair that matches before the workspaces exist is kept, and its
// workspaces open as soon as start-up has made them (finishReading()).
class TfAvtoriz : public QWidget {
    Q_OBJECT

public:
    explicit TfAvtoriz(const Roles& roles, QWidget* parent = nullptr);

    // The workspaces the roles open; not owned. Either may be null until its window exists.
    void setWorkspaces(QWidget* fKsklad, QWidget* fRZala);
    // The pairs "Войти" checks; a password changed while the program runs is put here.
    Roles& roles() { return roles_; }

    // How far the reading of the tables has got; lets the window system's events through, so that the window stays
    // painted and takes what the user types.
    void showReading(int tablesDone, int tableCount);
    // The tables are read and the workspaces made: the bar goes, and a pair that matched meanwhile opens its
    // workspaces now.
    void finishReading();

    // "Войти": the warehouse pair shows the warehouse workspace, then the sales-floor pair shows the sales-floor
    // workspace; both open when both roles share the pair. An open workspace is brought to the front.
    void Button1Click();
    // "Очистить": empties the login, then the password.
    void Button2Click();
    // "Закрыть": closes the window, which ends the program.
    void Button3Click();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool pairMatches(const RoleCredentials& role);
    // The typed password checked against the hash of each role the typed login names, once the typing pauses.
    void checkTypedPairAhead();

    Roles roles_;
    PasswordCheckAhead checkAhead_;
    QTimer* typingPause_;
    QWidget* fKsklad_ = nullptr;
    QWidget* fRZala_ = nullptr;
    // The roles whose pair matched while the tables were read, opened by finishReading().
    bool warehouseWaiting_ = false;
    bool salesWaiting_ = false;

    QFrame* Panel1;
    StretchedPicture* Image1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QProgressBar* ReadingBar;
};
