#pragma once

#include <QString>

class Store;

// The rows that refer to others by key, so that no stored document loses what it names: a goods item its sales,
// transfers, receipt lines and act lines; a receipt and an act their lines; a supplier its receipts; a department its
// transfers; a client its bonus accruals and claims; a kind and a category their goods.
//
// Refuses the deletion of a row of `table` with this key while the store holds rows that refer to it: throws
// DataError naming what refers to it and how many, as "Нельзя удалить: на эту запись ссылаются продажи (3),
// перемещения (1)". The store is asked, so that rows other terminals and programs stored count too; each reference
// costs one lookup of its column, counted up to a bound.
void requireUnreferenced(const Store& store, const QString& table, qint64 key);
