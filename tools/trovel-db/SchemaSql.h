#pragma once

#include "Store.h"

#include <QString>

// The CREATE TABLE statement of one table of the schema in the back-end's SQL, with a length check on each text
// column of fixed width.
QString createTableSql(const QString& table, Store::Dialect dialect = Store::Dialect::Sqlite);

// Creates the fifteen empty tables: a new database file at a path, or the tables in an empty database on a server
// (a PostgreSQL data source). Refuses a path where a file already exists and a server database holding tables.
void createDatabase(const QString& dataSource);
