#include "SchemaCheck.h"

#include "Schema.h"
#include "Store.h"

QStringList schemaProblems(const Store& store)
{
    QStringList problems;
    for (const SchemaTable& table : schemaTables()) {
        if (!store.hasTable(table.name)) {
            problems << QStringLiteral("missing table %1").arg(table.name);
            continue;
        }
        const auto actual = store.columns(table.name);
        for (const SchemaColumn& expected : table.columns) {
            const auto found = std::find_if(actual.begin(), actual.end(),
                                            [&](const StoreColumn& c) { return c.name == expected.name; });
            if (found == actual.end()) {
                problems << QStringLiteral("missing column %1.%2").arg(table.name, expected.name);
                continue;
            }
            if (!found->kindKnown || found->kind != expected.kind || found->width != expected.width)
                problems << QStringLiteral("column %1.%2 is declared %3, expected %4%5")
                                .arg(table.name, expected.name, found->declaredType,
                                     declaredType(expected.kind, expected.width),
                                     expected.kind == ColumnKind::AutoKey ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT")
                                                                          : QString());
        }
    }
    return problems;
}
