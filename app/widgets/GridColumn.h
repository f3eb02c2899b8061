#pragma once

#include <QString>
#include <Qt>

// One column of a data grid as a screen declares it, for example
//   {.field = "Summa_postavki", .title = "Сумма поставки", .width = 104, .titleBold = true,
//    .titleAlignment = Qt::AlignHCenter}
struct GridColumn {
    QString field;
    QString title;                // empty: the field name
    int width = 0;                // pixels; 0: a width from the column's kind and size
    bool visible = true;
    Qt::Alignment alignment = {}; // empty: right for whole numbers and money, left otherwise
    bool titleBold = false;
    Qt::Alignment titleAlignment = Qt::AlignLeft;
};
