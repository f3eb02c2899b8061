#include "StockScreen.h"

#include <QKeyEvent>

StockScreen::StockScreen(const char* name, const QString& caption)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
}

void StockScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
