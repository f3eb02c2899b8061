#pragma once

#include "AnalyticsFigures.h"
#include "Charts.h"
#include "LongLivedScreen.h"

class BitBtn;
class ChartPanel;
class DateTimePicker;
class Panel;
class QLabel;
class QPushButton;

// "Аналитика": four charts of the shop over a range of months, typed as two days ("с", "по": the months they touch)
// or chosen by "месяц", "квартал", "год" (the default, the last twelve months) and "всё время": the sales by month
// beside the same months a year before, by department, the ten goods sold most, and the stock by kind of goods.
// Created once at start-up; its figures are counted when it first opens, and then follow every sale posted, here
// or on another terminal, from the running sums (SalesAnalytics) while it is shown.
class AnalyticsScreen : public LongLivedScreen {
public:
    AnalyticsScreen();

    void FormShow() override;
    void presetClick(analytics::Preset preset);
    void BitBtn1Click();

    // What the charts show now.
    const analytics::Figures& figures() const { return figures_; }

    Panel* Panel1;
    DateTimePicker* DateFrom;
    DateTimePicker* DateTo;
    QPushButton* MonthButton;
    QPushButton* QuarterButton;
    QPushButton* YearButton;
    QPushButton* AllTimeButton;
    QLabel* TotalLabel;
    ChartPanel* MonthsChart;
    ChartPanel* DepartmentsChart;
    ChartPanel* TopChart;
    ChartPanel* StockChart;
    Panel* Panel2;
    BitBtn* BitBtn1;

private:
    void setDays(const std::pair<QDate, QDate>& days);
    void daysTyped();
    // Counts the figures of the range anew and redraws the charts whose figures changed.
    void refresh();
    // Brings the panel's chart up to date, in place when it shows the same bars.
    void draw(ChartPanel* panel, const analytics::Bars& bars);
    void drawMonths();
    void drawTop();

    analytics::Figures figures_;
    bool setting_ = false;
    bool drawn_ = false;
};
