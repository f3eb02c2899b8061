#pragma once

#include <QString>

class QChartView;
class QWidget;

// A chart as a file: a PNG picture of the chart as shown (at twice its size on screen), or a one-page PDF document
// (A4 landscape) holding it.
namespace analytics {

// Writes the chart into the file, as PDF when its name ends in ".pdf" (any case) and as PNG otherwise; the message
// of what failed, or an empty text.
QString saveChart(QChartView& view, const QString& path);

// "Сохранить как…": asks for the file (PNG or PDF, by the filter chosen or the name's ending), offering `name` in the
// user's documents folder, and writes it; a failure is shown in an error box. Nothing when the user cancels.
void saveChartAs(QChartView& view, const QString& name, QWidget* parent);

}
