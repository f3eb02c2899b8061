#pragma once

#include "Settings.h"
#include "UserSettings.h"

#include <QDialog>

class QLineEdit;

// "Сменить пароль": the role's current password and the new one twice. "ОК" keeps the dialog open with a message
// while the current password is wrong or the two new ones cannot be taken (PasswordChange), emptying what is to be
// typed again; otherwise it writes the new hash into the user's settings file and into `credentials`, which the
// login window checks at the next login.
class PasswordDialog : public QDialog {
public:
    PasswordDialog(UserSettings::Role role, RoleCredentials& credentials, QWidget* parent = nullptr);

    void accept() override;

private:
    UserSettings::Role role_;
    RoleCredentials& credentials_;
    QLineEdit* current_;
    QLineEdit* password_;
    QLineEdit* again_;
};

// The menu command: refuses at once, saying so, while the environment sets the role's hash (it wins over the file);
// otherwise shows the dialog and, once the password is changed, says it holds from the next login.
void changePassword(QWidget* parent, UserSettings::Role role, RoleCredentials& credentials);
