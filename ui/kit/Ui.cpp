/*
 * Sends message boxes and modal dialogs through one replaceable object. The free functions at the
 * end prepare caption and text, then call Ui::current(), which gives the installed service or,
 * with none installed, the Qt one. The installed pointer is the state they share; it is not owned,
 * so a service has to be uninstalled before it is destroyed.
 */
#include "Ui.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {
class QtUi : public Ui {
public:
    Answer message(const QString& caption, const QString& text, Icon icon, Buttons buttons) override
    {
        QMessageBox box;
        box.setWindowTitle(caption);
        box.setText(text);
        switch (icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Icon::Error: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        }
        switch (buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            // Enter answers Yes; Escape and the window's close button answer Cancel, so dismissing
            // the box never counts as No.
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        // A result that is none of the four buttons becomes the refusing answer: No for a Yes/No
        // box, which has no Cancel, and Cancel for the others.
        default: return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
        }
    }

    int showModal(QDialog* dialog) override { return dialog->exec(); }
};

QtUi realUi;
Ui* installed = nullptr;
}

Ui& Ui::current() { return installed ? *installed : realUi; }

void Ui::install(Ui* ui) { installed = ui; }

QString applicationTitle()
{
    // A program file my.tool.exe gives the stem "my" and the title "My"; a name that starts with a
    // dot has an empty stem and takes the fixed title.
    const QString file = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString stem = file.section(QLatin1Char('.'), 0, 0);
    if (stem.isEmpty())
        return QStringLiteral("Trovel");
    return stem.left(1).toUpper() + stem.mid(1).toLower();
}

void notice(const QString& text) { Ui::current().message(applicationTitle(), text, Ui::Icon::None, Ui::Buttons::Ok); }

bool question(const QString& text, const QString& caption)
{
    return Ui::current().message(caption, text, Ui::Icon::None, Ui::Buttons::YesNo) == Ui::Answer::Yes;
}

void errorReport(const QString& message)
{
    QString text = message;
    // Compares character codes with that of the full stop, 46: a letter or digit at the end lies
    // above it and gets a full stop, while "." itself and "!" (33) do not. Empty text is tested
    // first because back() needs a character.
    if (!text.isEmpty() && text.back().unicode() > '.')
        text += QLatin1Char('.');
    Ui::current().message(applicationTitle(), text, Ui::Icon::Error, Ui::Buttons::Ok);
}
