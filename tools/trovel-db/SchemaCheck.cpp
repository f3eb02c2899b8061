/*
 * Walks the expected schema and collects one line of text for each difference found in the open
 * store, then adds what SQLite's own integrity check reports. A missing table or a wrongly
 * declared column ends the checks on that item, so one cause does not produce a string of
 * follow-up lines. Nothing is changed in the database.
 */
#include "SchemaCheck.h"

#include "Schema.h"
#include "Store.h"

#include "DataError.h"

namespace {
// The text of each row of a query made by the tool itself from fixed and quoted names; none when it fails.
QStringList rowsOf(const Store& store, const QString& sql)
{
    // The empty result means different things to the callers: outOfRange reports nothing, while
    // schemaProblems reports that the integrity check cannot be run.
    try {
        return store.textRows(sql);
    } catch (const DataError&) {
        return {};
    }
}

// Keys and integers are 32-bit: a larger value, written by another program, is shown but cannot be typed back.
QString outOfRange(const Store& store, const QString& table, const SchemaColumn& column)
{
    const QString name = Store::quoted(column.name);
    // The typeof test is needed because SQLite sorts any text above any number, so stray text
    // would otherwise be counted as too large.
    const QStringList count = rowsOf(store, QStringLiteral("SELECT count(*) FROM %1 WHERE typeof(%2) = 'integer' AND "
                                                           "(%2 < -2147483648 OR %2 > 2147483647)")
                                                .arg(Store::quoted(table), name));
    if (count.isEmpty() || count.front() == QLatin1String("0"))
        return {};
    return QStringLiteral("column %1.%2 holds %3 values outside the 32-bit range").arg(table, column.name, count.front());
}
}

QStringList schemaProblems(const Store& store)
{
    QStringList problems;
    for (const SchemaTable& table : schemaTables()) {
        if (!store.hasTable(table.name)) {
            problems << QStringLiteral("missing table %1").arg(table.name);
            continue;
        }
        const auto actual = store.columns(table.name);
        // The search runs from expected to actual, so additional columns in the database are not
        // reported.
        for (const SchemaColumn& expected : table.columns) {
            const auto found = std::find_if(actual.begin(), actual.end(),
                                            [&](const StoreColumn& c) { return c.name == expected.name; });
            if (found == actual.end()) {
                problems << QStringLiteral("missing column %1.%2").arg(table.name, expected.name);
                continue;
            }
            if (!found->kindKnown || found->kind != expected.kind || found->width != expected.width) {
                problems << QStringLiteral("column %1.%2 is declared %3, expected %4%5")
                                .arg(table.name, expected.name, found->declaredType,
                                     declaredType(expected.kind, expected.width),
                                     expected.kind == ColumnKind::AutoKey ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT")
                                                                          : QString());
                continue;
            }
            // Reached only when the declaration matches, so the range query runs on columns known
            // to exist with an integer kind.
            if (expected.kind == ColumnKind::AutoKey || expected.kind == ColumnKind::Integer)
                if (const QString p = outOfRange(store, table.name, expected); !p.isEmpty())
                    problems << p;
        }
    }
    // A sound database answers with the single row "ok"; otherwise there is one row per fault, and
    // the argument stops the check at 20.
    const QStringList integrity = rowsOf(store, QStringLiteral("PRAGMA integrity_check(20)"));
    if (integrity != QStringList{QStringLiteral("ok")})
        for (const QString& fault : integrity.isEmpty() ? QStringList{QStringLiteral("cannot be run")} : integrity)
            problems << QStringLiteral("integrity check: %1").arg(fault);
    return problems;
}
