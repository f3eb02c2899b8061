#pragma once

#include "../widgets/WidgetFixture.h"

#include "DBGrid.h"
#include "DatasetModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

// The widget tests' shop with two forms of disposal and three clients (the second with only a name, as the grid
// enters one), the data module reachable as fmDM for the screens.
class BooksTest : public WidgetTest {
protected:
    BooksTest()
    {
        for (const char* name : {"Списание", "Возврат поставщику"})
            add("Forma_likvidac", {"Naimen_formi_likvid"}, {T(name)});
        const QStringList client{"FIO", "Birthday", "Adress", "Telephone", "Nom_disk_karti", "Kolichestvo_bonusov",
                                 "Procent"};
        add("Klientskaya_baza", client,
            {T("Иванова Анна"), Value::dateTime(DateTime::fromDate(QDate(1980, 3, 1))), T("Ленина 5"), T("55-12-01"),
             I(1001), I(40), I(5)});
        add("Klientskaya_baza", {"FIO"}, {T("Петров Олег")});
        add("Klientskaya_baza", client,
            {T("Борисов Иван"), Value::dateTime(DateTime::fromDate(QDate(1975, 11, 20))), T("Мира 1"), T("55-40-07"),
             I(1002), I(0), I(3)});
        open(); // again, so that the datasets read the rows added here
        fmDM = dm.get();
    }
    ~BooksTest() override { fmDM = nullptr; }

    // Shows a window as a modal showing does and makes it the active one, so that keys reach its focus.
    static void showActive(QWidget* window)
    {
        window->show();
        QApplication::setActiveWindow(window);
        settle();
    }

    // The design names of the controls Tab visits from the focused one, the focused one first, until it comes back.
    static std::string tabOrder(QWidget* window)
    {
        QStringList names;
        for (int step = 0; step < 20; ++step) {
            QWidget* focus = QApplication::focusWidget();
            // A picker takes the focus in its inner edit.
            const QString name = focus->objectName().startsWith(QLatin1String("qt_")) ? focus->parentWidget()->objectName()
                                                                                       : focus->objectName();
            if (!names.isEmpty() && name == names.first())
                break;
            names << name;
            QTest::keyClick(window, Qt::Key_Tab);
        }
        return names.join(',').toStdString();
    }

    // Clicks the title of a grid column, as the user does.
    static void clickTitle(DBGrid* grid, int column)
    {
        QHeaderView* titles = grid->horizontalHeader();
        const QPoint middle(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2,
                            titles->height() / 2);
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, middle);
        settle();
    }

    // The shown columns of a grid, "«title»:width:cell alignment:title font and alignment" each, one a line; the width
    // of a column that declares none is "default".
    static std::string columnsOf(DBGrid* grid)
    {
        grid->flush();
        QStringList columns;
        DatasetModel* model = grid->datasetModel();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            const GridColumn& column = model->column(c);
            const auto cells = Qt::Alignment(model->data(model->index(0, c), Qt::TextAlignmentRole).toInt());
            columns << QStringLiteral("«%1»:%2:%3:%4%5")
                           .arg(column.title())
                           .arg(column.width() > 0 ? QString::number(grid->columnWidth(c)) : QStringLiteral("default"))
                           .arg(cells & Qt::AlignRight ? "right" : "left")
                           .arg(column.titleBold() ? "bold " : "")
                           .arg(column.titleAlignment() & Qt::AlignHCenter ? "centred" : "left");
        }
        return columns.join('\n').toStdString();
    }

    // The stored rows of a table, in key order: the columns "," between them, "|" between rows.
    std::string storedRows(const QString& table, const QStringList& columns)
    {
        QStringList rows;
        Store::Cursor cursor = store->select(table, columns);
        while (cursor.next()) {
            QStringList values;
            for (int c = 0; c < columns.size(); ++c)
                values << (cursor.isNull(c) ? QStringLiteral("NULL") : cursor.text(c));
            rows << values.join(',');
        }
        return rows.join('|').toStdString();
    }
};
