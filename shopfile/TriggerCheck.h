#pragma once

#include <QStringList>

class Store;

// Compares the change trigger of each of `tables` on a server database, and the function it runs, with those the
// schema tool makes: one line per table whose trigger is missing, disabled or enabled only for replicas, not AFTER
// each row inserted, updated and deleted, or not passing the table's key column to its function, and one line per
// function that is not the one the schema tool writes, naming the tables whose triggers run it. Without them the
// other terminals miss a table's changes. Empty when every trigger is as made.
QStringList changeTriggerProblems(const Store& store, const QStringList& tables);
