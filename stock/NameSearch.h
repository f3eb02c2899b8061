#pragma once

#include <QString>
#include <optional>

class Dataset;

// Finds rows of a dataset by any part of the text of one column, regardless of letter case (TextMatch.h): first
// the rows whose whole text is the one sought, then the rows that hold it elsewhere, each group in the dataset's
// current order. The empty text finds only the rows whose column is empty (or NULL).
//
// Each search completes a pending row first, as a move to the first row does (stored when changed, dropped
// otherwise); when that fails, its DataError ends the search before it looks. A search for the same text as the
// one before, while a row it found is current, moves on to the next row found, after the last one back to the
// first; any other search starts at the first. Found, that row is current and the result is true; otherwise the
// dataset has passed its last row, which is current, and the result is false.
//
// The search moves the dataset's current row at most three times; the caller suspends the controls that need not
// follow (Dataset::ControlsDisabled).
class NameSearch {
public:
    bool findNext(Dataset& dataset, const QString& column, const QString& text);

private:
    std::optional<QString> lastText_;
};
