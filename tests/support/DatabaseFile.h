#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What the database file holds, read through a fresh read-only connection (never through the data module): the
// given columns of every row of a table in key order, "," between columns and "|" between rows, NULL for a null.
std::string fileRows(const QString& path, const QString& table, const QStringList& columns);
// The rows a query gives on the file, in the same form.
std::string fileQuery(const QString& path, const QString& sql);

// How the file holds a day of the date scale at midnight: its day count, e.g. "42871" for 16.05.2017.
std::string storedDay(const QDate& day);
// Today, as the date pickers start.
inline std::string storedToday() { return storedDay(QDate::currentDate()); }
// Today as a date picker or a grid shows it, e.g. "16.05.2017".
inline std::string shownToday() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString(); }
