/*
 * Reads an SQLite file through a connection of its own and flattens the result into one string
 * that a test can compare. fileRows only builds a SELECT and leaves opening, stepping and closing
 * to fileQuery, which throws when the file cannot be opened or the statement does not compile.
 */
#include "DatabaseFile.h"

#include <sqlite3.h>
#include <stdexcept>

namespace {

// Doubling inner quotes keeps a name one identifier; the quotes also admit names with a space,
// such as Kolichestvo realiz.
QString quoted(QString name) { return '"' + name.replace('"', QStringLiteral("\"\"")) + '"'; }

}

std::string fileQuery(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, so it is closed here too.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close.
        const std::string error = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(error);
    }
    QStringList rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList values;
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            values << (sqlite3_column_type(statement, c) == SQLITE_NULL
                           ? QStringLiteral("NULL")
                           : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                               sqlite3_column_bytes(statement, c)));
        rows << values.join(',');
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows.join('|').toStdString();
}

std::string fileRows(const QString& path, const QString& table, const QStringList& columns)
{
    QStringList names;
    for (const QString& c : columns)
        names << quoted(c);
    return fileQuery(path, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(names.join(','), quoted(table)));
}

// Day 0 is 30.12.1899, so 01.06.2017 gives "42887".
std::string storedDay(const QDate& day) { return std::to_string(QDate(1899, 12, 30).daysTo(day)); }
