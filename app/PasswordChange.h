#pragma once

#include "UserSettings.h"

#include <QByteArray>
#include <QString>

// A role's new password, as "--set-password" and "Сменить пароль…" take it: typed twice, never empty, stored as its
// Argon2id hash (PasswordHash, the cost "--hash-password" uses) in the user's settings file.
namespace PasswordChange {

// Why the two typings cannot be taken ("Пароли не совпадают", an empty password); empty when they can.
QString problemWith(const QString& password, const QString& again);

// Hashes the password and writes the hash for the role into the settings file. Returns the error message, empty
// when written; `hash`, when given, receives what was written.
QString store(UserSettings::Role role, const QString& password, QByteArray* hash = nullptr);

// The environment variable that holds the role's hash, and wins over the file, when it is set; null otherwise.
const char* overridingVariable(UserSettings::Role role);

}
