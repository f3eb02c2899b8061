/*
 * Turns the figures into Qt charts and keeps those charts up to date. For bars there are two
 * stages: monthBars, topBars and stockBars reduce the figures to a plain Bars description, then
 * updateBars fits it into an existing chart or barChart builds a new one. The departments go
 * straight from the figures to a pie. Each finished chart carries two properties: its tips, read
 * at the moment of hovering so that an update needs no new connections, and its shape, which tells
 * whether an update in place is possible. Callers try the update first and build anew when it
 * returns false.
 */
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
// Where a chart keeps what it shows, for its tooltips and for updating it in place.
const char* const tipsProperty = "tips";
const char* const shapeProperty = "shape";

// 10000 units make a rouble: 125000 gives 12.5. A double may round very large sums, which is fine
// for a bar's length; the tips take the exact units through moneyText.
double roubles(__int128 units) { return double(units) / 10000.0; }

// A month on the axis, short enough for twelve to fit beside each other: its name, over its year for the first month
// and each January.
QString axisMonthLabel(int month, bool first)
{
    // November 2025 to February 2026 gives "ноя" over 2025, "дек", "янв" over 2026, "фев".
    const QString name = monthName(month);
    return first || month % 12 == 0 ? name + QStringLiteral("<br>") + QString::number(month / 12) : name;
}

// Beyond two years, a bar for each month leaves no room to name it: the axis names the years instead, each under
// its months.
constexpr int monthsNamed = 24;

// Takes the flag of Qt's hovered signals: true as the pointer arrives, false as it leaves.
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

// The value axis from 0 (or below it, for negative values) to a round figure above the largest value, labelled
// with the unit after each number.
void fitValueAxis(QValueAxis* axis, const Bars& bars)
{
    // Starting from 0 and 1 keeps zero on the axis and gives it a length even when all the values
    // are 0 or there are none.
    qreal low = 0, high = 1;
    for (const auto& values : bars.values)
        for (const qreal v : values) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    // The range comes first, since applyNiceNumbers rounds the range the axis already has.
    axis->setRange(low, high);
    axis->applyNiceNumbers();
    // The unit becomes part of a printf-style format, so it must not contain a percent sign.
    axis->setLabelFormat(QStringLiteral("%.0f\u00a0") + bars.unit);
}

// Categories and set names, with "|" between them. Values, tips and title are left out because
// they can change in place. The years axis needs no entry: the first month's label holds its year,
// and the number of categories decides whether years are shown.
QString shapeOf(const Bars& bars) { return (bars.categories + QStringList{"|"} + bars.sets).join('\n'); }

QCategoryAxis* yearsAxis(int first, int count)
{
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    // Bar i is centred on i and its place runs from i − 0.5 to i + 0.5, so the axis reaches half a
    // step beyond the first and the last bar.
    axis->setRange(-0.5, count - 0.5);
    for (int i = 0; i < count; ++i) {
        const int month = first + i;
        // A year's label is closed by its December or by the last month. 27 months from November
        // 2025 give "2025" up to 1.5, "2026" up to 13.5, "2027" up to 25.5 and "2028" up to 26.5.
        if (month % 12 == 11 || i == count - 1)
            axis->append(QString::number(month / 12), i + 0.5);
    }
    return axis;
}
}

