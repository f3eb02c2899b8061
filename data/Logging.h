#pragma once

#include <QLoggingCategory>

// What the data layer logs, for an administrator (QT_LOGGING_RULES="trovel.*=true"): `trovel.data` for the store and
// the shared tables, `trovel.server` for the link to a database server and what the server says. Nothing logged
// ever holds a password (maskedSecrets).
Q_DECLARE_LOGGING_CATEGORY(trovelData)
Q_DECLARE_LOGGING_CATEGORY(trovelServer)
