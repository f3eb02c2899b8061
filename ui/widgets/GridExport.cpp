/*
 * Adds an export command to a grid: an action that its shortcut and the popup menu both trigger,
 * ending in run(). That method flushes the grid, then gives the exporter a callback that builds
 * the sheet from the dataset and the shown columns. Action and menu are children of the grid, so
 * they are destroyed with it.
 */
#include "GridExport.h"

#include "DBGrid.h"
#include "DatasetModel.h"
#include "DatasetSheet.h"
#include "SheetExport.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <map>

namespace {
// The columns the grid shows, left to right, titled as their headers read.
std::vector<DatasetSheet::Column> shownColumns(const DBGrid& grid)
{
    const DatasetModel* model = grid.datasetModel();
    // Keyed by place in the header, so walking the map gives the order on screen even after
    // columns were dragged: logical columns 0, 1, 2 at places 2, 0, 1 come out as 1, 2, 0.
    std::map<int, DatasetSheet::Column> byPlace;
    for (int c = 0; c < model->columnCount(); ++c) {
        const Field* field = model->fieldAt(c);
        if (!field || grid.isColumnHidden(c))
            continue;
        byPlace.emplace(grid.horizontalHeader()->visualIndex(c),
                        DatasetSheet::Column{field->index(), model->headerData(c, Qt::Horizontal).toString()});
    }
    std::vector<DatasetSheet::Column> columns;
    for (auto& [place, column] : byPlace)
        columns.push_back(std::move(column));
    return columns;
}
}

GridExport::GridExport(DBGrid* grid)
    : QObject(grid), grid_(grid), action_(new QAction(QStringLiteral("Экспорт в Excel…"), grid)),
      menu_(new QMenu(grid))
{
    action_->setObjectName(QStringLiteral("actionExportSheet"));
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    action_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grid->addAction(action_);
    menu_->setObjectName(QStringLiteral("gridMenu"));
    menu_->addAction(action_);
    connect(action_, &QAction::triggered, this, [this] { run(); });
}

void GridExport::popUpMenu(const QPoint& globalPos)
{
    action_->setEnabled(grid_->datasetModel() != nullptr);
    menu_->popup(globalPos);
}

QString GridExport::run()
{
    // popUpMenu() disables the action for a grid without a model, but the shortcut and direct
    // calls do not pass through it.
    if (!grid_->datasetModel())
        return {};
    grid_->flush();
    return exportToSpreadsheet(grid_, grid_->window()->windowTitle(), [this] {
        const Dataset& dataset = *grid_->datasetModel()->dataset();
        return std::make_unique<DatasetSheet>(dataset, shownColumns(*grid_));
    });
}
