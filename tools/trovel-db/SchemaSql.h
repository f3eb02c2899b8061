#pragma once

#include <QString>

class Store;

// The CREATE TABLE statement of one table of the schema, with a length check on each text column of fixed width.
QString createTableSql(const QString& table);

// Creates a new database file holding the fifteen empty tables. Refuses a path where a file already exists.
void createDatabase(const QString& path);
