#pragma once

#include <QString>

class Dataset;

// Scans a dataset from its first row, in its current order, for the first row whose column holds exactly `text`:
// code unit by code unit, case-sensitive, untrimmed, an empty column reading as the empty text. Found, that row is
// current and the result is true; otherwise the scan has passed the last row, which is current, and the result is
// false. Moving to the first row completes a pending row first (stored when changed, dropped otherwise); when that
// fails, its DataError ends the search before it scans.
//
// The scan steps the dataset's current row as any move does; the caller suspends the controls that need not follow
// each step (Dataset::ControlsDisabled).
bool locateExactText(Dataset& dataset, const QString& column, const QString& text);
