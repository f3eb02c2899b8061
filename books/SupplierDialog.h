#pragma once

#include "CopyStep.h"
#include "RecordDialog.h"

class QLabel;
class QLineEdit;

// What the two supplier dialogs share: five rows of a label and an edit, one per column of the supplier, all copied
// as text in the order of the rows.
class SupplierDialog : public RecordDialog {
public:
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Edit5 = nullptr;

protected:
    explicit SupplierDialog(Purpose purpose);

    // Places the rows on the entry panel, the labels' right ends lined up before the edits.
    void placeRows(QWidget* panel);
    // The binding table of the rows, stated once for the copy and the fill.
    CopyStep bindings() const;
};
