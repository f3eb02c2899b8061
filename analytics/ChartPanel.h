#pragma once

#include <QFrame>
#include <QStringList>

class QChart;
class QChartView;
class QPushButton;
class QRadioButton;

// One chart of "Аналитика" with what works it: a switch between two measures when it has one, and
// "Сохранить как…", which writes the chart as shown into a PNG or PDF file named after it.
class ChartPanel : public QFrame {
    Q_OBJECT
public:
    // `fileName` is the name offered when saving; `measures` the two texts of the switch, or none.
    ChartPanel(const char* name, QString fileName, const QStringList& measures, QWidget* parent = nullptr);

    // Shows the chart in place of the one before, which goes.
    void setChart(QChart* chart);
    QChartView* view() const { return view_; }
    // The measure chosen: 0 for the first of the switch.
    int measure() const;
    QRadioButton* measureButton(int index) const { return measures_.value(index); }
    QPushButton* saveButton() const { return save_; }

signals:
    void measureChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QChartView* view_;
    QList<QRadioButton*> measures_;
    QPushButton* save_;
    QString fileName_;
};
