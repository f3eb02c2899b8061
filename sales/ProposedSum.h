#pragma once

#include "Money.h"

#include <QObject>
#include <functional>
#include <optional>

class DBEdit;

// Proposes a sale's sum as the goods item's selling price × the quantity typed, while the sum is empty or still
// holds what was proposed: typing the quantity again proposes again, a sum the user typed is never replaced. The
// proposal is selected when the sum edit takes the focus, so that typing replaces it.
class ProposedSum : public QObject {
public:
    using Price = std::function<std::optional<Money>()>;
    // The two edits are bound to columns of the same dataset; `price` gives the selling price of the row's goods.
    ProposedSum(DBEdit* quantity, DBEdit* sum, Price price);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void quantityTyped(const QString& text);
    bool holdsProposal() const;

    DBEdit* quantity_;
    DBEdit* sum_;
    Price price_;
    std::optional<Money> proposed_;
};
