#pragma once

// What the benchmarks that drive real windows share: no message box waits for a user, and the windows run
// offscreen in the shop's locale.

#include "Ui.h"

#include <QLocale>
#include <cstdio>

// Answers every message box at once and prints its text, so that an error is seen and nothing waits.
class AnsweringUi : public Ui {
public:
    Answer message(const QString&, const QString& text, Icon, Buttons) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return Answer::Ok;
    }
    int showModal(QDialog*) override { return 0; }
};

// Call before the QApplication is made: the offscreen platform unless another is asked for, the Russian forms.
inline void prepareOffscreenScreens()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}
