#pragma once

#include <QString>

// The kinds of stored column, as the store declares them:
//   AutoKey   INTEGER PRIMARY KEY AUTOINCREMENT
//   Integer   INTEGER
//   Text      VARCHAR(N), or TEXT without a width
//   Money     MONEY, an integer count of ten-thousandths
//   DateTime  DATETIME, a REAL day count since 30 December 1899
enum class ColumnKind { AutoKey, Integer, Text, Money, DateTime };

// The declared type the store gives a column of this kind; width 0 means text without a fixed width.
QString declaredType(ColumnKind kind, int width = 0);

struct DeclaredKind {
    ColumnKind kind = ColumnKind::Text;
    int width = 0;
    bool known = false;
};

// Reads a declared type back into a kind; `autoIncrement` tells whether the column is the table's AUTOINCREMENT key.
DeclaredKind kindFromDeclaredType(const QString& declared, bool autoIncrement);

const char* kindName(ColumnKind kind);
