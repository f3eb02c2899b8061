#pragma once

#include "CopyStep.h"
#include "RecordDialog.h"

class DBLookupComboBox;
class QLabel;
class QLineEdit;

// What the two category dialogs share: the rows "Наименование категории" and "Вид товара" (any kind of goods may be
// chosen, or none), and the copy of them into the current category.
class CategoryDialog : public RecordDialog {
public:
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    DBLookupComboBox* DBLookupComboBox1 = nullptr;

protected:
    explicit CategoryDialog(Purpose purpose);

    // Places the rows on the entry panel, the edit and the combo box `controlWidth` wide.
    void placeRows(QWidget* panel, int controlWidth);
    // The binding table of the rows, stated once for the copy and the fill.
    CopyStep bindings() const;
};
