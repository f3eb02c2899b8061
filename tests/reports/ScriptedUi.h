#pragma once

#include "Ui.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <vector>

// A Ui that never blocks: it records every message box and answers each modal dialog with the next scripted step,
// which may work the dialog (it is alive and shown while the step runs) and returns its result. A dialog without a
// step is rejected.
class ScriptedUi : public Ui {
public:
    struct Message {
        QString caption;
        QString text;
        Icon icon;
    };
    using Step = std::function<int(QDialog*)>;

    ScriptedUi() { Ui::install(this); }
    ~ScriptedUi() override { Ui::install(nullptr); }

    Answer message(const QString& caption, const QString& text, Icon icon, Buttons) override
    {
        messages.push_back({caption, text, icon});
        return Answer::Ok;
    }

    int showModal(QDialog* dialog) override
    {
        shown.push_back(dialog->metaObject()->className());
        if (steps.empty())
            return QDialog::Rejected;
        Step step = std::move(steps.front());
        steps.pop_front();
        dialog->show();
        const int result = step(dialog);
        dialog->hide();
        return result;
    }

    std::vector<Message> messages;
    std::vector<QString> shown;
    std::deque<Step> steps;
};
