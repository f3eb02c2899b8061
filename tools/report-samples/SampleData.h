/*
 * Makes up report rows whose text depends on nothing but the row number and the column name, so
 * repeated reads agree.
 */
#pragma once

#include "Fixtures.h"

#include <QString>

// Plausible shop texts for every column the templates read, so that rendered pages look like real documents.
inline QString sampleText(int row, const QString& column)
{
    static const QStringList goods = {"Чайник электрический", "Кофеварка", "Утюг с отпаривателем",
                                      "Пылесос моющий", "Миксер", "Тостер", "Фен для волос"};
    const QString name = goods[row % goods.size()];
    if (column == "Naimenovanie_tovara" || column == "Tovar" || column == "NaimenT" || column == "nn")
        return name;
    if (column == "Postavshik")
        return "ООО \"Техносила\"";
    if (column == "Pokupatel")
        return "Смирнова Анна Петровна";
    if (column == "Period")
        return "за период с 01.02.2024 по 29.02.2024";
    if (column == "FIO_otvetstv")
        return "Козлов В.А.";
    if (column == "Otdel")
        return "Бытовая техника";
    // Days run from 01 to 28 and start again at row 28, so each date exists in February.
    if (column.startsWith("Data_"))
        return QString("%1.02.2024").arg(row % 28 + 1, 2, 10, QChar('0'));
    // The decimal comma is what FakeSource splits on for totals: row 2 gives "1074,5", read as
    // 10745000 units.
    if (column.startsWith("Summa_"))
        return QString("%1,5").arg(1000 + 37 * row);
    return QString::number(row + 1);
}

inline std::unique_ptr<FakeSource> sampleSource(int rows)
{
    return std::make_unique<FakeSource>(shopColumns(), rows, sampleText);
}
