#pragma once

#include "Store.h"

#include <QString>
#include <functional>

// The CREATE TABLE statement of one table of the schema in the back-end's SQL, with a length check on each text
// column of fixed width.
QString createTableSql(const QString& table, Store::Dialect dialect = Store::Dialect::Sqlite);

// Creates the fifteen tables in a new database, a file at a path or an empty database on a server (a PostgreSQL data
// source), and fills them through `fill`, when given, in the same transaction. Refuses a path where a file already
// exists and a server database holding tables; makes the folders missing on a file's path. When anything fails nothing is left: the new file is removed, the
// server database stays empty.
void createDatabase(const QString& dataSource, const std::function<void(Store& store)>& fill = {});
