#pragma once

#include <QStringList>

class Store;

// Compares an open database with the schema; one line per missing table, missing column or column of another
// kind, per key or link column holding values outside the 32-bit range of its kind, per text column whose
// declaration lets it hold values longer than its width and does, per fault SQLite's integrity check finds in a
// database file, and per change trigger on a server that is not as the schema tool made it (see TriggerCheck.h).
// Empty when the database matches.
QStringList schemaProblems(const Store& store);
