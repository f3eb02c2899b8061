/*
 * Decides whether leaving may go on while datasets hold unsaved rows. datasetsShownBy() collects
 * the datasets behind a window's controls, and settlePendingRows() keeps those with changes, asks
 * one question for them together and then stores or cancels them. Without changes it returns true
 * and asks nothing.
 */
#include "PendingRows.h"

#include "Action.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "DataError.h"
#include "DataSource.h"
#include "Dataset.h"
#include "Ui.h"

#include <algorithm>

namespace {
bool holdsChanges(Dataset& dataset)
{
    if (!dataset.isEditing())
        return false;
    try {
        // Brings what the controls hold typed into the record first; isModified() asked before
        // this could miss text not handed over yet.
        dataset.updateRecord();
    } catch (const DataError&) {
        return true; // typed text that does not convert is a change all the same
    }
    return dataset.isModified();
}

void addOnce(std::vector<Dataset*>& datasets, DataSource* source)
{
    // A control without a source, or a source without a dataset, is skipped. The linear search
    // keeps the order in which datasets were first met.
    if (source && source->dataset() && std::find(datasets.begin(), datasets.end(), source->dataset()) == datasets.end())
        datasets.push_back(source->dataset());
}
}

bool settlePendingRows(const std::vector<Dataset*>& datasets)
{
    std::vector<Dataset*> changed;
    for (Dataset* dataset : datasets)
        if (holdsChanges(*dataset))
            changed.push_back(dataset);
    if (changed.empty())
        return true;
    switch (Ui::current().message(applicationTitle(), QStringLiteral("Сохранить изменения?"), Ui::Icon::Question,
                                  Ui::Buttons::YesNoCancel)) {
    case Ui::Answer::Yes:
        // Stops at the first failure: of three changed rows with the second failing, the first
        // stays stored, the third is not tried, and the result is false.
        return std::all_of(changed.begin(), changed.end(),
                           [](Dataset* dataset) { return runAction([dataset] { dataset->completePending(); }); });
    case Ui::Answer::No:
        // The outcome of a cancel is not looked at, so a failing one does not hold up leaving.
        for (Dataset* dataset : changed)
            runAction([dataset] { dataset->cancel(); });
        return true;
    default: return false;
    }
}

std::vector<Dataset*> datasetsShownBy(const QWidget* window)
{
    std::vector<Dataset*> datasets;
    for (const DBGrid* grid : window->findChildren<DBGrid*>())
        addOnce(datasets, grid->dataSource());
    for (const DBEdit* edit : window->findChildren<DBEdit*>())
        addOnce(datasets, edit->dataSource());
    for (const DBLookupComboBox* combo : window->findChildren<DBLookupComboBox*>())
        addOnce(datasets, combo->boundSource());
    return datasets;
}
