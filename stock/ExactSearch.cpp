/*
 * Walks a dataset forward from its first row until the text of one column equals the text sought.
 */
#include "ExactSearch.h"

#include "Dataset.h"

bool locateExactText(Dataset& dataset, const QString& column, const QString& text)
{
    dataset.first();
    const Field& field = dataset.fieldByName(column);
    while (!dataset.eof()) {
        if (field.asString() == text)
            return true;
        dataset.next();
    }
    return false;
}
