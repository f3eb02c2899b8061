#pragma once

#include <QDateTime>
#include <QString>

class QWidget;

// The warehouse's backup commands on the shop's database file.

// "Резервная копия…": asks where to write (magazin-YYYY-MM-DD.db in the user's documents is offered), makes the
// consistent copy "trovel-db backup" makes under a progress window that can cancel it, says how it went and, once it
// is written, remembers the date in the user's settings file. A cancelled or failed copy leaves no file. Returns true
// when the copy was written.
bool makeBackup(QWidget* parent, const QString& shopFile);

// "Восстановить из копии…": asks for the copy, checks it as "trovel-db check" does (a copy that does not match: one
// box listing its first problems, nothing replaced), asks to confirm naming the shop's file and the copy's date, then
// settles what is typed and not saved, closes the data module's connection so that no row read before can be written
// into the restored file, and replaces the file's content with the copy's, keeping the replaced file beside it
// (ShopBackup::restore). Returns true once the connection is closed: the program must then start again to read the
// tables anew, whether the file was replaced or the replacing failed (said in a box).
bool restoreBackup(QWidget* parent, const QString& shopFile);

// The reminder the warehouse workspace shows at its start: "Последняя резервная копия: <date> — больше 7 дней
// назад", or "Резервных копий ещё не было" when none was ever made; empty when the last one is 7 days old or newer.
QString backupReminder(const QDateTime& lastBackup, const QDateTime& now);
