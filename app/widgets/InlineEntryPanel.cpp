/*
 * Switches a screen's controls around a dataset insert: newRecord starts the row, save fills and
 * posts it, cancel drops it. Each body runs inside runAction, and dataset calls come before
 * visibility changes, so a failing insert or post leaves the controls and entering_ untouched.
 */
#include "InlineEntryPanel.h"

#include "Action.h"
#include "CopyStep.h"
#include "Dataset.h"

InlineEntryPanel::InlineEntryPanel(Dataset& dataset, QString sortColumn, QWidget* newButton,
                                   std::vector<QWidget*> entryControls)
    : dataset_(dataset), sortColumn_(std::move(sortColumn)), newButton_(newButton)
{
    for (QWidget* control : entryControls) {
        entryControls_.emplace_back(control);
        control->hide();
    }
    if (newButton)
        newButton->show();
}

InlineEntryPanel InlineEntryPanel::alwaysVisible(Dataset& dataset) { return InlineEntryPanel(dataset, {}, nullptr, {}); }

bool InlineEntryPanel::newRecord()
{
    return runAction([this] {
        if (!sortColumn_.isEmpty())
            dataset_.setIndexFieldNames(sortColumn_);
        dataset_.insert();
        for (const auto& control : entryControls_)
            if (control)
                control->show();
        if (newButton_)
            newButton_->hide();
        // False for the always-visible variant, which has neither button nor controls.
        entering_ = newButton_ || !entryControls_.empty();
    });
}

bool InlineEntryPanel::save(const CopyStep& copy)
{
    return runAction([&] {
        copy.runOn(dataset_);
        dataset_.post();
        // These are raw pointers, so the controls must still exist at every save; the QPointers
        // below turn null when their widget is destroyed.
        if (!saveVisibility_.empty()) {
            for (const auto& [control, visible] : saveVisibility_)
                control->setVisible(visible);
        } else {
            for (const auto& control : entryControls_)
                if (control)
                    control->hide();
            if (newButton_)
                newButton_->show();
        }
        entering_ = false;
    });
}

bool InlineEntryPanel::cancel()
{
    return runAction([this] { dataset_.cancel(); });
}
