/*
 * Wraps ShopBackup's copying and restoring in file choosers, progress, questions and message
 * boxes. Both commands return false when no file is chosen, and turn a DataError from the copying
 * or replacing into a box instead of passing it on. Restoring has a point of no return: up to the
 * settling of unsaved rows it can still be given up, but after the connection is closed it reports
 * the outcome and returns true either way. backupReminder() gets both times as arguments and reads
 * no clock.
 */
#include "BackupCommands.h"

#include "DM.h"
#include "DataError.h"
#include "FileChoice.h"
#include "PendingRows.h"
#include "ShopBackup.h"
#include "Ui.h"
#include "UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QStandardPaths>

namespace {
constexpr int listedProblems = 5;

QString documentsFolder()
{
    // The system may name a documents folder that does not exist, or none at all; isDir() is false
    // for both, and the home folder is used.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString dateText(const QDateTime& when) { return when.toString(QStringLiteral("dd.MM.yyyy HH:mm")); }
}

bool makeBackup(QWidget* parent, const QString& shopFile)
{
    // completeBaseName() drops only the last suffix, so shop.main.db suggests shop.main, a hyphen,
    // today's date and .db.
    const QString suggested = documentsFolder() + QLatin1Char('/') + QFileInfo(shopFile).completeBaseName()
                              + QDate::currentDate().toString(QStringLiteral("-yyyy-MM-dd")) + QStringLiteral(".db");
    const QString destination = chooseFileToSave(parent, QStringLiteral("Резервная копия"), suggested);
    if (destination.isEmpty())
        return false;

    QProgressDialog progress(QStringLiteral("Копирование базы данных магазина…"), QStringLiteral("Отмена"), 0, 1,
                             parent);
    progress.setObjectName(QStringLiteral("backupProgress"));
    progress.setWindowTitle(QStringLiteral("Резервная копия"));
    progress.setWindowModality(Qt::ApplicationModal);
    // Without this, QProgressDialog waits and shows itself only if it expects the work to last
    // long enough.
    progress.setMinimumDuration(0);
    progress.setValue(0);
    try {
        // The lambda's return value tells the copying whether to go on: false, once the user has
        // cancelled, makes backup() return false, which is told apart below from a failure thrown
        // as DataError.
        const bool written = ShopBackup::backup(shopFile, destination, [&progress](int done, int count) {
            progress.setMaximum(count);
            // For a modal progress dialog setValue() also processes events. That is how a click on
            // the cancel button gets noticed before the next line asks for it.
            progress.setValue(done);
            return !progress.wasCanceled();
        });
        // The modal progress window is closed before any box is shown, here and in the handler
        // below.
        progress.close();
        if (!written) {
            notice(QStringLiteral("Резервное копирование отменено, файл не записан."));
            return false;
        }
    } catch (const DataError& e) {
        progress.close();
        errorReport(QStringLiteral("Резервная копия не сделана: %1").arg(e.message()));
        return false;
    }
    QString text = QStringLiteral("Резервная копия записана в файл %1.").arg(QDir::toNativeSeparators(destination));
    // The copy is already written at this point, so failing to remember its date only adds a line
    // to the notice and the result stays true.
    if (const QString failed = UserSettings::setLastBackup(QDateTime::currentDateTime()); !failed.isEmpty())
        text += QStringLiteral("\n%1: дата копии не запомнена.").arg(failed);
    notice(text);
    return true;
}

bool restoreBackup(QWidget* parent, const QString& shopFile)
{
    const QString copy = chooseFileToOpen(parent, QStringLiteral("Восстановить из копии"), documentsFolder());
    if (copy.isEmpty())
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor); // checking a big copy takes seconds
    // An empty list means that the copy may be used. The cursor is restored before the list is
    // looked at, so the boxes below show the usual one.
    const QStringList problems = ShopBackup::copyProblems(shopFile, copy);
    QGuiApplication::restoreOverrideCursor();
    if (!problems.isEmpty()) {
        QString text = QStringLiteral("Файл %1 не восстановлен: это не копия базы данных магазина.\n\n%2")
                           .arg(QDir::toNativeSeparators(copy),
                                problems.mid(0, listedProblems).join(QLatin1Char('\n')));
        // With eight problems, five are listed and the last line says that there are 3 more.
        if (problems.size() > listedProblems)
            text += QStringLiteral("\n… и ещё %1").arg(problems.size() - listedProblems);
        errorReport(text);
        return false;
    }
    // The name is made once, before the question, so the file the user is told about is the one
    // restore() is given, however long the answer takes.
    const QString kept = ShopBackup::keptFileName(shopFile, QDateTime::currentDateTime());
    if (!question(QStringLiteral("Заменить базу данных магазина %1 копией от %2?\n\nПрежний файл останется рядом под "
                                 "именем %3. Затем программа запустится заново.")
                      .arg(QDir::toNativeSeparators(shopFile), dateText(QFileInfo(copy).lastModified()),
                           QFileInfo(kept).fileName()),
                  QStringLiteral("Восстановление из копии")))
        return false;
    // Nothing read before may reach the restored file: what is typed is saved or dropped now, then every dataset and
    // the connection close.
    if (fmDM) {
        // If the unsaved rows are not settled, the restore ends here with the connection still
        // open and the shop's file untouched, so the program can go on without a restart.
        if (!settlePendingRows(fmDM->datasets()))
            return false;
        fmDM->ADOConnection1->setConnected(false);
    }
    QString failure;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard gives the cursor back at the end of this block, whether or not restore()
        // throws. The error text is kept in failure so that its box appears after that.
        const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        try {
            ShopBackup::restore(shopFile, copy, kept);
        } catch (const DataError& e) {
            failure = e.message();
        }
    }
    if (failure.isEmpty())
        notice(QStringLiteral("База данных восстановлена из копии %1.\nПрежний файл сохранён как %2.\nПрограмма "
                              "запустится заново.")
                   .arg(QDir::toNativeSeparators(copy), QDir::toNativeSeparators(kept)));
    else
        errorReport(QStringLiteral("Копия не восстановлена, файл магазина не изменён: %1\nПрограмма запустится заново")
                        .arg(failure));
    return true;
}

QString backupReminder(const QDateTime& lastBackup, const QDateTime& now)
{
    // A null date is not valid, so it counts as no copy made yet.
    if (!lastBackup.isValid())
        return QStringLiteral("Резервных копий ещё не было");
    // daysTo() counts calendar days, not spans of 24 hours. A copy made at 23:00 on the 1st gives
    // 7 throughout the 8th and stays quiet; just after midnight on the 9th it gives 8 and the
    // reminder appears. A date in the future gives a negative number and no reminder.
    if (lastBackup.daysTo(now) <= 7)
        return {};
    return QStringLiteral("Последняя резервная копия: %1 — больше 7 дней назад")
        .arg(lastBackup.toString(QStringLiteral("dd.MM.yyyy")));
}
