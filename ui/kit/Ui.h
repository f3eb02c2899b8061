#pragma once

#include <QString>

class QDialog;
class QWidget;

// The one road by which the program asks the user something or shows a window modally. The real one shows Qt
// message boxes and runs dialogs with exec(); tests install a scripted one that records what was shown and answers
// at once, so that a test drives a real screen without blocking in a nested event loop.
class Ui {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Ui() = default;

    // A modal message box: caption, text, icon and buttons as given; returns the button pressed.
    virtual Answer message(const QString& caption, const QString& text, Icon icon, Buttons buttons) = 0;
    // Shows a window modally and returns its result (QDialog::Accepted / Rejected) once it closes.
    virtual int showModal(QDialog* dialog) = 0;

    // The service in force; the real one unless a test installed another.
    static Ui& current();
    // Installs a service (nullptr restores the real one); the caller keeps ownership.
    static void install(Ui* ui);
};

// The application title used as the caption of notices and error reports: the program file's name up to its first
// ".", its first letter in upper case and the rest in lower case ("Trovel" for the program file trovel).
QString applicationTitle();

// The three message boxes every screen uses.
void notice(const QString& text);                              // OK, no icon
bool question(const QString& text, const QString& caption);    // Yes / No, no icon; true for Yes
void errorReport(const QString& message);                      // OK, error icon; adds the full stop rule
