/*
 * Starts from the default names and overwrites those whose environment variable is set, reading
 * the environment at each call, so a later change reaches only a new result.
 */
#include "Signatories.h"

#include <QtGlobal>

namespace reports {

namespace {

void override(QString& value, const char* variable)
{
    if (qEnvironmentVariableIsSet(variable))
        value = qEnvironmentVariable(variable);
}

}

Signatories Signatories::fromEnvironment()
{
    Signatories names;
    override(names.responsible, "TROVEL_SIGNATORY_RESPONSIBLE");
    override(names.storekeeper, "TROVEL_SIGNATORY_STOREKEEPER");
    override(names.director, "TROVEL_SIGNATORY_DIRECTOR");
    return names;
}

}
