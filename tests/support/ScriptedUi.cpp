/*
 * Stands in for message boxes and modal windows with replies a test prepares beforehand. Each call
 * is recorded first and then takes the front entry of its queue; an empty queue leaves it to the
 * standing answer or to onModal.
 */
#include "ScriptedUi.h"

QString ScriptedUi::Message::line() const
{
    // Indexed by the enum values, so both tables must keep the order of Icon and Buttons.
    static const char* const icons[] = {"none", "information", "warning", "error", "question"};
    static const char* const buttonSets[] = {"Ok", "OkCancel", "YesNo", "YesNoCancel"};
    return QStringList{caption, text, icons[int(icon)], buttonSets[int(buttons)]}.join('|');
}

Ui::Answer ScriptedUi::message(const QString& caption, const QString& text, Icon icon, Buttons buttons)
{
    messages.push_back({caption, text, icon, buttons});
    if (answers.empty())
        return answer;
    const Answer next = answers.front();
    answers.pop_front();
    return next;
}

int ScriptedUi::showModal(QDialog* dialog)
{
    shown.push_back(dialog);
    dialog->show();
    if (!steps.empty()) {
        const Step step = std::move(steps.front());
        // Removed before it runs, so a step that opens another modal window leaves that one the
        // next step.
        steps.pop_front();
        const int result = step(dialog);
        dialog->hide();
        return result;
    }
    if (onModal)
        onModal(dialog);
    if (dialog->isVisible())
        dialog->reject();
    return dialog->result();
}

std::string ScriptedUi::texts() const
{
    QStringList t;
    for (const Message& m : messages)
        t << m.text;
    return t.join('\n').toStdString();
}

QStringList ScriptedUi::lines() const
{
    QStringList l;
    for (const Message& m : messages)
        l << m.line();
    return l;
}
