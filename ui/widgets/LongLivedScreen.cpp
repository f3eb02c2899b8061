/*
 * Base for modal screens that are hidden and shown again, adapting how a dialog treats showing,
 * keys and closing. Each non-spontaneous show ends in FormShow(), after the dialog's own handling.
 * Closing passes through done(), which can refuse by returning before QDialog::done().
 */
#include "LongLivedScreen.h"

#include "Action.h"
#include "DBGrid.h"
#include "PendingRows.h"
#include "ScreenControls.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

LongLivedScreen::LongLivedScreen(const char* name, const QString& caption)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    useDesignFont(this);
}

void LongLivedScreen::showEvent(QShowEvent* event)
{
    // A dialog would make a button its default as it is shown, framed as the one Enter presses; none is.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void LongLivedScreen::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // QDialog would reject on Escape, so the key is swallowed here.
    case Qt::Key_Escape: return;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        return;
    default: QDialog::keyPressEvent(event);
    }
}

void LongLivedScreen::done(int result)
{
    // Open cells are written before pending rows are looked for, so that text still in a cell
    // editor counts as a change.
    for (DBGrid* grid : findChildren<DBGrid*>())
        if (!runAction([grid] { grid->writeOpenCell(); }))
            return;
    if (!settlePendingRows(datasetsShownBy(this)))
        return;
    QDialog::done(result);
}
