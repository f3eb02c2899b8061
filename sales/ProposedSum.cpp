/*
 * Fills the sum as the quantity is typed: quantityTyped asks holdsProposal whether the sum may be
 * replaced, then writes the product into the dataset's field. proposed_ remembers the last product
 * so that a sum changed since can be told apart, and is forgotten when editing ends.
 */
#include "ProposedSum.h"

#include "DBEdit.h"
#include "DataSource.h"
#include "Dataset.h"

#include <QEvent>
#include <QTimer>

ProposedSum::ProposedSum(DBEdit* quantity, DBEdit* sum, Price price)
    : QObject(sum), quantity_(quantity), sum_(sum), price_(std::move(price))
{
    connect(quantity_, &DBEdit::textEdited, this, &ProposedSum::quantityTyped);
    Dataset* dataset = quantity_->dataSource()->dataset();
    // A row that ends takes its proposal with it.
    connect(dataset, &Dataset::stateChanged, this, [this, dataset] {
        if (!dataset->isEditing())
            proposed_.reset();
    });
    sum_->installEventFilter(this);
}

bool ProposedSum::holdsProposal() const
{
    const Dataset& dataset = *sum_->dataSource()->dataset();
    // Typing not yet written to the field counts as the user's own sum.
    if (!dataset.isEditing() || sum_->holdsTyping())
        return false;
    const Value held = dataset.fieldByName(sum_->dataField()).value();
    return held.isNull() || (proposed_ && held.isMoney() && held.asMoney() == *proposed_);
}

void ProposedSum::quantityTyped(const QString& text)
{
    if (!holdsProposal())
        return;
    Field& sum = sum_->dataSource()->dataset()->fieldByName(sum_->dataField());
    bool isNumber = false;
    const qint64 quantity = text.trimmed().toLongLong(&isNumber);
    const std::optional<Money> price = price_();
    qint64 units = 0;
    // Two pieces at 450 roubles give 2 × 4500000 = 9000000 units, 900 roubles. Text that is no
    // number, a quantity below one, a missing price or an overflow withdraws an earlier proposal.
    if (!isNumber || quantity <= 0 || !price || __builtin_mul_overflow(quantity, price->units, &units)) {
        if (proposed_)
            sum.setValue(Value());
        proposed_.reset();
        return;
    }
    proposed_ = Money{units};
    sum.setValue(Value::money(*proposed_));
}

bool ProposedSum::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the edit handles the focus event, so selecting waits for the next
    // turn of the event loop.
    if (watched == sum_ && event->type() == QEvent::FocusIn && proposed_ && holdsProposal())
        QTimer::singleShot(0, sum_, [sum = sum_] { sum->selectAll(); });
    return QObject::eventFilter(watched, event);
}
