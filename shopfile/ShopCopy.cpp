/*
 * Fills a newly created database from an existing one, table by table, inside the callback that
 * createDatabase runs in its own transaction. The source is compared with the schema first and
 * then read through a single snapshot reader. An exception thrown in the callback makes
 * createDatabase fail, which leaves nothing of the new database.
 */
#include "ShopCopy.h"

#include "DataError.h"
#include "Schema.h"
#include "SchemaCheck.h"
#include "SchemaSql.h"
#include "Store.h"

namespace {
qint64 copyTable(const Store& from, Store& to, const SchemaTable& table)
{
    QStringList names;
    for (const SchemaColumn& c : table.columns)
        names << c.name;
    Store::Cursor rows = from.select(table.name, names);
    const auto out = to.appendRows(table.name, names);
    qint64 count = 0;
    for (; rows.next(); ++count) {
        // The select names the columns in schema order, so index c means the same column in the
        // cursor and in table.columns.
        for (size_t c = 0; c < table.columns.size(); ++c)
            rows.readInto(int(c), table.columns[c].kind, *out);
        out->endRow();
    }
    out->finish();
    return count;
}
}

void copyShop(const QString& from, const QString& to,
              const std::function<void(const QString& table, qint64 rows)>& tableDone)
{
    // The destination is refused first, before the source is read at all.
    createDatabase(to, [&](Store& target) {
        const auto source = Store::open(from, Store::Options{.readOnly = true});
        if (const QStringList problems = schemaProblems(*source); !problems.isEmpty())
            throw DataError(QStringLiteral("%1 does not match the schema, so nothing was copied: %2")
                                .arg(from, problems.join(QStringLiteral("; "))));
        // The reader's transaction, and with it the one moment every table is copied from, ends with the reader.
        const auto readers = source->openSnapshotReaders(1, Store::Options{.readOnly = true});
        Store& reader = *readers.front();
        for (const SchemaTable& table : schemaTables()) {
            const qint64 rows = copyTable(reader, target, table);
            // Runs before the transaction ends: a table reported here is still undone when a later
            // one fails.
            if (tableDone)
                tableDone(table.name, rows);
        }
    });
}
