#pragma once

#include "Settings.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class StretchedPicture;

// The login window, the program's main window. A login and password pair opens its role's workspace; a wrong pair
// opens nothing and says nothing. Closing the window (by "Закрыть" or the title bar) emits closed(), on which
// start-up ends the program.
class TfAvtoriz : public QWidget {
    Q_OBJECT

public:
    explicit TfAvtoriz(const Roles& roles, QWidget* parent = nullptr);

    // The workspaces the roles open; not owned. Either may be null until its window exists.
    void setWorkspaces(QWidget* fKsklad, QWidget* fRZala);
    // The pairs "Войти" checks; a password changed while the program runs is put here.
    Roles& roles() { return roles_; }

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
    Roles roles_;
    QWidget* fKsklad_ = nullptr;
    QWidget* fRZala_ = nullptr;

    QFrame* Panel1;
    StretchedPicture* Image1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
};
