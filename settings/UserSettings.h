#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// What the program itself remembers for its user, in ~/.config/trovel/trovel.conf ($XDG_CONFIG_HOME/trovel/trovel.conf
// when that is an absolute path), whatever the program's file is called: the database file chosen at the first
// start, the roles' password hashes set with "--set-password" or "Сменить пароль…", and the date of the last backup.
// The file is the user's alone: its folder is made with mode 0700 and the file is left with mode 0600 after each
// write. The environment's settings win over it (Settings).
namespace UserSettings {

enum class Role { Warehouse, Sales };

QString filePath();

// The database file remembered at the first start; empty when none.
QString databasePath();
// The role's password hash written here; none when the file holds none (an empty one locks the role).
std::optional<QByteArray> passwordHash(Role role);
// Where a role's hash is kept, as messages name it: the file and the key.
QString passwordHashOrigin(Role role);
// When the last backup was made; invalid when never.
QDateTime lastBackup();

// Each write returns an error message, in Russian; empty when the file was written.
QString setDatabasePath(const QString& path);
QString setPasswordHash(Role role, const QByteArray& hash);
QString setLastBackup(const QDateTime& when);

}
