#pragma once

#include <QWidget>

class Dataset;
class FigureLabel;
class ShopFigures;

// The line under the transfers of the sales screen: what remains of the current transfer, and what the shop has sold
// today. Follows the current transfer and every change of the figures, from this terminal and others.
class SalesFiguresLine : public QWidget {
public:
    SalesFiguresLine(const ShopFigures& figures, Dataset& transfers, QWidget* parent = nullptr);

    FigureLabel* remainder() const { return remainder_; }
    FigureLabel* today() const { return today_; }

private:
    FigureLabel* remainder_;
    FigureLabel* today_;
};
