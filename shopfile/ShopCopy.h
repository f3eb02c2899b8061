#pragma once

#include <QString>
#include <functional>

// Copies every row of the fifteen tables from one data source into a new one, a file or an empty database on a
// server, created with the schema: keys kept, every table read as of one moment of the source, all rows written in
// one transaction. Refuses a destination that exists or holds tables and a source that does not match the schema,
// naming what departs. When anything fails the destination is left as it was: no file, an empty database.
// `tableDone` is told each table and its number of rows once they are written.
void copyShop(const QString& from, const QString& to,
              const std::function<void(const QString& table, qint64 rows)>& tableDone);
