#pragma once

#include <QString>
#include <QStringList>

// What the database file holds, read through a fresh read-only connection (never through the data module): the
// given columns of every row of a table in key order, "," between columns and "|" between rows, NULL for a null.
std::string fileRows(const QString& path, const QString& table, const QStringList& columns);
