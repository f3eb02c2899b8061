#include "Settings.h"

#include "UserSettings.h"

#include <QDir>

namespace {
// Hashes made with "trovel --hash-password" from the default passwords "1" and "2".
constexpr char defaultWarehouseHash[] =
    "$argon2id$v=19$m=65536,t=2,p=1$/kWl67mN7aLAJutCkznuvA$LWeQ58vyGh0Gw5XzjLG5mSskJPKd7SIowz5SvtyZwRM";
constexpr char defaultSalesHash[] =
    "$argon2id$v=19$m=65536,t=2,p=1$dS80+qQMEYSZYmjZKFBG/A$hq5vDcHyxua2MDdmY1py9vsoYXBklw850ux/vkN7nwk";

QString variable(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

QString defaultDatabasePath()
{
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/trovel/magazin.db");
}

// A password hash that is set, even to an empty text, wins over the settings file's and the default: blanking it must
// lock the role, never bring back the well-known default password.
RoleCredentials role(const char* loginVariable, const char* hashVariable, UserSettings::Role role,
                     const QString& login, const char* hash)
{
    RoleCredentials credentials{variable(loginVariable, login), QByteArray(hash)};
    if (qEnvironmentVariableIsSet(hashVariable)) {
        credentials.passwordHash = qgetenv(hashVariable);
    } else if (const std::optional<QByteArray> stored = UserSettings::passwordHash(role)) {
        credentials.passwordHash = *stored;
        credentials.hashOrigin = UserSettings::passwordHashOrigin(role);
    }
    return credentials;
}

void override(QString& value, const char* variable)
{
    if (qEnvironmentVariableIsSet(variable))
        value = qEnvironmentVariable(variable);
}
}

Signatories signatoriesFromEnvironment()
{
    Signatories names;
    override(names.responsible, "TROVEL_SIGNATORY_RESPONSIBLE");
    override(names.storekeeper, "TROVEL_SIGNATORY_STOREKEEPER");
    override(names.director, "TROVEL_SIGNATORY_DIRECTOR");
    return names;
}

Settings Settings::load()
{
    const QString chosen = UserSettings::databasePath();
    return {
        variable("TROVEL_DATABASE", chosen.isEmpty() ? defaultDatabasePath() : chosen),
        {
            role("TROVEL_WAREHOUSE_LOGIN", "TROVEL_WAREHOUSE_PASSWORD_HASH", UserSettings::Role::Warehouse,
                 QStringLiteral("1"), defaultWarehouseHash),
            role("TROVEL_SALES_LOGIN", "TROVEL_SALES_PASSWORD_HASH", UserSettings::Role::Sales, QStringLiteral("2"),
                 defaultSalesHash),
        },
        signatoriesFromEnvironment(),
    };
}
