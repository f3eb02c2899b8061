#pragma once

// What the benchmarks that drive real windows share: no message box waits for a user, and the windows run
// offscreen in the shop's locale.

#include "Ui.h"

#include <QApplication>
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

// The application of a benchmark that drives real windows: on the offscreen platform unless another is asked for,
// in the Russian forms, every message box answered while it lives.
class ScreenBenchApplication {
public:
    ScreenBenchApplication(int& argc, char* argv[]) : application_(offscreenInRussian(argc), argv)
    {
        Ui::install(&ui_);
    }
    ~ScreenBenchApplication() { Ui::install(nullptr); }
    ScreenBenchApplication(const ScreenBenchApplication&) = delete;
    ScreenBenchApplication& operator=(const ScreenBenchApplication&) = delete;

private:
    // What has to be set before the QApplication is made.
    static int& offscreenInRussian(int& argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        return argc;
    }

    QApplication application_;
    AnsweringUi ui_;
};
