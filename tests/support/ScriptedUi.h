#pragma once

#include "Ui.h"

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// The message and modal service for tests, installed for its lifetime; it never blocks.
//
// Message boxes are recorded and answered from `answers`, then with `answer`. A modal window is recorded in `shown`
// and shown; the next of `steps`, when there is one, works it and returns its result; otherwise `onModal` (when set)
// may type into it and press its buttons, and a window still open afterwards is closed as by its title bar.
class ScriptedUi : public Ui {
public:
    struct Message {
        QString caption;
        QString text;
        Icon icon;
        Buttons buttons;

        // "caption|text|icon|buttons", e.g. "Удаление|Удалить текущую запись?|none|YesNo".
        QString line() const;
    };
    using Step = std::function<int(QDialog*)>;

    ScriptedUi() { Ui::install(this); }
    ~ScriptedUi() override { Ui::install(nullptr); }
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    Answer message(const QString& caption, const QString& text, Icon icon, Buttons buttons) override;
    int showModal(QDialog* dialog) override;

    // The texts of the messages shown, one a line.
    std::string texts() const;
    // The messages shown, each as Message::line().
    QStringList lines() const;

    std::vector<Message> messages;
    std::deque<Answer> answers;
    Answer answer = Answer::Ok;

    std::vector<QDialog*> shown;
    std::deque<Step> steps;
    std::function<void(QDialog*)> onModal;
};
