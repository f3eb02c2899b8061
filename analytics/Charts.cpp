#include "Charts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>

namespace analytics {

namespace {
double roubles(__int128 units) { return double(units) / 10000.0; }

// A month on the axis, short enough for twelve to fit beside each other: its name, over its year for the first month
// and each January.
QString axisMonthLabel(int month, bool first)
{
    const QString name = monthName(month);
    return first || month % 12 == 0 ? name + QStringLiteral("<br>") + QString::number(month / 12) : name;
}

// Beyond two years, a bar for each month leaves no room to name it: the axis names the years instead, each under
// its months.
constexpr int monthsNamed = 24;

QCategoryAxis* yearsAxis(const Figures& figures)
{
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    const int count = int(figures.months.size());
    axis->setRange(-0.5, count - 0.5);
    for (int i = 0; i < count; ++i) {
        const int month = figures.range.first + i;
        if (month % 12 == 11 || i == count - 1)
            axis->append(QString::number(month / 12), i + 0.5);
    }
    return axis;
}

void showTip(bool on, const QString& text)
{
    if (on)
        QToolTip::showText(QCursor::pos(), text);
    else
        QToolTip::hideText();
}

QChart* newChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale());
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

// A value axis from 0 (or below it, for negative values) to a round figure above the largest value, labelled
// with the unit after each number.
QValueAxis* valueAxis(const QList<qreal>& values, const QString& unit)
{
    auto* axis = new QValueAxis;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    axis->setRange(values.isEmpty() ? 0 : std::min<qreal>(0, *low), values.isEmpty() ? 1 : std::max<qreal>(1, *high));
    axis->applyNiceNumbers();
    axis->setLabelFormat(QStringLiteral("%.0f\u00a0") + unit);
    return axis;
}

// Bars of the sets over the categories, hovering telling each bar's tip.
template <class Series>
QChart* barChart(const QString& title, const QStringList& categories, const QList<QBarSet*>& sets,
                 const std::vector<QStringList>& tips, const QString& unit, Qt::Alignment valueSide)
{
    QChart* chart = newChart(title);
    auto* series = new Series;
    QList<qreal> values;
    for (QBarSet* set : sets) {
        series->append(set);
        for (int i = 0; i < set->count(); ++i)
            values << set->at(i);
    }
    chart->addSeries(series);
    auto* categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories);
    QFont small = categoryAxis->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    categoryAxis->setLabelsFont(small);
    QValueAxis* values_ = valueAxis(values, unit);
    const bool horizontal = valueSide == Qt::AlignBottom;
    chart->addAxis(categoryAxis, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(values_, valueSide);
    series->attachAxis(categoryAxis);
    series->attachAxis(values_);
    chart->legend()->setVisible(sets.size() > 1);
    QObject::connect(series, &QAbstractBarSeries::hovered, chart, [sets, tips](bool on, int index, QBarSet* set) {
        const auto which = sets.indexOf(set);
        if (which >= 0 && index >= 0 && index < tips[size_t(which)].size())
            showTip(on, tips[size_t(which)][index]);
    });
    return chart;
}
}

QString monthTip(const MonthBar& bar, bool yearBefore)
{
    const Totals& t = yearBefore ? bar.yearBefore : bar.current;
    return QStringLiteral("%1: %2, продаж: %3")
        .arg(monthLabel(yearBefore ? bar.month - 12 : bar.month), moneyText(t.sum), countText(t.count));
}

QString shareTip(const Share& share)
{
    return QStringLiteral("%1: %2 (%3), продаж: %4")
        .arg(share.name, moneyText(share.totals.sum), percentText(share.percent), countText(share.totals.count));
}

QString rankedTip(const Ranked& item)
{
    return QStringLiteral("%1: %2, %3 шт., продаж: %4")
        .arg(item.name, moneyText(item.totals.sum), countText(item.totals.quantity), countText(item.totals.count));
}

QString stockTip(const KindStock& kind) { return QStringLiteral("%1: %2 шт.").arg(kind.name, countText(kind.stock)); }

