/*
 * Runs New, Save and Cancel for a screen that enters rows on its own controls, keeping the state
 * in a separate object that the dataset's signal and the row's completion refer to. newRecord()
 * inserts a row and registers store() as its completion; save() runs the same store().
 * followState() listens to the dataset and calls goIdle() once the row entered has ended, however
 * it ended.
 */
#include "InlineEntryPanel.h"

#include "Action.h"
#include "Dataset.h"

#include <QPointer>

// What a panel is and holds, at one address for the dataset's signals and the completion of its row.
class EntryPanelState : public QObject {
public:
    EntryPanelState(Dataset& dataset, QString sortColumn, QWidget* newButton, std::vector<QWidget*> entryControls)
        : dataset(dataset), sortColumn(std::move(sortColumn)), newButton(newButton)
    {
        for (QWidget* control : entryControls) {
            // Held as QPointer, which turns null when the widget is destroyed; hence the tests
            // before each later use.
            this->entryControls.emplace_back(control);
            control->hide();
        }
        if (newButton)
            newButton->show();
        connect(&dataset, &Dataset::stateChanged, this, &EntryPanelState::followState);
    }

    // False for the always-visible variant, so newRecord() leaves `entering` false there and
    // goIdle() is not run for it.
    bool hidesControls() const { return newButton || !entryControls.empty(); }

    // Save's steps without their report, as the completion of the row entered runs them too.
    void store()
    {
        // The copy comes first so that the check sees the row as it would be posted. An exception
        // from either one skips post() and leaves the row pending.
        copy.runOn(dataset);
        if (checkBeforePost)
            checkBeforePost();
        dataset.post();
    }

    void goIdle()
    {
        entering = false;
        if (!saveVisibility.empty()) {
            for (const auto& [control, visible] : saveVisibility)
                if (control)
                    control->setVisible(visible);
            return;
        }
        for (const auto& control : entryControls)
            if (control)
                control->hide();
        if (newButton)
            newButton->show();
    }

    void followState()
    {
        // The own values are put aside once per edit: a further signal in the Edit state finds
        // restoreOwnValues set and does not save the row's values over them.
        if (dataset.state() == Dataset::State::Edit && !restoreOwnValues)
            restoreOwnValues = copy.showOwnValuesOf(dataset);
        if (dataset.isEditing())
            return;
        // The exchange empties the member before the function runs, so a stateChanged raised while
        // restoring cannot run it a second time.
        if (restoreOwnValues)
            std::exchange(restoreOwnValues, nullptr)();
        if (entering)
            goIdle();
    }

    Dataset& dataset;
    QString sortColumn;
    QPointer<QWidget> newButton;
    std::vector<QPointer<QWidget>> entryControls;
    std::vector<std::pair<QPointer<QWidget>, bool>> saveVisibility;
    CopyStep copy;
    std::function<void()> checkBeforePost;
    // True from a completed New until the return to Idle; an edit of a stored row leaves it false,
    // so its end does not touch the controls' visibility.
    bool entering = false;
    std::function<void()> restoreOwnValues;
};

InlineEntryPanel::InlineEntryPanel(Dataset& dataset, QString sortColumn, QWidget* newButton,
                                   std::vector<QWidget*> entryControls)
    : state_(std::make_unique<EntryPanelState>(dataset, std::move(sortColumn), newButton, std::move(entryControls)))
{
}

InlineEntryPanel InlineEntryPanel::alwaysVisible(Dataset& dataset) { return InlineEntryPanel(dataset, {}, nullptr, {}); }

// The moves and the destructor are defined here because unique_ptr needs the complete
// EntryPanelState to delete it. A moved-from panel has no state, so its methods must not be
// called.
InlineEntryPanel::InlineEntryPanel(InlineEntryPanel&&) noexcept = default;
InlineEntryPanel& InlineEntryPanel::operator=(InlineEntryPanel&&) noexcept = default;
InlineEntryPanel::~InlineEntryPanel() = default;

void InlineEntryPanel::setSaveVisibility(std::vector<std::pair<QWidget*, bool>> steps)
{
    state_->saveVisibility.clear();
    for (const auto& [control, visible] : steps)
        state_->saveVisibility.emplace_back(control, visible);
}

void InlineEntryPanel::setCopyStep(CopyStep copy)
{
    copy.convertHandOvers();
    state_->copy = std::move(copy);
}

void InlineEntryPanel::setCheckBeforePost(std::function<void()> check) { state_->checkBeforePost = std::move(check); }

Dataset& InlineEntryPanel::dataset() const { return state_->dataset; }

bool InlineEntryPanel::newRecord()
{
    EntryPanelState& s = *state_;
    return runAction([&s] {
        if (!s.sortColumn.isEmpty())
            s.dataset.setIndexFieldNames(s.sortColumn);
        s.dataset.insert();
        // The lambda captures the state object and not the panel, so it stays valid when the panel
        // is moved.
        s.dataset.setPendingCompletion(&s, [&s] { s.store(); });
        for (const auto& control : s.entryControls)
            if (control)
                control->show();
        if (s.newButton)
            s.newButton->hide();
        // Set last: a step that throws before this ends the command without marking the row as
        // entered.
        s.entering = s.hidesControls();
    });
}

bool InlineEntryPanel::save()
{
    EntryPanelState& s = *state_;
    return runAction([&s] { s.store(); });
}

bool InlineEntryPanel::cancel()
{
    EntryPanelState& s = *state_;
    return runAction([&s] {
        s.dataset.cancel();
        // If cancelling raised stateChanged, followState() has already gone idle and cleared the
        // flag; this handles the case where it has not.
        if (s.entering)
            s.goIdle();
    });
}
