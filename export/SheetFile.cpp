/*
 * Exports rows to a CSV file or a workbook without showing a half-written target. writeSheet()
 * creates a temporary file beside the target, has the writer for the format fill it row by row,
 * and renames it over the target once finish() has succeeded. On a cancel or an exception the
 * QTemporaryFile deletes the file as it goes out of scope. The error helpers here word the
 * failures for the writers too.
 */
#include "SheetFile.h"

#include "SheetWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
constexpr qint64 progressEvery = 256;

QString reasonText(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("на диске нет места");
    case EACCES:
    case EPERM: return QStringLiteral("нет права записи в папку");
    case EROFS: return QStringLiteral("диск доступен только для чтения");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("папка не найдена");
    case EISDIR: return QStringLiteral("это папка");
    default: break;
    }
    return QStringLiteral("ошибка записи (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
}
}

QString writeFailure(const QString& shownName, const QString& reason)
{
    return QStringLiteral("Не удалось записать файл «%1»: %2.").arg(shownName, reason);
}

QString reasonFromErrno(int error) { return reasonText(error); }

SheetFormat sheetFormatOf(const QString& path)
{
    return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? SheetFormat::Csv : SheetFormat::Xlsx;
}

SheetOutcome writeSheet(SheetRows& rows, const QString& path, SheetFormat format, const SheetProgress& progress)
{
    const QFileInfo target(path);
    const QString shown = QDir::toNativeSeparators(target.absoluteFilePath());
    // Found out before any row is read, since the rename at the end could not replace a folder
    // with a file.
    if (target.isDir())
        throw SheetError(writeFailure(shown, reasonText(EISDIR)));
    // A hint of -1 passes the check below; the count inside the loop then holds the limit.
    const qint64 hint = rows.rowCountHint();
    if (format == SheetFormat::Xlsx && hint > maxSheetRows)
        throw SheetError(QStringLiteral("В лист Excel помещается не более %1 строк, а выгружается %2; "
                                        "сохраните их в CSV.").arg(maxSheetRows).arg(hint));

    // Beside the target, so that the rename at the end stays on one file system and is atomic.
    QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(target.fileName())));
    errno = 0;
    if (!temporary.open())
        throw SheetError(writeFailure(shown, reasonText(errno ? errno : EACCES)));
    // Closes the handle only: the file stays under its name for the writer to open, and is still
    // removed automatically.
    temporary.close();
    const QString temporaryPath = temporary.fileName();

    {
        // The inner block destroys the writer, and with it anything it holds on the file, before
        // the permissions and the rename.
        std::unique_ptr<SheetWriter> writer = format == SheetFormat::Xlsx ? makeXlsxWriter(temporaryPath, shown)
                                                                         : makeCsvWriter(temporaryPath, shown);
        const std::vector<SheetColumn> columns = rows.columns();
        writer->header(columns);
        // One vector serves for every row, each cell being overwritten in turn.
        std::vector<SheetCell> cells(columns.size());
        qint64 written = 0;
        while (rows.next()) {
            // Tested after next() has found a row, so exactly maxSheetRows rows pass and one more
            // stops the export, even if the dataset grew after the hint was taken.
            if (format == SheetFormat::Xlsx && written == maxSheetRows)
                throw SheetError(QStringLiteral("В лист Excel помещается не более %1 строк; сохраните их в CSV.")
                                     .arg(maxSheetRows));
            for (size_t c = 0; c < columns.size(); ++c)
                cells[c] = rows.cell(int(c));
            writer->row(cells);
            ++written;
            // Asked after rows 256, 512 and so on.
            if (progress && written % progressEvery == 0 && !progress(written))
                return SheetOutcome::Cancelled;
        }
        // The last chance to cancel, reached with 0 rows as well; it comes before finish(), which
        // can take long for a large workbook.
        if (progress && !progress(written))
            return SheetOutcome::Cancelled;
        writer->finish();
    }
    // The permissions a new file of the user gets, rather than the temporary file's private ones.
    QFile::setPermissions(temporaryPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // std::rename() replaces an existing file on POSIX systems, where QFile::rename() would refuse
    // to.
    if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(path).constData()) != 0)
        throw SheetError(writeFailure(shown, reasonText(errno)));
    // The temporary name is gone after the rename, so there is nothing left to remove. Until here
    // automatic removal stays on, which cleans up after each earlier exit.
    temporary.setAutoRemove(false);
    return SheetOutcome::Written;
}
