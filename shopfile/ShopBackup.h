#pragma once

#include "SqliteStore.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Backing up the shop's database file and restoring it from such a copy, while the program may have it open.
namespace ShopBackup {

// A consistent copy of the shop's file into `destination`, replacing a file there only once the copy is complete
// (SqliteStore::backupTo, as "trovel-db backup" makes it). Returns false when `progress` cancelled it; throws
// DataError when it fails. Either way no file is left at the destination, nor the unfinished copy beside it.
bool backup(const QString& shopFile, const QString& destination, const SqliteStore::BackupProgress& progress = {});

// What stops a file from being restored: the copy is missing, is no SQLite database, cannot be opened, is the shop's
// own file, or does not match the schema ("trovel-db check"); one line each. Empty when it can be restored.
QStringList copyProblems(const QString& shopFile, const QString& copy);

// Where restoring keeps the shop's file as it was before: beside it, "<name>.before-restore-YYYYMMDD-HHMMSS.db".
QString keptFileName(const QString& shopFile, const QDateTime& when);

// Replaces the content of the shop's file with the copy's: first keeps a consistent copy of the file as it was under
// `kept` (keptFileName), then writes the copy's pages into it in one transaction, so that any program on the file
// sees the old shop or the new one, never a mixture. Throws DataError when it fails; the shop's file is then as it
// was, and no file is kept. The caller checks the copy first (copyProblems) and must not write to the file any rows it read before.
void restore(const QString& shopFile, const QString& copy, const QString& kept);

}
