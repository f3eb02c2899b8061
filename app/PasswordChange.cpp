/*
 * Checks a new password, hashes and stores it, and tells whether an environment variable overrides
 * the stored one. Callers are expected to run the check first, because storing does not repeat it.
 */
#include "PasswordChange.h"

#include "PasswordHash.h"

namespace PasswordChange {

QString problemWith(const QString& password, const QString& again)
{
    if (password.isEmpty())
        return QStringLiteral("Пустой пароль не принимается.");
    if (password != again)
        return QStringLiteral("Пароли не совпадают.");
    return {};
}

QString store(UserSettings::Role role, const QString& password, QByteArray* hash)
{
    const QByteArray made = PasswordHash::make(password);
    if (made.isEmpty())
        return QStringLiteral("Не удалось вычислить хэш пароля: не хватает памяти.");
    if (const QString failed = UserSettings::setPasswordHash(role, made); !failed.isEmpty())
        return failed;
    // Reached only after the file was written, so on failure the caller's hash stays untouched.
    if (hash)
        *hash = made;
    return {};
}

const char* overridingVariable(UserSettings::Role role)
{
    const char* variable = role == UserSettings::Role::Warehouse ? "TROVEL_WAREHOUSE_PASSWORD_HASH"
                                                                 : "TROVEL_SALES_PASSWORD_HASH";
    // A variable set to an empty value counts as set.
    return qEnvironmentVariableIsSet(variable) ? variable : nullptr;
}

}
