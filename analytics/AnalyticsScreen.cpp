/*
 * Builds the window and keeps its four charts in step with the chosen months and the sales.
 * Showing the window, a preset, a typed day and a change of the sums all lead to refresh(), which
 * reads the two day fields, computes the figures anew, swaps them into figures_ and redraws the
 * parts that differ from the former ones. The switches of measure skip the counting and redraw
 * from figures_ as it stands. setDays only fills the fields, so whoever wants new charts calls
 * refresh() after it. fmDM and its analytics must exist before the constructor runs, which reads
 * and connects to them.
 */
#include "AnalyticsScreen.h"

#include "BitBtn.h"
#include "ChartPanel.h"
#include "Charts.h"
#include "DM.h"
#include "DateTimePicker.h"
#include "Panel.h"
#include "ScreenCommands.h"
#include "ScreenControls.h"
#include "WindowPlacement.h"

#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace analytics;

namespace {
QPushButton* presetButton(const char* name, const QString& text, QWidget* parent)
{
    // In a dialog Enter presses an auto-default button, so Enter typed in a day field could choose
    // a preset.
    auto* button = named<QPushButton>(name, text, parent);
    button->setAutoDefault(false);
    return button;
}
}

AnalyticsScreen::AnalyticsScreen() : LongLivedScreen("fAnalitika", QStringLiteral("Аналитика"))
{
    Panel1 = named<Panel>("Panel1", Panel::Colour::GradientInactiveCaption, this);
    DateFrom = named<DateTimePicker>("DateFrom", DateTimePicker::Kind::Date, Panel1);
    DateTo = named<DateTimePicker>("DateTo", DateTimePicker::Kind::Date, Panel1);
    MonthButton = presetButton("MonthButton", QStringLiteral("месяц"), Panel1);
    QuarterButton = presetButton("QuarterButton", QStringLiteral("квартал"), Panel1);
    YearButton = presetButton("YearButton", QStringLiteral("год"), Panel1);
    AllTimeButton = presetButton("AllTimeButton", QStringLiteral("всё время"), Panel1);
    TotalLabel = named<QLabel>("TotalLabel", Panel1);
    auto* range = new QHBoxLayout(Panel1);
    range->setContentsMargins(8, 8, 8, 8);
    range->addWidget(new QLabel(QStringLiteral("Месяцы с"), Panel1));
    range->addWidget(DateFrom);
    range->addWidget(new QLabel(QStringLiteral("по"), Panel1));
    range->addWidget(DateTo);
    range->addSpacing(12);
    for (QPushButton* button : {MonthButton, QuarterButton, YearButton, AllTimeButton})
        range->addWidget(button);
    range->addSpacing(12);
    range->addWidget(TotalLabel, 1);

    // The order of the two texts matters: drawMonths and drawTop take measure 0 for the sum.
    MonthsChart = new ChartPanel("MonthsChart", QStringLiteral("Продажи по месяцам"),
                                 {QStringLiteral("сумма"), QStringLiteral("число продаж")}, this);
    // No texts, so no switch: this chart has a single measure.
    DepartmentsChart = new ChartPanel("DepartmentsChart", QStringLiteral("Продажи по отделам"), {}, this);
    TopChart = new ChartPanel("TopChart", QStringLiteral("Десять товаров"),
                              {QStringLiteral("по сумме"), QStringLiteral("по количеству")}, this);
    StockChart = new ChartPanel("StockChart", QStringLiteral("Остатки по видам товаров"), {}, this);
    auto* charts = new QGridLayout;
    charts->setContentsMargins(4, 4, 4, 4);
    charts->addWidget(MonthsChart, 0, 0);
    charts->addWidget(DepartmentsChart, 0, 1);
    charts->addWidget(TopChart, 1, 0);
    charts->addWidget(StockChart, 1, 1);

    Panel2 = named<Panel>("Panel2", Panel::Colour::GradientInactiveCaption, this);
    Panel2->setFixedHeight(41);
    BitBtn1 = named<BitBtn>("BitBtn1", Glyph::Exit, QStringLiteral("Выйти"), Panel2);
    BitBtn1->setFixedSize(81, 25);
    auto* buttons = new QHBoxLayout(Panel2);
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);

    auto* layout = edgeToEdge<QVBoxLayout>(this);
    layout->addWidget(Panel1);
    // The stretch gives the charts the spare height; the panels above and below keep theirs.
    layout->addLayout(charts, 1);
    layout->addWidget(Panel2);
    chainTabOrder({DateFrom, DateTo, MonthButton, QuarterButton, YearButton, AllTimeButton, BitBtn1});

    setOuterSize(this, {1180, 820});
    centreOnScreen(this);

    connect(MonthButton, &QPushButton::clicked, this, [this] { presetClick(Preset::Month); });
    connect(QuarterButton, &QPushButton::clicked, this, [this] { presetClick(Preset::Quarter); });
    connect(YearButton, &QPushButton::clicked, this, [this] { presetClick(Preset::Year); });
    connect(AllTimeButton, &QPushButton::clicked, this, [this] { presetClick(Preset::AllTime); });
    // The signal also comes when setDays fills the fields, hence the flag daysTyped looks at.
    for (DateTimePicker* picker : {DateFrom, DateTo})
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, &AnalyticsScreen::daysTyped);
    // The signal does not carry the measure; the slots ask the panel for it.
    connect(MonthsChart, &ChartPanel::measureChosen, this, &AnalyticsScreen::drawMonths);
    connect(TopChart, &ChartPanel::measureChosen, this, &AnalyticsScreen::drawTop);
    connect(BitBtn1, &BitBtn::clicked, this, &AnalyticsScreen::BitBtn1Click);
    // New sales, here or from another terminal, while the window is shown; once hidden, the next showing counts.
    connect(fmDM->analytics, &SalesAnalytics::changed, this, [this] {
        if (isVisible())
            refresh();
    });
    // Only fills the fields: nothing is counted before the first FormShow.
    setDays(presetDays(Preset::Year, QDate::currentDate(), *fmDM->analytics));
}

