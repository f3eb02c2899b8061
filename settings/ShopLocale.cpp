/*
 * Makes Russian the default QLocale when the system's language is C.
 */
#include "ShopLocale.h"

#include <QLocale>

void useShopLocale()
{
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}
