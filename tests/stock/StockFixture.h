#pragma once

#include "WidgetFixture.h"

#include "DBGrid.h"
#include "DatasetModel.h"

#include <QApplication>
#include <QTest>

// The widget tests' shop with four goods (two of the same name).
//   ID 1 "Кисть малая"  5  15   category Кисти, kind Инструмент
//   ID 2 "Клей обойный" 2  3    category Клей,  kind Хозтовары
//   ID 3 "Кисть малая"  1  16   category Кисти, kind Инструмент
//   ID 4 "Валик"        3  25   no category,    kind Хозтовары
class StockTest : public WidgetTest {
protected:
    StockTest()
    {
        const QStringList goods{"Naimenovanie_tovara", "Kolichestvo", "Cena_realiz", "ID_Kategori", "ID_Vid_tovara"};
        add("Tovar", goods, {T("Кисть малая"), I(5), M(150000), I(1), I(2)});
        add("Tovar", goods, {T("Клей обойный"), I(2), M(30000), I(2), I(1)});
        add("Tovar", goods, {T("Кисть малая"), I(1), M(160000), I(1), I(2)});
        add("Tovar", {"Naimenovanie_tovara", "Kolichestvo", "Cena_realiz", "ID_Vid_tovara"},
            {T("Валик"), I(3), M(250000), I(1)});
        open(); // again, so that the datasets read the rows added here
    }

public:

    Dataset& goods() const { return *dm->AdoTovat; }

    // The current goods item's key and the dataset's state, e.g. "2 Browse"; "- Browse" without a current row.
    std::string current() const
    {
        static const char* const states[] = {"Inactive", "Browse", "Insert", "Edit"};
        const Field& key = goods().fieldByName(QStringLiteral("ID_Tovar"));
        const QString id = goods().currentRow() < 0 ? QStringLiteral("-")
                           : key.isNull()            ? QStringLiteral("new")
                                                     : key.asString();
        return QStringLiteral("%1 %2").arg(id, states[int(goods().state())]).toStdString();
    }
};
