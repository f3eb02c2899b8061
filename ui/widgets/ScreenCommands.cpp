/*
 * Passes dataset operations to runAction as lambdas, while showing and closing screens act on the
 * windows directly. A grid's title click ends in titleClickSort, the same path a direct call
 * takes.
 */
#include "ScreenCommands.h"

#include "Action.h"
#include "Connection.h"
#include "DBGrid.h"
#include "DataSource.h"
#include "Dataset.h"
#include "Ui.h"

#include <QDialog>

void openOnShow(Dataset& dataset)
{
    runAction([&] {
        dataset.connection().setConnected(true);
        dataset.setActive(true);
    });
}

void showScreen(QDialog* screen)
{
    if (screen)
        Ui::current().showModal(screen);
}

void closeScreen(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

void confirmAndDelete(Dataset& dataset)
{
    if (dataset.recordCount() == 0)
        return;
    if (question(QStringLiteral("Удалить текущую запись?"), QStringLiteral("Удаление")))
        runAction([&] { dataset.remove(); });
}

void titleClickSort(Dataset& dataset, const QString& field)
{
    runAction([&] { dataset.setIndexFieldNames(field); });
}

void sortOnTitleClick(DBGrid* grid)
{
    // The grid is also the context object, so the connection ends with it; its source is looked up
    // at each click, and without one the click is ignored.
    QObject::connect(grid, &DBGrid::titleClicked, grid, [grid](const QString& field) {
        if (DataSource* source = grid->dataSource())
            titleClickSort(*source->dataset(), field);
    });
}
