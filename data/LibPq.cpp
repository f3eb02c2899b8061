#include "LibPq.h"

#include "DataError.h"

#include <QLibrary>
#include <QStringList>

#include <optional>
#include <type_traits>

namespace {
// The table, or why it could not be made.
struct Loaded {
    std::optional<LibPq> table;
    QString error;
};

Loaded load()
{
    // Loaded for the rest of the program's life: connections may be open until its very end.
    QLibrary library(QStringLiteral("pq"), 5);
    if (!library.load())
        return {std::nullopt, library.errorString()};
    LibPq table{};
    QStringList missing;
    const auto bind = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        if (!function)
            missing << QString::fromLatin1(name);
    };
// Each function of the table, found by its own name.
#define TROVEL_BIND(name) bind(table.name, #name)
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
    if (!missing.isEmpty()) {
        const QString functions = missing.join(QStringLiteral(", "));
        return {std::nullopt, QStringLiteral("%1 has no %2").arg(library.fileName(), functions)};
    }
    return {table, {}};
}
}

const LibPq& libpq()
{
    // Loaded once, by whichever thread first speaks to a server; a failure is told to every caller.
    static const Loaded loaded = load();
    if (!loaded.table)
        throw DataError(QStringLiteral("The PostgreSQL client library cannot be loaded: %1").arg(loaded.error));
    return *loaded.table;
}