QString monthTip(const MonthBar& bar, bool yearBefore)
{
    // The bar of the year before names its own month: beside "янв 2026" its tip says "янв 2025".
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

Bars monthBars(const Figures& figures, MonthMeasure measure)
{
    const bool sums = measure == MonthMeasure::Sum;
    Bars bars;
    bars.title = sums ? QStringLiteral("Продажи по месяцам, сумма") : QStringLiteral("Продажи по месяцам, число продаж");
    bars.unit = sums ? QStringLiteral("₽") : QString();
    bars.sets = {QStringLiteral("за период"), QStringLiteral("годом ранее")};
    bars.values.resize(2);
    bars.tips.resize(2);
    // Categories, values and tips grow together, so that one index means the same month in all of
    // them; set 0 is the range, set 1 the year before. The tooltips and updateBars rely on this.
    for (const MonthBar& bar : figures.months) {
        bars.categories << axisMonthLabel(bar.month, bars.categories.isEmpty());
        bars.values[0] << (sums ? roubles(bar.current.sum) : double(bar.current.count));
        bars.values[1] << (sums ? roubles(bar.yearBefore.sum) : double(bar.yearBefore.count));
        bars.tips[0] << monthTip(bar, false);
        bars.tips[1] << monthTip(bar, true);
    }
    // From 25 months on; barChart then puts the years axis in place of the month names.
    if (figures.months.size() > size_t(monthsNamed))
        bars.yearsFrom = figures.range.first;
    return bars;
}

Bars topBars(const Figures& figures, TopMeasure measure)
{
    const bool sums = measure == TopMeasure::Sum;
    // Each measure has a ranking of its own: the goods themselves may differ, not just their
    // order.
    const std::vector<Ranked>& items = sums ? figures.topBySum : figures.topByQuantity;
    Bars bars;
    bars.title = sums ? QStringLiteral("Десять товаров, проданных больше всего, по сумме")
                      : QStringLiteral("Десять товаров, проданных больше всего, по количеству");
    bars.unit = sums ? QStringLiteral("₽") : QStringLiteral("шт.");
    bars.horizontal = true;
    bars.sets = {sums ? QStringLiteral("сумма") : QStringLiteral("количество")};
    bars.values.resize(1);
    bars.tips.resize(1);
    // The most sold on top: a horizontal chart draws its first category at the bottom.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        bars.categories << it->name;
        bars.values[0] << (sums ? roubles(it->totals.sum) : double(it->totals.quantity));
        bars.tips[0] << rankedTip(*it);
    }
    return bars;
}

Bars stockBars(const Figures& figures)
{
    Bars bars;
    bars.title = QStringLiteral("Остатки по видам товаров (по расчётному остатку)");
    bars.unit = QStringLiteral("шт.");
    bars.horizontal = true;
    bars.sets = {QStringLiteral("остаток")};
    bars.values.resize(1);
    bars.tips.resize(1);
    // The first kind on top.
    for (auto it = figures.stock.rbegin(); it != figures.stock.rend(); ++it) {
        bars.categories << it->name;
        // A stock below zero is kept as it is; fitValueAxis then stretches the axis below 0.
        bars.values[0] << double(it->stock);
        bars.tips[0] << stockTip(*it);
    }
    return bars;
}

