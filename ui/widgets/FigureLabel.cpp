/*
 * Keeps a label current by running a supplied callback whenever the figures or the dataset signal
 * a change.
 */
#include "FigureLabel.h"

#include "Dataset.h"
#include "ShopFigures.h"

FigureLabel::FigureLabel(const char* name, const ShopFigures& figures, Dataset& dataset, Show show, QWidget* parent)
    : QLabel(parent), show_(std::move(show)), dataset_(dataset)
{
    setObjectName(QString::fromLatin1(name));
    connect(&figures, &ShopFigures::changed, this, &FigureLabel::showFigure);
    for (void (Dataset::*signal)() : {&Dataset::currentChanged, &Dataset::rowsReset, &Dataset::stateChanged})
        connect(&dataset, signal, this, &FigureLabel::showFigure);
    connect(&dataset, &Dataset::rowChanged, this, &FigureLabel::showFigure);
    // The signals report only later changes, so the first figure is shown here.
    showFigure();
}

void FigureLabel::setMarked(bool marked)
{
    setStyleSheet(marked ? QStringLiteral("color: #b00000; font-weight: bold;") : QString());
}

Value FigureLabel::browsedValue(const Dataset& dataset, const QString& column)
{
    // In any state but Browse, or without a current row, the result is a default Value, so input
    // not yet posted is not returned.
    if (dataset.state() != Dataset::State::Browse || dataset.currentRow() < 0)
        return Value();
    return dataset.fieldByName(column).value();
}

void FigureLabel::showFigure() { show_(*this); }
