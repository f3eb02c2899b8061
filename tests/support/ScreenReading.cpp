/*
 * Turns what a grid, a menu bar or a window's tab chain presents into plain strings that a test
 * can compare with a literal. The grid readers flush the grid first, then walk its model in column
 * order and leave out hidden columns; currentLine picks its row out of the text that shown builds.
 * tabOrder is the one that acts on the screen: it moves the focus and presses keys.
 */
#include "ScreenReading.h"

#include "DBGrid.h"
#include "DatasetModel.h"

#include <QAction>
#include <QApplication>
#include <QStringList>
#include <QTest>

std::string columnsOf(DBGrid* grid)
{
    grid->flush();
    QStringList columns;
    DatasetModel* model = grid->datasetModel();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const GridColumn& column = model->column(c);
        // Row 0 is asked for the cell alignment and speaks for the whole column.
        const auto cells = Qt::Alignment(model->data(model->index(0, c), Qt::TextAlignmentRole).toInt());
        // A bold, centred title over right-aligned cells 120 wide reads "«title»:120:right:bold
        // centred". A title that is not centred horizontally reads "left", even a right-aligned
        // one.
        columns << QStringLiteral("«%1»:%2:%3:%4%5")
                       .arg(column.title())
                       .arg(column.width() > 0 ? QString::number(grid->columnWidth(c)) : QStringLiteral("default"))
                       .arg(cells & Qt::AlignRight ? "right" : "left")
                       .arg(column.titleBold() ? "bold " : "")
                       .arg(column.titleAlignment() & Qt::AlignHCenter ? "centred" : "left");
    }
    return columns.join('\n').toStdString();
}

std::string commandsOf(const QWidget* menuBar)
{
    QStringList commands;
    // Takes the actions placed directly on the bar; what their submenus hold is not listed.
    for (const QAction* command : menuBar->actions())
        commands << command->objectName() + ' ' + command->text() + (command->icon().isNull() ? "" : "*");
    return commands.join(',').toStdString();
}

std::string shown(DBGrid* grid)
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

std::string currentLine(DBGrid* grid)
{
    // Rows are found again by splitting, so a line break inside a cell's text would shift the ones
    // after it.
    const QStringList rows = QString::fromStdString(shown(grid)).split('\n');
    const int current = grid->datasetModel()->dataset()->currentRow();
    return current >= 0 && current < rows.size() ? rows[current].toStdString() : std::string();
}

namespace {

// A picker takes the focus in its inner edit; it goes by the picker's name.
QString designName(const QWidget* control)
{
    // Qt gives inner editors names such as "qt_spinbox_lineedit"; a control so named must have a
    // parent.
    return control->objectName().startsWith(QLatin1String("qt_")) ? control->parentWidget()->objectName()
                                                                  : control->objectName();
}

}

std::string tabOrder(QWidget* first, int most)
{
    first->setFocus(Qt::TabFocusReason);
    QStringList names;
    for (int step = 0; step < most; ++step) {
        const QString name = designName(QApplication::focusWidget());
        // Names are compared, not widgets, so a second control named like the first also ends the
        // walk.
        if (!names.isEmpty() && name == names.first())
            break;
        names << name;
        QTest::keyClick(first->window(), Qt::Key_Tab);
    }
    return names.join(',').toStdString();
}
