/*
 * Asks for the current password and a new one twice, then replaces the role's hash. Pressing OK
 * runs three steps in order: verify the current password, compare the new ones, store the hash. A
 * failure in any of them returns before the base accept, which keeps the dialog open. The menu
 * command wraps this with a check of the environment before and a notice after.
 */
#include "PasswordDialog.h"

#include "PasswordChange.h"
#include "PasswordHash.h"
#include "Ui.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
QLineEdit* passwordEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}
}

// Keeps a reference to the credentials, so they must outlive the dialog.
PasswordDialog::PasswordDialog(UserSettings::Role role, RoleCredentials& credentials, QWidget* parent)
    : QDialog(parent), role_(role), credentials_(credentials)
{
    setObjectName(QStringLiteral("passwordDialog"));
    setWindowTitle(QStringLiteral("Сменить пароль"));
    auto* form = new QFormLayout(this);
    current_ = passwordEdit(this, "current");
    password_ = passwordEdit(this, "password");
    again_ = passwordEdit(this, "again");
    form->addRow(QStringLiteral("Текущий пароль:"), current_);
    form->addRow(QStringLiteral("Новый пароль:"), password_);
    form->addRow(QStringLiteral("Новый пароль ещё раз:"), again_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &PasswordDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PasswordDialog::reject);
    setMinimumWidth(360);
}

void PasswordDialog::accept()
{
    // Checked against the hash in memory. An empty hash matches no password, so a role without one
    // cannot get its first password here.
    if (!PasswordHash::matches(current_->text(), credentials_.passwordHash)) {
        errorReport(QStringLiteral("Текущий пароль введён неверно"));
        current_->clear();
        current_->setFocus();
        return;
    }
    // The current password is left in its field here, as it has already been found right; only the
    // new pair has to be typed again.
    if (const QString problem = PasswordChange::problemWith(password_->text(), again_->text()); !problem.isEmpty()) {
        errorReport(problem);
        password_->clear();
        again_->clear();
        password_->setFocus();
        return;
    }
    QByteArray hash;
    // When storing fails all three fields keep their text, so OK can simply be pressed again.
    if (const QString failed = PasswordChange::store(role_, password_->text(), &hash); !failed.isEmpty()) {
        errorReport(failed);
        return;
    }
    // Changed only after the file was written, so memory and file do not part when the write
    // fails. The origin is read anew because the hash may have come from elsewhere before.
    credentials_.passwordHash = hash;
    credentials_.hashOrigin = UserSettings::passwordHashOrigin(role_);
    QDialog::accept();
}

void changePassword(QWidget* parent, UserSettings::Role role, RoleCredentials& credentials)
{
    // Asked before the dialog opens: a hash written to the file would have no effect while the
    // variable is set.
    if (const char* variable = PasswordChange::overridingVariable(role)) {
        errorReport(QStringLiteral("Пароль этой роли задаёт переменная окружения %1: он меняется там, а не в программе")
                        .arg(QLatin1String(variable)));
        return;
    }
    PasswordDialog dialog(role, credentials, parent);
    if (Ui::current().showModal(&dialog) == QDialog::Accepted)
        notice(QStringLiteral("Пароль изменён. Новый пароль действует со следующего входа."));
}
