#pragma once

#include <QObject>

class QLineEdit;

// Lets only letters be typed into a name field: every typed character with a code from 1040 (the Cyrillic "А") up,
// backspace, the hyphen and the blank reach the edit; any other typed character is swallowed and the notice
// "Недопустимый символ!" is shown, once per character. Control shortcuts such as Ctrl+C or Ctrl+V type a control
// character and are refused too. Enter, Esc and Tab belong to the window and pass, as do keys that type nothing
// (arrows, Delete); text pasted through the edit's context menu is not filtered.
class LettersOnlyFilter : public QObject {
public:
    // Filters every key typed into the edit from now on; the filter is owned by the edit.
    static void install(QLineEdit* edit);

    // The rule itself, on a character's code.
    static bool accepts(char16_t code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LettersOnlyFilter(QObject* parent) : QObject(parent) {}
};
