#include "LibPq.h"

#include "DataError.h"

#include <dlfcn.h>
#include <stdexcept>
#include <string>
#include <variant>

namespace {
constexpr const char* libraryName = "libpq.so.5";

template <typename Function> void bind(void* library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        throw std::runtime_error(std::string(libraryName) + " has no " + name);
}

LibPq load()
{
    void* library = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw std::runtime_error(dlerror());
    // Loaded for the rest of the program's life: connections may be open until its very end.
    LibPq table{};
// Each function of the table, found by its own name.
#define TROVEL_BIND(name) bind(library, table.name, #name)
    TROVEL_BIND(PQbackendPID);
    TROVEL_BIND(PQclear);
    TROVEL_BIND(PQcmdTuples);
    TROVEL_BIND(PQconnectdbParams);
    TROVEL_BIND(PQconnectionNeedsPassword);
    TROVEL_BIND(PQconninfoFree);
    TROVEL_BIND(PQconninfoParse);
    TROVEL_BIND(PQconsumeInput);
    TROVEL_BIND(PQdb);
    TROVEL_BIND(PQerrorMessage);
    TROVEL_BIND(PQexec);
    TROVEL_BIND(PQfinish);
    TROVEL_BIND(PQfreemem);
    TROVEL_BIND(PQftype);
    TROVEL_BIND(PQgetCopyData);
    TROVEL_BIND(PQgetResult);
    TROVEL_BIND(PQgetisnull);
    TROVEL_BIND(PQgetlength);
    TROVEL_BIND(PQgetvalue);
    TROVEL_BIND(PQhost);
    TROVEL_BIND(PQisBusy);
    TROVEL_BIND(PQmakeEmptyPGresult);
    TROVEL_BIND(PQnfields);
    TROVEL_BIND(PQnotifies);
    TROVEL_BIND(PQntuples);
    TROVEL_BIND(PQputCopyData);
    TROVEL_BIND(PQputCopyEnd);
    TROVEL_BIND(PQreset);
    TROVEL_BIND(PQresetPoll);
    TROVEL_BIND(PQresetStart);
    TROVEL_BIND(PQresultErrorField);
    TROVEL_BIND(PQresultStatus);
    TROVEL_BIND(PQsendQuery);
    TROVEL_BIND(PQsendQueryParams);
    TROVEL_BIND(PQsetNoticeProcessor);
    TROVEL_BIND(PQsocket);
    TROVEL_BIND(PQstatus);
    TROVEL_BIND(PQtransactionStatus);
    TROVEL_BIND(PQuser);
#undef TROVEL_BIND
    return table;
}
}

const LibPq& libpq()
{
    // Loaded once, by whichever thread first speaks to a server; a failure is told to every caller.
    static const std::variant<LibPq, QString> loaded = []() -> std::variant<LibPq, QString> {
        try {
            return load();
        } catch (const std::exception& e) {
            return QStringLiteral("The PostgreSQL client library cannot be loaded: %1").arg(QString::fromLocal8Bit(e.what()));
        }
    }();
    if (const QString* error = std::get_if<QString>(&loaded))
        throw DataError(*error);
    return std::get<LibPq>(loaded);
}
