/*
 * Sits as an event filter on a line edit and checks the text of a key press before the edit
 * receives it.
 */
#include "ColumnKeyFilter.h"

#include "Conversions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

ColumnKeyFilter::ColumnKeyFilter(QLineEdit* edit, ColumnKind kind) : QObject(edit), kind_(kind) {}

ColumnKeyFilter* ColumnKeyFilter::install(QLineEdit* edit, ColumnKind kind)
{
    auto* filter = new ColumnKeyFilter(edit, kind);
    edit->installEventFilter(filter);
    return filter;
}

bool ColumnKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const QString text = static_cast<QKeyEvent*>(event)->text();
    for (const QChar c : text) {
        // One refused character drops the whole key press, even if it carries several. Backspace
        // and the like yield no printable character and so reach the edit.
        if (c.isPrint() && !editAccepts(kind_, c)) {
            QApplication::beep();
            return true;
        }
    }
    return false;
}
