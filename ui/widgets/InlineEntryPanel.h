#pragma once

#include "CopyStep.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Dataset;
class EntryPanelState;

// New, Save and Cancel of a screen that enters records on its own surface.
//
// Idle: the "new" button shows and the entry controls are hidden (as on creation). New orders the dataset by the sort
// column (when the screen has one), inserts a row, shows the entry controls in order and hides the "new" button:
// Entering. Save runs the copy step and posts. Cancel cancels the pending row. Whenever the row entered ends (saved,
// cancelled, completed by a move, gone), the panel goes back to Idle, so that its controls never go on to show a
// stored row as if it were new. A failing step is reported and ends the command there, so a failed Save leaves the
// controls and the row as they are. The state lives with the screen, so it is kept while the screen is closed and
// opened again.
//
// The row entered belongs to the panel: whatever must store it on the way (a move of the grid or of the master row, a
// print) runs the panel's own Save steps, the copy step and its checks; when they fail, that action is refused with
// Save's message and everything typed stays.
//
// While the dataset edits a stored row, the controls that hold a value of their own (pickers, combo boxes bound to no
// column) show that row's values, so that a Save which did not touch them keeps what the row holds; they get back
// their own values when the edit ends.
//
// The always-visible variant has neither a "new" button nor hidden controls: New only inserts, Save copies and posts.
class InlineEntryPanel {
public:
    InlineEntryPanel(Dataset& dataset, QString sortColumn, QWidget* newButton, std::vector<QWidget*> entryControls);
    static InlineEntryPanel alwaysVisible(Dataset& dataset);
    InlineEntryPanel(InlineEntryPanel&&) noexcept;
    InlineEntryPanel& operator=(InlineEntryPanel&&) noexcept;
    ~InlineEntryPanel();

    // Going back to Idle shows and hides these controls, in this order, instead of hiding the entry controls and
    // showing the "new" button.
    void setSaveVisibility(std::vector<std::pair<QWidget*, bool>> steps);
    // The copy step of Save, stated once; its data-aware edits hand their typing over through its conversions.
    void setCopyStep(CopyStep copy);
    // Runs after the copy step and before the row is posted, wherever Save's steps run (Save, or a move that stores
    // the row entered); it throws DataError (Declined when the user said no) to keep the row pending as typed.
    void setCheckBeforePost(std::function<void()> check);

    // Each runs one user command and reports its failure; true when it ran to its end.
    bool newRecord();
    bool save();
    bool cancel();

    Dataset& dataset() const;

private:
    std::unique_ptr<EntryPanelState> state_; // a fixed address for the dataset's signals and completion
};
