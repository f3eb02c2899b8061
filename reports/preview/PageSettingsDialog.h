#pragma once

#include <QDialog>
#include <QMarginsF>

class QDoubleSpinBox;

namespace reports {

// The page settings of the preview: the four margins in millimetres.
class PageSettingsDialog : public QDialog {
    Q_OBJECT
public:
    PageSettingsDialog(const QMarginsF& margins, QWidget* parent = nullptr);

    QMarginsF margins() const;

private:
    QDoubleSpinBox* left_;
    QDoubleSpinBox* top_;
    QDoubleSpinBox* right_;
    QDoubleSpinBox* bottom_;
};

}
