/*
 * Defines both logging categories; debug messages stay off by default.
 */
#include "Logging.h"

Q_LOGGING_CATEGORY(trovelData, "trovel.data", QtInfoMsg)
Q_LOGGING_CATEGORY(trovelServer, "trovel.server", QtInfoMsg)
