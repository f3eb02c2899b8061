/*
 * Keeps a few values in one INI file under the user's configuration folder. The public getters and
 * setters only choose a key and convert the value; read and write do the file work and open the
 * file anew at each call, so nothing is cached between calls. Setters pass back write's message,
 * which is empty on success.
 */
#include "UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
constexpr QFileDevice::Permissions ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions ownerOnlyFolder = ownerOnlyFile | QFileDevice::ExeOwner;

const QString databaseKey = QStringLiteral("database/path");
const QString lastBackupKey = QStringLiteral("backup/last");

QString passwordHashKey(UserSettings::Role role)
{
    return role == UserSettings::Role::Warehouse ? QStringLiteral("warehouse/password_hash")
                                                 : QStringLiteral("sales/password_hash");
}

QString configHome()
{
    // XDG: a relative XDG_CONFIG_HOME is invalid and must be ignored.
    const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    return home.isEmpty() || QDir::isRelativePath(home) ? QDir::homePath() + QStringLiteral("/.config") : home;
}

QVariant read(const QString& key)
{
    const QString path = UserSettings::filePath();
    // A missing file gives an invalid QVariant, which becomes an empty path, no password hash or
    // an invalid date in the getters.
    if (!QFileInfo::exists(path))
        return {};
    return QSettings(path, QSettings::IniFormat).value(key);
}

// Makes the folder for the user alone and the file, before anything is in it, readable by the user alone; QSettings
// keeps an existing file's permissions when it replaces it, and the mode is set again once it is written.
QString write(const QString& key, const QVariant& value)
{
    const QString path = UserSettings::filePath();
    const QString folder = QFileInfo(path).absolutePath();
    const QString failed = QStringLiteral("Не удалось записать настройки в файл %1").arg(path);
    // Only a folder made here gets the owner-only mode; one that already exists keeps its
    // permissions.
    if (!QFileInfo::exists(folder) && !(QDir().mkpath(folder) && QFile::setPermissions(folder, ownerOnlyFolder)))
        return failed;
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnlyFile))
            return failed;
    }
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(key, value);
        // Writing is forced now because status() can report a failed write only after it was
        // tried. The enclosing block then destroys the QSettings before the permissions are set on
        // the finished file.
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return failed;
    }
    return QFile::setPermissions(path, ownerOnlyFile) ? QString() : failed;
}
}

namespace UserSettings {

QString filePath() { return configHome() + QStringLiteral("/trovel/trovel.conf"); }

QString passwordHashOrigin(Role role) { return filePath() + QStringLiteral(", ") + passwordHashKey(role); }

QString databasePath() { return read(databaseKey).toString(); }

std::optional<QByteArray> passwordHash(Role role)
{
    const QVariant value = read(passwordHashKey(role));
    // Validity, not emptiness, decides: a key stored with an empty text returns an empty hash, and
    // only an absent key returns nullopt.
    return value.isValid() ? std::optional(value.toString().toLatin1()) : std::nullopt;
}

QDateTime lastBackup() { return QDateTime::fromString(read(lastBackupKey).toString(), Qt::ISODate); }

QString setDatabasePath(const QString& path) { return write(databaseKey, path); }

QString setPasswordHash(Role role, const QByteArray& hash)
{
    return write(passwordHashKey(role), QString::fromLatin1(hash));
}

// Qt::ISODate keeps whole seconds, so milliseconds are lost; lastBackup must parse the same
// format.
QString setLastBackup(const QDateTime& when) { return write(lastBackupKey, when.toString(Qt::ISODate)); }

}