QChart* monthlyChart(const Figures& figures, MonthMeasure measure)
{
    const bool sums = measure == MonthMeasure::Sum;
    auto* current = new QBarSet(QStringLiteral("за период"));
    auto* before = new QBarSet(QStringLiteral("годом ранее"));
    QStringList categories;
    std::vector<QStringList> tips(2);
    for (const MonthBar& bar : figures.months) {
        categories << axisMonthLabel(bar.month, categories.isEmpty());
        *current << (sums ? roubles(bar.current.sum) : double(bar.current.count));
        *before << (sums ? roubles(bar.yearBefore.sum) : double(bar.yearBefore.count));
        tips[0] << monthTip(bar, false);
        tips[1] << monthTip(bar, true);
    }
    QChart* chart =
        barChart<QBarSeries>(sums ? QStringLiteral("Продажи по месяцам, сумма") : QStringLiteral("Продажи по месяцам, число продаж"),
                             categories, {current, before}, tips, sums ? QStringLiteral("₽") : QString(), Qt::AlignLeft);
    if (figures.months.size() > size_t(monthsNamed)) {
        auto* series = static_cast<QBarSeries*>(chart->series().value(0));
        series->setBarWidth(0.9); // thin bars side by side, so that each still shows
        for (QAbstractAxis* axis : chart->axes(Qt::Horizontal)) {
            series->detachAxis(axis);
            chart->removeAxis(axis);
            delete axis;
        }
        QCategoryAxis* years = yearsAxis(figures);
        chart->addAxis(years, Qt::AlignBottom);
        series->attachAxis(years);
    }
    return chart;
}

QChart* departmentChart(const Figures& figures)
{
    QChart* chart = newChart(QStringLiteral("Продажи по отделам"));
    auto* series = new QPieSeries;
    for (const Share& share : figures.departments) {
        QPieSlice* slice = series->append(percentText(share.percent), std::max(0.0, share.percent));
        slice->setLabelVisible(share.percent >= 3);
        const QString tip = shareTip(share);
        QObject::connect(slice, &QPieSlice::hovered, chart, [tip](bool on) { showTip(on, tip); });
    }
    series->setPieSize(0.62);
    chart->addSeries(series);
    chart->legend()->setAlignment(Qt::AlignRight);
    // The slice shows its percentage, the legend names it beside the percentage.
    const QList<QLegendMarker*> markers = chart->legend()->markers(series);
    for (qsizetype i = 0; i < markers.size() && size_t(i) < figures.departments.size(); ++i) {
        const Share& share = figures.departments[size_t(i)];
        markers[i]->setLabel(QStringLiteral("%1, %2").arg(share.name, percentText(share.percent)));
    }
    return chart;
}

QChart* topChart(const Figures& figures, TopMeasure measure)
{
    const bool sums = measure == TopMeasure::Sum;
    const std::vector<Ranked>& items = sums ? figures.topBySum : figures.topByQuantity;
    auto* set = new QBarSet(sums ? QStringLiteral("сумма") : QStringLiteral("количество"));
    QStringList categories;
    std::vector<QStringList> tips(1);
    // The most sold on top: a horizontal chart draws its first category at the bottom.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        categories << it->name;
        *set << (sums ? roubles(it->totals.sum) : double(it->totals.quantity));
        tips[0] << rankedTip(*it);
    }
    return barChart<QHorizontalBarSeries>(sums ? QStringLiteral("Десять товаров, проданных больше всего, по сумме")
                                               : QStringLiteral("Десять товаров, проданных больше всего, по количеству"),
                                          categories, {set}, tips, sums ? QStringLiteral("₽") : QStringLiteral("шт."),
                                          Qt::AlignBottom);
}

QChart* stockChart(const Figures& figures)
{
    auto* set = new QBarSet(QStringLiteral("остаток"));
    QStringList categories;
    std::vector<QStringList> tips(1);
    // The first kind on top: a horizontal chart draws its first category at the bottom.
    for (auto it = figures.stock.rbegin(); it != figures.stock.rend(); ++it) {
        categories << it->name;
        *set << double(it->stock);
        tips[0] << stockTip(*it);
    }
    return barChart<QHorizontalBarSeries>(QStringLiteral("Остатки по видам товаров (по расчётному остатку)"), categories,
                                          {set}, tips, QStringLiteral("шт."), Qt::AlignBottom);
}

}
