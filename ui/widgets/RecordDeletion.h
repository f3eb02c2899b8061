#pragma once

class Dataset;

// Deletes the current row of a dataset after the toolkit's question "Delete record?" (OK / Cancel), as the grid's
// Ctrl+Delete and the navigator's Delete do. Nothing happens on a dataset without rows; a failure is reported.
void deleteRecordAfterConfirmation(Dataset& dataset);
