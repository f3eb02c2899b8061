#pragma once

#include "Signatories.h"

#include <QByteArray>
#include <QString>

// A role's login and the salted hash of its password (PasswordHash); the password itself is never held.
struct RoleCredentials {
    QString login;
    QByteArray passwordHash;
    // Where a hash that is not the default was read, as messages name it: the settings file and its key; empty for
    // the environment variable and the default.
    QString hashOrigin = {};
};

// The two roles, in the order the login window checks them.
struct Roles {
    RoleCredentials warehouse;
    RoleCredentials sales;
};

// The installation's settings. The program reads them once at start-up from the environment and, for what the
// environment leaves unset, from the user's settings file (UserSettings):
//   TROVEL_DATABASE                    the database file; else the file chosen at the first start; default
//                                      $XDG_DATA_HOME/trovel/magazin.db (~/.local/share/trovel/magazin.db when
//                                      XDG_DATA_HOME is unset)
//   TROVEL_WAREHOUSE_LOGIN / _PASSWORD_HASH   default "1" and a hash of "1"
//   TROVEL_SALES_LOGIN / _PASSWORD_HASH       default "2" and a hash of "2"
//   TROVEL_SIGNATORY_RESPONSIBLE / _STOREKEEPER / _DIRECTOR   the signatories printed on the acts (Signatories)
// A variable that is unset or empty takes its default, except a password hash's and a signatory's: one that is set,
// even to an empty text, wins over the default. A password hash the environment leaves unset comes from the settings
// file when it holds one ("--set-password"), else it is the default. An empty password hash disables that role's
// login; the program refuses any other hash it cannot use before it starts (passwordSettingsProblem).
struct Settings {
    QString databasePath;
    Roles roles;
    Signatories signatories;

    static Settings load();
};

// The signatories alone, for the tools that print the shop's documents.
Signatories signatoriesFromEnvironment();
