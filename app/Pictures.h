#pragma once

#include <QPixmap>
#include <QString>

// The pictures compiled into the program (app/images): "avtoriz.jpg" (login window), "ksklad.jpg" (warehouse
// workspace), "rzala.jpg" (sales-floor workspace). A name not among them gives a null pixmap.
QPixmap picture(const QString& name);
