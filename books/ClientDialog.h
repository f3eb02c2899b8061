#pragma once

#include "CopyStep.h"
#include "RecordDialog.h"

class DateTimePicker;
class QLabel;
class QLineEdit;

// What the two client dialogs share: seven rows of a label and a control, one per column of the client, their tab
// order (which differs from their order on screen) and the copy of them into the current client. The birthday picker
// starts at 15.05.2017; the three numbers are whole numbers and must be filled in.
class ClientDialog : public RecordDialog {
public:
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label4 = nullptr;
    DateTimePicker* DateTimePicker1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Edit6 = nullptr;

protected:
    explicit ClientDialog(Purpose purpose);

    void placeRows(QWidget* panel);
    // Name, address, telephone, card, birthday, bonuses, percent, then the two buttons.
    void chainClientTabOrder();
    // The binding table of the rows, stated once for the copy and the fill.
    CopyStep bindings() const;
};
