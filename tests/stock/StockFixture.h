#pragma once

#include "../widgets/WidgetFixture.h"

#include "DBGrid.h"
#include "DatasetModel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTest>

// The widget tests' shop with four goods (two of the same name), the data module reachable as fmDM for the screens.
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
        fmDM = dm.get();
    }
    ~StockTest() override { fmDM = nullptr; }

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

    static void choose(const QObject* window, const char* menuCommand)
    {
        child<QAction>(window, menuCommand)->trigger();
        settle();
    }

    // The design names of the controls Tab visits `count` times from `first`, "," between them.
    static std::string tabsFrom(QWidget* first, int count)
    {
        first->setFocus();
        QStringList visited{first->objectName()};
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        return visited.join(',').toStdString();
    }

    // The texts a grid shows in its visible columns, one line per row, "|" between cells.
    static std::string shown(DBGrid* grid)
    {
        grid->flush();
        QStringList lines;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (!grid->isColumnHidden(c))
                    cells << grid->model()->index(r, c).data().toString();
            lines << cells.join('|');
        }
        return lines.join('\n').toStdString();
    }

    // The texts a grid shows for the dataset's current row.
    static std::string currentLine(DBGrid* grid)
    {
        const std::string rows = shown(grid) + '\n';
        size_t start = 0;
        for (int r = grid->datasetModel()->dataset()->currentRow(); r > 0; --r)
            start = rows.find('\n', start) + 1;
        return rows.substr(start, rows.find('\n', start) - start);
    }

    // The visible column titles of a grid with their widths, "|" between them.
    static std::string titles(DBGrid* grid)
    {
        QStringList t;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                t << QStringLiteral("%1:%2").arg(grid->model()->headerData(c, Qt::Horizontal).toString()).arg(
                         grid->columnWidth(c));
        return t.join('|').toStdString();
    }
};
