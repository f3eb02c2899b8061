#pragma once

#include "ReportPeriod.h"

#include <QDialog>
#include <optional>

class DateTimePicker;
class QPushButton;

// "Период": the days a journal lists, asked before its preview. Two date fields, "с" and "по", start at the first and
// the last day of this month (typed as 01.12.2026, or picked). "Показать" takes the days typed, both included, and is
// refused with a notice while "с" comes after "по"; "За всё время" takes every row; "Отмена" and Escape take nothing.
class PeriodDialog : public QDialog {
    Q_OBJECT
public:
    explicit PeriodDialog(QWidget* parent = nullptr);

    // What the dialog was closed with; all time until "Показать" took the days.
    const reports::ReportPeriod& period() const { return period_; }

    void ShowButtonClick();
    void AllTimeButtonClick();

private:
    reports::ReportPeriod period_;
    DateTimePicker* DateFrom;
    DateTimePicker* DateTo;
    QPushButton* ShowButton;
    QPushButton* AllTimeButton;
    QPushButton* CancelButton;
};

// Shows the dialog modally (through Ui::current()); the period chosen, or none when it was cancelled.
std::optional<reports::ReportPeriod> askPeriod(QWidget* parent = nullptr);
