#include "BookScreen.h"

#include <QKeyEvent>
#include <QShowEvent>

BookScreen::BookScreen(const char* name, const QString& caption)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
}

void BookScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored from the task bar is not shown anew.
    if (!event->spontaneous())
        FormShow();
}

void BookScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
