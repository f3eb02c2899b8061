/*
 * Asks before removing a dataset's current row, skips the question when the dataset is inactive or
 * empty, and removes nothing unless the answer is OK.
 */
#include "RecordDeletion.h"

#include "Action.h"
#include "Dataset.h"
#include "Ui.h"

void deleteRecordAfterConfirmation(Dataset& dataset)
{
    if (!dataset.active() || dataset.recordCount() == 0)
        return;
    const Ui::Answer answer = Ui::current().message(applicationTitle(), QStringLiteral("Delete record?"),
                                                    Ui::Icon::Question, Ui::Buttons::OkCancel);
    if (answer == Ui::Answer::Ok)
        runAction([&] { dataset.remove(); });
}
