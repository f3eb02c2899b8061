#pragma once

#include "AnalyticsFigures.h"

#include <QList>
#include <QStringList>

class QChart;

// The four charts of "Аналитика". Each bar and slice tells its exact value in a tooltip while the pointer is on it;
// numbers are in the user's locale, money in roubles. A chart showing the same bars or slices as new figures is
// brought up to date in place, which costs far less than making it anew.
namespace analytics {

enum class MonthMeasure { Sum, Count };
enum class TopMeasure { Sum, Quantity };

// What a bar chart shows: one value and one tooltip per category in each set.
struct Bars {
    QString title;
    QString unit; // after each number of the value axis
    bool horizontal = false;
    QStringList categories;
    QStringList sets;
    QList<QList<qreal>> values;
    QList<QStringList> tips;
    int yearsFrom = -1; // the first month, when the axis names years instead of months
};

// The range's months, the same months a year before as a second set: the sales sum or their count.
Bars monthBars(const Figures& figures, MonthMeasure measure);
// The ten goods items sold most over the range, by sum or by quantity, the most on top.
Bars topBars(const Figures& figures, TopMeasure measure);
// The computed stock of each kind of goods, now.
Bars stockBars(const Figures& figures);

QChart* barChart(const Bars& bars);
// False, changing nothing, when the chart does not show the same categories and sets.
bool updateBars(QChart* chart, const Bars& bars);

// Each department's share of the range's sales sum, as pie slices labelled with the percentage.
QChart* departmentChart(const Figures& figures);
// False, changing nothing, when the chart does not show the same departments.
bool updateDepartments(QChart* chart, const Figures& figures);

// What the tooltips say.
QString monthTip(const MonthBar& bar, bool yearBefore);
QString shareTip(const Share& share);
QString rankedTip(const Ranked& item);
QString stockTip(const KindStock& kind);

}
