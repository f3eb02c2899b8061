/*
 * Builds CREATE TABLE statements from the schema's column descriptions and runs them against a new
 * SQLite file.
 */
#include "SchemaSql.h"

#include "DataError.h"
#include "Schema.h"
#include "SqliteStore.h"

#include <QFileInfo>

QString createTableSql(const QString& table)
{
    const SchemaTable* t = schemaTable(table);
    QStringList columns;
    for (const SchemaColumn& c : t->columns) {
        QString def = Store::quoted(c.name) + QLatin1Char(' ') + declaredType(c.kind, c.width);
        if (c.kind == ColumnKind::AutoKey)
            def += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        // The constraint's name is itself a readable sentence, since SQLite quotes the name when a
        // CHECK fails. A width of 0 means no limit. SQLite does not enforce declared text lengths,
        // so the CHECK does it.
        if (c.kind == ColumnKind::Text && c.width > 0)
            def += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)")
                       .arg(Store::quoted(QStringLiteral("%1 holds at most %2 characters").arg(c.name).arg(c.width)),
                            Store::quoted(c.name))
                       .arg(c.width);
        columns << def;
    }
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(Store::quoted(t->name), columns.join(QStringLiteral(",\n  ")));
}

void createDatabase(const QString& path)
{
    if (QFileInfo::exists(path))
        throw DataError(QStringLiteral("'%1' already exists; trovel-db init only creates new files").arg(path));
    SqliteStore store(path, Store::Options{.create = true});
    QStringList statements;
    for (const SchemaTable& t : schemaTables())
        statements << createTableSql(t.name);
    // One transaction covers all the tables, so they are committed together. The join puts
    // separators only between statements, hence the extra one before COMMIT.
    store.execute(QStringLiteral("BEGIN;\n") + statements.join(QStringLiteral(";\n")) + QStringLiteral(";\nCOMMIT;"));
}