QChart* barChart(const Bars& bars)
{
    QChart* chart = newChart(bars.title);
    QAbstractBarSeries* series = bars.horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                                 : static_cast<QAbstractBarSeries*>(new QBarSeries);
    // Needs a list of values for each set, in the order of the sets.
    for (qsizetype s = 0; s < bars.sets.size(); ++s) {
        auto* set = new QBarSet(bars.sets[s]);
        set->append(bars.values[s]);
        series->append(set);
    }
    chart->addSeries(series);
    QAbstractAxis* categoryAxis = nullptr;
    if (bars.yearsFrom >= 0) {
        series->setBarWidth(0.9); // thin bars side by side, so that each still shows
        categoryAxis = yearsAxis(bars.yearsFrom, int(bars.categories.size()));
    } else {
        auto* named = new QBarCategoryAxis;
        named->append(bars.categories);
        QFont small = named->labelsFont();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        named->setLabelsFont(small);
        categoryAxis = named;
    }
    auto* values = new QValueAxis;
    fitValueAxis(values, bars);
    // Both axes and the series must belong to the chart before attachAxis can join them.
    chart->addAxis(categoryAxis, bars.horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(values, bars.horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(categoryAxis);
    series->attachAxis(values);
    // A legend helps only where there are two sets to tell apart.
    chart->legend()->setVisible(bars.sets.size() > 1);
    chart->setProperty(tipsProperty, QVariant::fromValue(bars.tips));
    chart->setProperty(shapeProperty, shapeOf(bars));
    // The chart is the context of the connection, so the handler goes with it. The set's place
    // among the series' sets picks the list of tips and the bar's index the tip; the bounds are
    // checked because the tips are a property apart from the bars.
    QObject::connect(series, &QAbstractBarSeries::hovered, chart, [chart, series](bool on, int index, QBarSet* set) {
        const auto tips = chart->property(tipsProperty).value<QList<QStringList>>();
        const qsizetype which = series->barSets().indexOf(set);
        if (which >= 0 && which < tips.size() && index >= 0 && index < tips[which].size())
            showTip(on, tips[which][index]);
    });
    return chart;
}

bool updateBars(QChart* chart, const Bars& bars)
{
    // value(0) gives null for a chart without series, such as the empty one a panel starts with.
    auto* series = chart ? qobject_cast<QAbstractBarSeries*>(chart->series().value(0)) : nullptr;
    // All the checks come before the first change, so a false leaves the chart as it was. An equal
    // shape also means equal numbers of sets and categories, which the loops below count on.
    if (!series || chart->property(shapeProperty).toString() != shapeOf(bars) ||
        (series->type() == QAbstractSeries::SeriesTypeHorizontalBar) != bars.horizontal)
        return false;
    chart->setTitle(bars.title);
    const QList<QBarSet*> sets = series->barSets();
    // Only the values that differ are replaced, so the other bars are not touched.
    for (qsizetype s = 0; s < sets.size(); ++s)
        for (qsizetype i = 0; i < bars.values[s].size(); ++i)
            if (sets[s]->at(i) != bars.values[s][i])
                sets[s]->replace(i, bars.values[s][i]);
    // Horizontal bars have their values along the horizontal axis; the cast passes over an axis
    // that is not a value axis.
    for (QAbstractAxis* axis : chart->axes(bars.horizontal ? Qt::Horizontal : Qt::Vertical))
        if (auto* values = qobject_cast<QValueAxis*>(axis))
            fitValueAxis(values, bars);
    // The hover handler reads this property each time, so new tips show without connecting again.
    chart->setProperty(tipsProperty, QVariant::fromValue(bars.tips));
    return true;
}

QChart* departmentChart(const Figures& figures)
{
    QChart* chart = newChart(QStringLiteral("Продажи по отделам"));
    auto* series = new QPieSeries;
    for (const Share& share : figures.departments) {
        // A pie has no room for a negative share: it gets an empty slice, while its label and tip
        // keep the real number.
        QPieSlice* slice = series->append(percentText(share.percent), std::max(0.0, share.percent));
        // Slices under 3 percent go without a label on the pie, where narrow neighbours would
        // crowd; the legend still gives their share.
        slice->setLabelVisible(share.percent >= 3);
    }
    series->setPieSize(0.62);
    chart->addSeries(series);
    chart->legend()->setAlignment(Qt::AlignRight);
    const QList<QPieSlice*> slices = series->slices();
    // Slice i belongs to department i, and the tips are stored in the same order, so the index is
    // all the handler needs.
    for (qsizetype i = 0; i < slices.size(); ++i)
        QObject::connect(slices[i], &QPieSlice::hovered, chart, [chart, i](bool on) {
            showTip(on, chart->property(tipsProperty).toStringList().value(i));
        });
    // Fills in the legend, the names and the tips, so that a new chart and an updated one get them
    // from the same code. The series must already be in the chart for this.
    updateDepartments(chart, figures);
    return chart;
}

bool updateDepartments(QChart* chart, const Figures& figures)
{
    auto* series = chart ? qobject_cast<QPieSeries*>(chart->series().value(0)) : nullptr;
    QStringList names, tips;
    for (const Share& share : figures.departments) {
        names << share.name;
        tips << shareTip(share);
    }
    // The names must match in order too: when the second department overtakes the first, the
    // answer is false and a new pie is built. A chart fresh from departmentChart has no names
    // stored yet, so only the number of slices is checked.
    if (!series || series->count() != names.size() ||
        (chart->property(shapeProperty).isValid() && chart->property(shapeProperty).toStringList() != names))
        return false;
    // The slice shows its percentage, the legend names it beside the percentage.
    const QList<QPieSlice*> slices = series->slices();
    const QList<QLegendMarker*> markers = chart->legend()->markers(series);
    // Slices, markers and departments share one order. The marker gets a longer text than its
    // slice, so both are set at each update.
    for (qsizetype i = 0; i < slices.size(); ++i) {
        const Share& share = figures.departments[size_t(i)];
        slices[i]->setValue(std::max(0.0, share.percent));
        slices[i]->setLabel(percentText(share.percent));
        slices[i]->setLabelVisible(share.percent >= 3);
        if (i < markers.size())
            markers[i]->setLabel(QStringLiteral("%1, %2").arg(share.name, percentText(share.percent)));
    }
    // Stored last, once the slices match: the next update compares its names with these.
    chart->setProperty(shapeProperty, names);
    chart->setProperty(tipsProperty, tips);
    return true;
}

}
