#pragma once

#include "CopyStep.h"
#include "Dataset.h"
#include "RowAsRead.h"

#include <QDialog>
#include <QPointer>
#include <optional>

class QPushButton;

// A small modal dialog that adds a row to a list's dataset or changes its current row.
//
// A screen's dialog class derives from it, builds its controls, places its OK and cancel buttons, states its binding
// table once, and calls acceptRecord() from its OK handler. The add dialog fills nothing; the change dialog fills
// its controls from the current row through the same table when it is shown, and gives the first edit the focus. The
// dialog itself writes the row only: the list posts or cancels once the dialog has closed (openRecordDialog below).
//
// A change dialog is bound to the row it was filled from, by key: when that row has been changed or deleted elsewhere
// by the time "Ок" is pressed, the change is refused with the conflict message and the dialog stays open with what
// was typed, so that nothing is overwritten unseen and nothing lands in the row that took its place.
class RecordDialog : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { Add, Change };

    Dataset& dataset() const { return dataset_; }
    Purpose purpose() const { return purpose_; }

    QPushButton* Button1 = nullptr; // "Ок"
    QPushButton* Button2 = nullptr; // "Отменить"

protected:
    RecordDialog(Purpose purpose, Dataset& dataset, QWidget* parent = nullptr);

    // Places "Ок" (the default button: Enter presses it) and "Отменить" (the cancel button: Esc presses it, ending
    // with Cancel) on the button panel at these positions, in the design's button size.
    void placeButtons(QWidget* panel, QPoint ok, QPoint cancel);
    // The binding table (its data-aware edits hand their typing over through its conversions), and for a change
    // dialog the control that takes the focus once it is filled.
    void setBindings(CopyStep bindings, QWidget* focus = nullptr);
    // The OK handler: Insert (add) or Edit (change) on the dataset, then the copy step; the dialog ends with OK. A
    // failure is reported and the dialog closes with Cancel, so that the list drops what was written; a change of a
    // row changed elsewhere is reported and the dialog stays open.
    void acceptRecord();

    void showEvent(QShowEvent* event) override;

private:
    Purpose purpose_;
    Dataset& dataset_;
    CopyStep bindings_;
    QPointer<QWidget> focus_;
    bool filled_ = false;
    std::optional<RowAsRead> filledFrom_; // a change dialog's row, as it was when the dialog was filled
};

namespace recorddialog {
// Shows the dialog modally and destroys it once it has closed; returns its result.
int showAndDestroy(QDialog* dialog);
// The list side after the dialog: Post on OK, Cancel otherwise; a failure is reported.
void complete(int result, Dataset& dataset);
}

// The list side of a record dialog: creates the dialog (a window of its own, owned by this call), keeps it in the
// module-level reference while it exists, shows it modally, and then posts on OK or cancels otherwise.
template <class Dialog> void openRecordDialog(Dialog*& reference, Dataset& dataset)
{
    reference = new Dialog();
    const int result = recorddialog::showAndDestroy(reference);
    reference = nullptr;
    recorddialog::complete(result, dataset);
}

// The list's Add control.
template <class Dialog> void addRecord(Dialog*& reference, Dataset& dataset) { openRecordDialog(reference, dataset); }

// The list's Change control: nothing on an empty list.
template <class Dialog> void changeRecord(Dialog*& reference, Dataset& dataset)
{
    if (dataset.recordCount() > 0)
        openRecordDialog(reference, dataset);
}
