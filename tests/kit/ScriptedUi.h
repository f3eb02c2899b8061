#pragma once

#include "Ui.h"

#include <QDialog>

#include <vector>

// A Ui service for tests: installed for its lifetime, it records every message box and modal window and answers at
// once (message boxes with `answer`, modal windows with Rejected, as when closed by the title bar).
class ScriptedUi : public Ui {
public:
    struct Message {
        QString caption;
        QString text;
        Icon icon;
        Buttons buttons;
    };

    ScriptedUi() { Ui::install(this); }
    ~ScriptedUi() override { Ui::install(nullptr); }
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    Answer message(const QString& caption, const QString& text, Icon icon, Buttons buttons) override
    {
        messages.push_back({caption, text, icon, buttons});
        return answer;
    }

    int showModal(QDialog* dialog) override
    {
        shown.push_back(dialog);
        return QDialog::Rejected;
    }

    Answer answer = Answer::Ok;
    std::vector<Message> messages;
    std::vector<QDialog*> shown;
};
