/*
 * Asks for a range of days and hands back the choice. The fields start with the current month, and
 * each of the two accepting buttons sets the stored period before closing the dialog. The helper
 * at the end shows the dialog and turns any other way of closing it into an empty optional.
 */
#include "PeriodDialog.h"

#include "DateTimePicker.h"
#include "Ui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
DateTimePicker* dayField(QWidget* parent, const char* name, const QDate& day)
{
    auto* field = new DateTimePicker(DateTimePicker::Kind::Date, parent);
    field->setObjectName(QLatin1String(name));
    field->setValue(DateTime::fromDate(day));
    return field;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(QLatin1String(name));
    return pushButton;
}
}

PeriodDialog::PeriodDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PeriodDialog"));
    setWindowTitle(QStringLiteral("Период"));
    // Both fields come from a single reading of the current date, so they cannot fall in different
    // months.
    const reports::ReportPeriod month = reports::ReportPeriod::monthOf(QDate::currentDate());
    DateFrom = dayField(this, "DateFrom", month.from);
    DateTo = dayField(this, "DateTo", month.to);
    ShowButton = button(this, "ShowButton", QStringLiteral("Показать"));
    AllTimeButton = button(this, "AllTimeButton", QStringLiteral("За всё время"));
    CancelButton = button(this, "CancelButton", QStringLiteral("Отмена"));
    // Enter in a date field shows the period; Escape cancels, as in every dialog.
    ShowButton->setDefault(true);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("с"), DateFrom);
    fields->addRow(QStringLiteral("по"), DateTo);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ShowButton, AllTimeButton, CancelButton})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The size hint counts the fields and buttons only once the layouts hold them, so this comes
    // after they are filled.
    setFixedSize(sizeHint());

    connect(ShowButton, &QPushButton::clicked, this, &PeriodDialog::ShowButtonClick);
    connect(AllTimeButton, &QPushButton::clicked, this, &PeriodDialog::AllTimeButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PeriodDialog::ShowButtonClick()
{
    const reports::ReportPeriod typed{DateFrom->value().date(), DateTo->value().date()};
    // Equal dates pass: 01.12.2026 in both fields means that one day. On a refusal the stored
    // period and the typed dates stay as they are and the dialog remains open.
    if (typed.from > typed.to) {
        notice(QStringLiteral("Дата «с» позже даты «по»"));
        return;
    }
    period_ = typed;
    accept();
}

void PeriodDialog::AllTimeButtonClick()
{
    // Assigned explicitly, whatever the date fields hold; they are neither read nor checked here,
    // so even reversed dates do not stand in the way.
    period_ = {};
    accept();
}

std::optional<reports::ReportPeriod> askPeriod(QWidget* parent)
{
    PeriodDialog dialog(parent);
    // Callers must tell the two empty-looking results apart: no value means cancelled, while a
    // default period inside the optional means all time.
    if (Ui::current().showModal(&dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.period();
}
