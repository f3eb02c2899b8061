/*
 * Carries one record through a modal dialog. The first show fills the controls for a change,
 * acceptRecord opens the insert or edit and copies the input into it, and the dialog's result then
 * tells complete whether to post or cancel.
 */
#include "RecordDialog.h"

#include "Action.h"
#include "CopyStep.h"
#include "Dataset.h"
#include "Ui.h"

#include <QPushButton>

RecordDialog::RecordDialog(Purpose purpose, Dataset& dataset, QWidget* parent)
    : QDialog(parent), purpose_(purpose), dataset_(dataset)
{
    setModal(true);
}

void RecordDialog::setButtons(QPushButton* ok, QPushButton* cancel)
{
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void RecordDialog::setFill(FillStep fill, QWidget* focus)
{
    fill_ = std::move(fill);
    focus_ = focus;
}

void RecordDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (filled_ || purpose_ != Purpose::Change)
        return;
    // Set before the fill, so neither a failed fill nor a later show runs it again over the user's
    // input.
    filled_ = true;
    runAction([this] { fill_.runFrom(dataset_); });
    if (focus_)
        focus_->setFocus();
}

void RecordDialog::acceptRecord(const CopyStep& copy)
{
    const bool written = runAction([&] {
        if (purpose_ == Purpose::Add)
            dataset_.insert();
        else
            dataset_.edit();
        copy.runOn(dataset_);
    });
    // A failed copy closes as rejected, so complete cancels the half-written row instead of
    // posting it.
    if (written)
        accept();
    else
        reject();
}

int recorddialog::showAndDestroy(QDialog* dialog)
{
    // Becomes null if the dialog is destroyed while shown, which makes the delete below harmless.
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
