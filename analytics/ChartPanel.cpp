/*
 * Lays out a chart view over a row with the switch of measures and the save button. A measure is
 * known by its place in measures_: choosing one emits measureChosen without a value, and the
 * listener asks measure() and hands a chart back through setChart. The panel deletes each chart it
 * replaces.
 */
#include "ChartPanel.h"

#include "ChartFiles.h"

#include <QButtonGroup>
#include <QEvent>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ChartPanel::ChartPanel(const char* name, QString fileName, const QStringList& measures, QWidget* parent)
    : QFrame(parent), fileName_(std::move(fileName))
{
    setObjectName(QLatin1String(name));
    setFrameShape(QFrame::StyledPanel);
    view_ = new QChartView(this);
    view_->setObjectName(QStringLiteral("ChartView"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setChart(new QChart);
    // Help events reach the viewport, not the view around it, so the filter sits there.
    view_->viewport()->installEventFilter(this);
    save_ = new QPushButton(QStringLiteral("Сохранить как…"), this);
    save_->setObjectName(QStringLiteral("SaveButton"));

    auto* row = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    for (const QString& text : measures) {
        auto* button = new QRadioButton(text, this);
        button->setObjectName(QStringLiteral("Measure%1").arg(measures_.size() + 1));
        // The first measure starts out checked. The group is connected only further down, so
        // building the switch emits nothing.
        button->setChecked(measures_.isEmpty());
        group->addButton(button);
        measures_ << button;
        row->addWidget(button);
    }
    row->addStretch();
    row->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(view_, 1);
    layout->addLayout(row);

    // A choice toggles two buttons, one off and one on; passing on only the second gives one
    // signal for each choice.
    connect(group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on)
            emit measureChosen();
    });
    connect(save_, &QPushButton::clicked, this, [this] { analytics::saveChartAs(*view_, fileName_, window()); });
}

void ChartPanel::setChart(QChart* chart)
{
    // QChartView hands the former chart back to the caller when given another, so it is deleted
    // here, with its series and tips. The new chart must not be the one already shown.
    QChart* old = view_->chart();
    view_->setChart(chart);
    delete old;
}

// The bars and slices tell their values as the pointer reaches them; the view's own help event, coming later, would
// take that tooltip away again for want of one of its own.
bool ChartPanel::eventFilter(QObject* watched, QEvent* event)
{
    return (watched == view_->viewport() && event->type() == QEvent::ToolTip) || QFrame::eventFilter(watched, event);
}

int ChartPanel::measure() const
{
    // Without a switch the list is empty and the measure is 0.
    for (int i = 0; i < measures_.size(); ++i)
        if (measures_[i]->isChecked())
            return i;
    return 0;
}
