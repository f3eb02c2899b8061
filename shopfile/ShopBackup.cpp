/*
 * Copies a shop database file out and back through SqliteStore::backupTo, opening the source of
 * each copy read-only. A restore takes its steps in order: copyProblems has to come back empty,
 * keptFileName gives the name for the old content, and restore then makes two copies, first shop
 * to kept, then copy to shop. Failures travel as DataError, except in copyProblems, which turns
 * them into lines of text.
 */
#include "ShopBackup.h"

#include "DataError.h"
#include "SchemaCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {
// A file opened only to be read from: neither its journal mode nor anything else changes.
Store::Options readingOnly()
{
    Store::Options options;
    options.readOnly = true;
    options.file.wal = false;
    return options;
}

bool sameFile(const QString& a, const QString& b)
{
    // canonicalFilePath resolves links and relative parts and is empty for a missing file, so two
    // missing paths do not count as the same file.
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}
}

namespace ShopBackup {

bool backup(const QString& shopFile, const QString& destination, const SqliteStore::BackupProgress& progress)
{
    // The copy is made under a name of its own beside the destination and takes the destination's name once it is
    // complete; until then the unfinished file goes away with `partial`.
    QTemporaryFile partial(destination + QStringLiteral(".XXXXXX.part"));
    if (!partial.open())
        throw DataError(
            QStringLiteral("Не удалось создать файл рядом с %1: %2").arg(destination, partial.errorString()));
    partial.close();
    if (!SqliteStore(shopFile, readingOnly()).backupTo(partial.fileName(), progress))
        return false;
    if (QFileInfo::exists(destination) && !QFile::remove(destination))
        throw DataError(QStringLiteral("Не удалось заменить файл %1").arg(destination));
    if (!partial.rename(destination))
        throw DataError(QStringLiteral("Не удалось записать файл %1: %2").arg(destination, partial.errorString()));
    // QTemporaryFile follows its file through the rename and would delete the finished copy in its
    // destructor.
    partial.setAutoRemove(false);
    return true;
}

QStringList copyProblems(const QString& shopFile, const QString& copy)
{
    if (sameFile(shopFile, copy))
        return {QStringLiteral("Выбран файл самого магазина, а не копия.")};
    if (!QFileInfo(copy).isFile())
        return {QStringLiteral("Файла нет.")};
    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("Файл не читается: %1").arg(file.errorString())};
    // The 16 bytes are 15 characters and a closing zero byte; an empty or shorter file fails here
    // too.
    if (file.read(16) != QByteArray("SQLite format 3", 16))
        return {QStringLiteral("Это не файл базы данных SQLite.")};
    file.close();
    try {
        return schemaProblems(SqliteStore(copy, readingOnly()));
    } catch (const DataError& e) {
        return {e.message()};
    }
}

QString keptFileName(const QString& shopFile, const QDateTime& when)
{
    // completeBaseName drops only the last suffix, so shop.v2.db keeps its "shop.v2". Two calls
    // within one second give the same name, which restore refuses while the first file is there.
    const QFileInfo file(shopFile);
    return file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral(".before-restore-")
                                       + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".db"));
}

void restore(const QString& shopFile, const QString& copy, const QString& kept)
{
    if (QFileInfo::exists(kept))
        throw DataError(QStringLiteral("Файл %1 уже есть").arg(kept));
    SqliteStore(shopFile, readingOnly()).backupTo(kept);
    try {
        SqliteStore(copy, readingOnly()).backupTo(shopFile);
    } catch (const DataError&) {
        QFile::remove(kept);
        throw;
    }
}

}