// Counts at each showing, since changes that came while the window was hidden were passed over.
void AnalyticsScreen::FormShow() { refresh(); }

void AnalyticsScreen::presetClick(Preset preset)
{
    // Today is asked for at each click, so a window left open into a new month still gets the
    // right range.
    setDays(presetDays(preset, QDate::currentDate(), *fmDM->analytics));
    refresh();
}

void AnalyticsScreen::BitBtn1Click() { closeScreen(this); }

void AnalyticsScreen::setDays(const std::pair<QDate, QDate>& days)
{
    // The fields change one after the other. Without the flag the first change would count a range
    // made of the new first day and the old last one, which may even be empty.
    setting_ = true;
    DateFrom->setValue(DateTime::fromDate(days.first));
    DateTo->setValue(DateTime::fromDate(days.second));
    setting_ = false;
}

void AnalyticsScreen::daysTyped()
{
    if (!setting_ && isVisible())
        refresh();
}

void AnalyticsScreen::refresh()
{
    // Whole months count, whatever the days: 15 January to 2 March takes in all of January,
    // February and March.
    const MonthRange range = MonthRange::ofDays(DateFrom->value().date(), DateTo->value().date());
    Figures figures = figuresFor(*fmDM->analytics, *fmDM->ADOConnection1, range);
    // Swapped in before any drawing, because drawMonths and drawTop read figures_; the former
    // figures stay at hand for the comparisons below.
    const Figures before = std::exchange(figures_, std::move(figures));
    // The first time everything is drawn whatever the comparisons say: figures_ starts out empty,
    // so empty figures would equal it and the charts would never get their titles and axes.
    const bool first = !drawn_;
    drawn_ = true;
    if (range.isEmpty())
        TotalLabel->setText(QStringLiteral("Дата «с» позже даты «по»: нет месяцев."));
    else
        TotalLabel->setText(QStringLiteral("%1 — %2: продаж %3 на %4")
                                .arg(monthLabel(range.first), monthLabel(range.last), countText(figures_.total.count),
                                     moneyText(figures_.total.sum)));
    if (first || before.months != figures_.months)
        drawMonths();
    // The update in place is tried only for changed figures. It returns false when the chart's
    // slices are not these departments, in this order, and then a new chart takes its place.
    if ((first || before.departments != figures_.departments) &&
        !updateDepartments(DepartmentsChart->view()->chart(), figures_))
        DepartmentsChart->setChart(departmentChart(figures_));
    // Both rankings are compared though one is shown, so a change in the hidden one redraws as
    // well.
    if (first || before.topBySum != figures_.topBySum || before.topByQuantity != figures_.topByQuantity)
        drawTop();
    if (first || before.stock != figures_.stock)
        draw(StockChart, stockBars(figures_));
}

void AnalyticsScreen::draw(ChartPanel* panel, const Bars& bars)
{
    // updateBars leaves the chart untouched when it returns false, so building a new one starts
    // from a clear state; setChart deletes the old one.
    if (!updateBars(panel->view()->chart(), bars))
        panel->setChart(barChart(bars));
}

void AnalyticsScreen::drawMonths()
{
    draw(MonthsChart, monthBars(figures_, MonthsChart->measure() == 0 ? MonthMeasure::Sum : MonthMeasure::Count));
}

void AnalyticsScreen::drawTop()
{
    // The two measures name their set of bars differently, so a switch here builds a new chart,
    // while the months' switch, with the same names for both, updates in place.
    draw(TopChart, topBars(figures_, TopChart->measure() == 0 ? TopMeasure::Sum : TopMeasure::Quantity));
}
