#pragma once

#include <QStringList>

class Store;

// Compares an open database with the schema; one line per missing table, missing column or column of another
// kind. Empty when the file matches.
QStringList schemaProblems(const Store& store);
