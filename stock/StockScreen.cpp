#include "StockScreen.h"

#include <QKeyEvent>

StockScreen::StockScreen(const char* name, const QString& caption)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    // The window sizes and control sizes of these screens are laid out for the classic 8-point dialog face.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);
}

void StockScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
