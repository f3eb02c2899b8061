#pragma once

#include "AnalyticsFigures.h"

class QChart;

// The four charts of "Аналитика", made anew from the figures of a range. Each bar and slice tells its exact value
// in a tooltip while the pointer is on it; numbers are in the user's locale, money in roubles.
namespace analytics {

enum class MonthMeasure { Sum, Count };
enum class TopMeasure { Sum, Quantity };

// The range's months as bars, the same months a year before as a second series: the sales sum or their count.
QChart* monthlyChart(const Figures& figures, MonthMeasure measure);
// Each department's share of the range's sales sum, as pie slices labelled with the percentage.
QChart* departmentChart(const Figures& figures);
// The ten goods items sold most over the range, by sum or by quantity, the most on top.
QChart* topChart(const Figures& figures, TopMeasure measure);
// The computed stock of each kind of goods, now.
QChart* stockChart(const Figures& figures);

// What the tooltips say.
QString monthTip(const MonthBar& bar, bool yearBefore);
QString shareTip(const Share& share);
QString rankedTip(const Ranked& item);
QString stockTip(const KindStock& kind);

}
