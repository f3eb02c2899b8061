#pragma once

#include "Ui.h"

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>

// The message and modal service for widget tests, installed for its lifetime. Message boxes are recorded as
// "caption|text|icon|buttons" and answered from `answers` (then with `fallback`). A modal window is shown, handed to
// `onModal` (which may type into it and press its buttons), closed by the title bar if still open, and its result
// returned.
class ScriptedUi : public Ui {
public:
    ScriptedUi() { Ui::install(this); }
    ~ScriptedUi() override { Ui::install(nullptr); }
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    Answer message(const QString& caption, const QString& text, Icon icon, Buttons buttons) override
    {
        static const char* const icons[] = {"none", "information", "warning", "error", "question"};
        static const char* const buttonSets[] = {"Ok", "OkCancel", "YesNo"};
        messages << QStringList{caption, text, icons[int(icon)], buttonSets[int(buttons)]}.join('|');
        if (answers.empty())
            return fallback;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }

    int showModal(QDialog* dialog) override
    {
        ++modalCount;
        dialog->show();
        if (onModal)
            onModal(dialog);
        if (dialog->isVisible())
            dialog->reject();
        return dialog->result();
    }

    // The texts of the messages shown, one a line.
    std::string texts() const
    {
        QStringList t;
        for (const QString& m : messages)
            t << m.section('|', 1, 1);
        return t.join('\n').toStdString();
    }

    QStringList messages;
    std::deque<Answer> answers;
    Answer fallback = Answer::Ok;
    std::function<void(QDialog*)> onModal;
    int modalCount = 0;
};
