#pragma once

#include "Settings.h"

#include <QString>

// The installation's settings over a data source with the two roles at their defaults (login "1" with password "1",
// "2" with "2"), whatever the environment the tests run in sets for them.
inline Settings defaultRolesOver(const QString& dataSource)
{
    for (const char* name : {"TROVEL_WAREHOUSE_LOGIN", "TROVEL_WAREHOUSE_PASSWORD_HASH", "TROVEL_SALES_LOGIN",
                             "TROVEL_SALES_PASSWORD_HASH"})
        qunsetenv(name);
    Settings settings = Settings::load();
    settings.databasePath = dataSource;
    return settings;
}
