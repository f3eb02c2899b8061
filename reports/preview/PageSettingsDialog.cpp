/*
 * Builds a small form of four margin fields with OK and Cancel. The constructor fills the fields
 * from the given margins, and margins() reads them back, so the caller should use the result only
 * after the dialog was accepted.
 */
#include "PageSettingsDialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace reports {

namespace {

QDoubleSpinBox* marginBox(const QString& name, double value, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    // Range and decimals come before the value, because the box clamps and rounds what it is
    // given: 12.34 becomes 12.3, and 120 becomes 100. The margins read back can thus differ from
    // those passed in even when the user changes nothing.
    box->setRange(0, 100);
    box->setDecimals(1);
    box->setSingleStep(1);
    box->setSuffix(QStringLiteral(" мм"));
    box->setValue(value);
    return box;
}

}

PageSettingsDialog::PageSettingsDialog(const QMarginsF& margins, QWidget* parent)
    : QDialog(parent),
      left_(marginBox(QStringLiteral("marginLeft"), margins.left(), this)),
      top_(marginBox(QStringLiteral("marginTop"), margins.top(), this)),
      right_(marginBox(QStringLiteral("marginRight"), margins.right(), this)),
      bottom_(marginBox(QStringLiteral("marginBottom"), margins.bottom(), this))
{
    setWindowTitle(QStringLiteral("Параметры страницы"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Левое поле:"), left_);
    form->addRow(QStringLiteral("Верхнее поле:"), top_);
    form->addRow(QStringLiteral("Правое поле:"), right_);
    form->addRow(QStringLiteral("Нижнее поле:"), bottom_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QMarginsF PageSettingsDialog::margins() const
{
    // QMarginsF takes left, top, right, bottom, in this order.
    return {left_->value(), top_->value(), right_->value(), bottom_->value()};
}

}
