#pragma once

#include "Value.h"

#include <QLabel>
#include <functional>

class Dataset;
class ShopFigures;

// A label that shows a figure of the shop about a dataset's current row: its text is made anew whenever the figures
// change (from this terminal or another) and whenever the dataset moves, changes its row or its state.
class FigureLabel : public QLabel {
public:
    // Sets the label's text (and its look) from the figures and the dataset's current row.
    using Show = std::function<void(FigureLabel& label)>;
    FigureLabel(const char* name, const ShopFigures& figures, Dataset& dataset, Show show, QWidget* parent);

    // Shows the text in the colour that marks a figure disagreeing with what was typed, or in the usual one.
    void setMarked(bool marked);
    // The current row's value of the column when the dataset browses a row, none otherwise (no row, a row entered).
    static Value browsedValue(const Dataset& dataset, const QString& column);

private:
    void showFigure();

    Show show_;
    const Dataset& dataset_;
};
