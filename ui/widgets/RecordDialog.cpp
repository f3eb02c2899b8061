/*
 * A modal dialog that adds or changes one record through a set of bindings, without posting it.
 * For a change, the first showing fills the controls from the row; acceptRecord() later opens an
 * insert or edit and runs the bindings on the dataset. The dialog's result then goes to
 * complete(), which posts or cancels the row.
 */
#include "RecordDialog.h"

#include "Action.h"
#include "CopyStep.h"
#include "Dataset.h"
#include "ScreenControls.h"
#include "Ui.h"

#include <QPushButton>

RecordDialog::RecordDialog(Purpose purpose, Dataset& dataset, QWidget* parent)
    : QDialog(parent), purpose_(purpose), dataset_(dataset)
{
    setModal(true);
}

void RecordDialog::placeButtons(QWidget* panel, QPoint ok, QPoint cancel)
{
    const QSize size(75, 25);
    Button1 = placed<QPushButton>("Button1", QRect(ok, size), QStringLiteral("Ок"), panel);
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    Button2 = placed<QPushButton>("Button2", QRect(cancel, size), QStringLiteral("Отменить"), panel);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void RecordDialog::setBindings(CopyStep bindings, QWidget* focus)
{
    bindings.convertHandOvers();
    bindings_ = std::move(bindings);
    focus_ = focus;
}

void RecordDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Filling happens once, so showing the dialog again does not overwrite what was typed.
    if (filled_ || purpose_ != Purpose::Change)
        return;
    filled_ = true;
    // Taken before the controls are filled, so acceptRecord() can compare the row with the state
    // they were filled from.
    filledFrom_.emplace(dataset_);
    runAction([this] { bindings_.fillFrom(dataset_); });
    if (focus_)
        focus_->setFocus();
}

void RecordDialog::acceptRecord()
{
    // Empty when adding, so the check applies to changes. A failure returns with the dialog still
    // open and the dataset not yet in edit.
    if (filledFrom_ && !runAction([this] { filledFrom_->requireUnchanged(); }))
        return;
    const bool written = runAction([&] {
        if (purpose_ == Purpose::Add)
            dataset_.insert();
        else
            dataset_.edit();
        bindings_.runOn(dataset_);
    });
    if (written)
        accept();
    else
        reject();
}

int recorddialog::showAndDestroy(QDialog* dialog)
{
    // If the dialog is destroyed while it is shown, for example with its parent, the guard turns
    // null and the delete below does nothing.
    const QPointer<QDialog> guard(dialog);
    const int result = Ui::current().showModal(dialog);
    delete guard.data();
    return result;
}

void recorddialog::complete(int result, Dataset& dataset)
{
    runAction([&] {
        if (result == QDialog::Accepted)
            dataset.post();
        else
            dataset.cancel();
    });
}
