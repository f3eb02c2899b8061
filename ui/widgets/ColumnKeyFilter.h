#pragma once

#include "ColumnKind.h"

#include <QObject>

class QLineEdit;

// Lets a line edit take only the characters a column of one kind accepts (digits and signs for whole numbers, also
// the decimal separator for money); any other typed character is dropped with a beep. Keys that type nothing, and
// control characters, pass.
class ColumnKeyFilter : public QObject {
public:
    // The filter is owned by the edit.
    static ColumnKeyFilter* install(QLineEdit* edit, ColumnKind kind);
    void setKind(ColumnKind kind) { kind_ = kind; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ColumnKeyFilter(QLineEdit* edit, ColumnKind kind);
    ColumnKind kind_;
};
