/*
 * Lays out two FigureLabels, each with a function that recomputes its text from the figures. The
 * functions keep references to the figures, and the first also to the transfers, so both objects
 * must outlive this line.
 */
#include "SalesFiguresLine.h"

#include "Conversions.h"
#include "FigureLabel.h"
#include "ShopFigures.h"

#include <QDate>
#include <QHBoxLayout>

SalesFiguresLine::SalesFiguresLine(const ShopFigures& figures, Dataset& transfers, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SalesFiguresLine"));
    remainder_ = new FigureLabel("LabelRemainder", figures, transfers, [&figures, &transfers](FigureLabel& label) {
        const Value transfer = FigureLabel::browsedValue(transfers, QStringLiteral("ID_Nakl"));
        std::optional<qint64> remains;
        if (transfer.isInteger())
            remains = figures.transferRemainder(transfer.asInteger());
        // No known remainder leaves the label blank and unmarked, whereas a true zero is shown.
        // Selling 9 of 8 transferred pieces gives -1, which is marked.
        const qint64 left = remains.value_or(0);
        label.setText(remains.has_value() ? QStringLiteral("Остаток по перемещению: %1 шт.").arg(left) : QString());
        label.setMarked(left < 0);
    }, this);
    remainder_->setToolTip(QStringLiteral("Количество перемещения за вычетом продаж по нему. Считается по документам; "
                                          "количество, введённое в карточке товара, не меняется."));
    today_ = new FigureLabel("LabelToday", figures, transfers, [&figures](FigureLabel& label) {
        // The date is taken inside the function, so each recomputation uses the current day. A
        // total without a sum shows a dash.
        const ShopFigures::SalesTotal sold = figures.salesOn(QDate::currentDate());
        label.setText(QStringLiteral("Продано за сегодня: %1 шт. на %2")
                          .arg(sold.quantity)
                          .arg(sold.sum ? currencyText(*sold.sum) : QStringLiteral("—")));
    }, this);
    today_->setToolTip(QStringLiteral("Все продажи магазина с сегодняшней датой продажи"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(remainder_);
    layout->addStretch();
    layout->addWidget(today_);
}
