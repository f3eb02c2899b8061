/*
 * Sets up one QFileDialog for both opening and saving; the two public functions differ only in the
 * accept mode and in what their starting path means.
 */
#include "FileChoice.h"

#include "Ui.h"

#include <QFileDialog>

namespace {
QString choose(QWidget* parent, const QString& caption, QFileDialog::AcceptMode mode, const QString& start)
{
    QFileDialog dialog(parent, caption);
    dialog.setObjectName(QStringLiteral("fileChoice"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that exists, while saving must also take a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("Базы данных магазина (*.db)"), QStringLiteral("Все файлы (*)")});
    // A name typed without a suffix gets one: copy becomes copy.db.
    dialog.setDefaultSuffix(QStringLiteral("db"));
    if (mode == QFileDialog::AcceptOpen) {
        dialog.setDirectory(start);
    } else {
        // When saving, start is a whole file path, split here into the folder to show and the name
        // to offer; when opening, it is the folder itself.
        dialog.setDirectory(QFileInfo(start).absolutePath());
        dialog.selectFile(QFileInfo(start).fileName());
    }
    if (Ui::current().showModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
}

QString chooseFileToOpen(QWidget* parent, const QString& caption, const QString& folder)
{
    return choose(parent, caption, QFileDialog::AcceptOpen, folder);
}

QString chooseFileToSave(QWidget* parent, const QString& caption, const QString& suggested)
{
    return choose(parent, caption, QFileDialog::AcceptSave, suggested);
}
