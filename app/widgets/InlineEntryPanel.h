#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class CopyStep;
class Dataset;

// New, Save and Cancel of a screen that enters records on its own surface.
//
// Idle: the "new" button shows and the entry controls are hidden (as on creation). New orders the dataset by the sort
// column (when the screen has one), inserts a row, shows the entry controls in order and hides the "new" button:
// Entering. Save runs the copy step, posts, and then hides the entry controls and shows the "new" button: Idle again.
// Cancel cancels the pending row and shows or hides nothing. A failing step is reported and ends the command there,
// so a failed Save leaves the controls as they are. The state lives with the screen, so it is kept while the screen
// is closed and opened again.
//
// The always-visible variant has neither a "new" button nor hidden controls: New only inserts, Save copies and posts.
class InlineEntryPanel {
public:
    InlineEntryPanel(Dataset& dataset, QString sortColumn, QWidget* newButton, std::vector<QWidget*> entryControls);
    static InlineEntryPanel alwaysVisible(Dataset& dataset);

    // Save shows and hides these controls, in this order, instead of hiding the entry controls and showing the
    // "new" button.
    void setSaveVisibility(std::vector<std::pair<QWidget*, bool>> steps) { saveVisibility_ = std::move(steps); }

    // Each runs one user command and reports its failure; true when it ran to its end.
    bool newRecord();
    bool save(const CopyStep& copy);
    bool cancel();

    bool entering() const { return entering_; }
    Dataset& dataset() const { return dataset_; }

private:
    Dataset& dataset_;
    QString sortColumn_;
    QPointer<QWidget> newButton_;
    std::vector<QPointer<QWidget>> entryControls_;
    std::vector<std::pair<QWidget*, bool>> saveVisibility_;
    bool entering_ = false;
};
