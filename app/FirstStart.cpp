/*
 * Settles which data source the program opens, making a new shop file if asked to.
 * firstStartDataSource() keeps one dialog and shows it again after a failed creation or a
 * cancelled file choice, so its loop ends only with a source to open or with an empty string. The
 * dialog itself creates nothing: it only records the choice, and the loop acts on it.
 */
#include "FirstStart.h"

#include "DataError.h"
#include "DemoShop.h"
#include "FileChoice.h"
#include "SchemaSql.h"
#include "Store.h"
#include "Ui.h"
#include "UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FirstStartDialog::FirstStartDialog(const QString& path)
{
    setObjectName(QStringLiteral("firstStart"));
    setWindowTitle(QStringLiteral("Первый запуск"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Базы данных магазина ещё нет:\n%1\n\nЧто сделать?")
                                .arg(QDir::toNativeSeparators(path)),
                            this);
    text->setObjectName(QStringLiteral("text"));
    text->setWordWrap(true);
    layout->addWidget(text);
    // The order here is the order of the buttons from top to bottom.
    const std::pair<const char*, Choice> buttons[] = {
        {"Создать пустой магазин", Choice::EmptyShop},
        {"Создать демонстрационный магазин", Choice::DemoShop},
        {"Выбрать файл…", Choice::ExistingFile},
        {"Выход", Choice::Exit},
    };
    for (const auto& [caption, choice] : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(caption), this);
        // Push buttons in a dialog are auto-default otherwise, and Enter could then create a shop
        // that nobody chose.
        button->setAutoDefault(false);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, choice] {
            // The choice is stored before the dialog ends, because the caller reads it as soon as
            // showModal() returns.
            choice_ = choice;
            choice == Choice::Exit ? reject() : accept();
        });
    }
    setMinimumWidth(420);
}

namespace {
// Where choosing a file starts: the folder the shop was looked for in, while it exists; the home folder otherwise.
QString startingFolder(const QString& dataSource)
{
    const QFileInfo folder(QFileInfo(dataSource).absolutePath());
    return folder.isDir() ? folder.filePath() : QDir::homePath();
}
}

QString firstStartDataSource(const QString& dataSource)
{
    // A server's data source is no file path, so it is recognised before the file system is asked.
    if (Store::isServer(dataSource) || QFileInfo::exists(dataSource))
        return dataSource;
    FirstStartDialog dialog(dataSource);
    for (;;) {
        // The result is tested before the choice. Escape rejects the dialog without storing
        // anything, so after a failed attempt choice() would still name the earlier button.
        if (Ui::current().showModal(&dialog) != QDialog::Accepted)
            return {};
        switch (dialog.choice()) {
        case FirstStartDialog::Choice::Exit: return {};
        case FirstStartDialog::Choice::EmptyShop:
        case FirstStartDialog::Choice::DemoShop:
            try {
                // mkpath() makes missing parent folders too, and leaves an existing folder as it
                // is.
                QDir().mkpath(QFileInfo(dataSource).absolutePath());
                if (dialog.choice() == FirstStartDialog::Choice::DemoShop)
                    createDatabase(dataSource, fillDemoShop);
                else
                    createDatabase(dataSource);
                return dataSource;
            } catch (const DataError& e) {
                errorReport(QStringLiteral("Магазин не создан: %1").arg(e.message()));
            }
            // This leaves the switch, not the loop: after the error box the question is asked
            // again, and another choice can be made.
            break;
        case FirstStartDialog::Choice::ExistingFile:
            if (const QString file = chooseFileToOpen(&dialog, QStringLiteral("Файл базы данных магазина"),
                                                      startingFolder(dataSource));
                !file.isEmpty()) {
                // Failing to remember the file does not stop this run. The user is told that it
                // must be chosen again next time, and the file is opened now.
                if (const QString failed = UserSettings::setDatabasePath(file); !failed.isEmpty())
                    errorReport(failed + QStringLiteral(": при следующем запуске файл придётся выбрать снова"));
                return file;
            }
            break;
        }
    }
}
