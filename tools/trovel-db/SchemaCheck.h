#pragma once

#include <QStringList>

class Store;

// Compares an open database with the schema; one line per missing table, missing column or column of another
// kind, per key or link column holding values outside the 32-bit range of its kind, and per fault SQLite's
// integrity check finds in a database file. Empty when the database matches.
QStringList schemaProblems(const Store& store);
