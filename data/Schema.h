#pragma once

#include "ColumnKind.h"

#include <QString>
#include <vector>

// The fifteen tables of the shop's database, their columns in order and their kinds. The program itself only reads
// this; trovel-db creates and checks files from it.
struct SchemaColumn {
    QString name;
    ColumnKind kind;
    int width = 0; // text only: the most characters the column holds; 0 = not fixed
};

struct SchemaTable {
    QString name;
    std::vector<SchemaColumn> columns;

    const SchemaColumn* column(const QString& columnName) const;
    const SchemaColumn* key() const;
};

const std::vector<SchemaTable>& schemaTables();
const SchemaTable* schemaTable(const QString& name);
