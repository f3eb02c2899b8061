/*
 * Shows a row of tool buttons and keeps their enabled state in step with a dataset. Dataset
 * signals only request a deferred update, which then asks applies() about each button, while a
 * click goes straight to the matching dataset call. The Button value doubles as the index into the
 * glyph table and the stored buttons, so the table's order must match the enum's.
 */
#include "DBNavigator.h"

#include "Action.h"
#include "ButtonGlyphs.h"
#include "DataSource.h"
#include "RecordDeletion.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {
struct Look {
    Glyph glyph;
    const char* hint;
};
// The toolkit's hints stay in English, as its other texts do.
constexpr std::array<Look, DBNavigator::buttonCount> looks{{
    {Glyph::First, "First record"},
    {Glyph::Prior, "Prior record"},
    {Glyph::Next, "Next record"},
    {Glyph::Last, "Last record"},
    {Glyph::Add, "Insert record"},
    {Glyph::Remove, "Delete record"},
    {Glyph::Edit, "Edit record"},
    {Glyph::Ok, "Post edit"},
    {Glyph::Cancel, "Cancel edit"},
    {Glyph::Refresh, "Refresh data"},
}};
}

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent), enabling_(this, [this] { updateEnabling(); })
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int b = 0; b < buttonCount; ++b) {
        auto* button = new QToolButton(this);
        button->setIcon(glyphIcon(looks[size_t(b)].glyph));
        button->setToolTip(QString::fromLatin1(looks[size_t(b)].hint));
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QToolButton::clicked, this, [this, b] { click(Button(b)); });
        layout->addWidget(button);
        buttons_[size_t(b)] = button;
    }
    // Without a source applies() answers false for each button, so the row starts out disabled.
    updateEnabling();
}

void DBNavigator::setDataSource(DataSource* source)
{
    // This drops each connection from the old dataset to enabling_, including the one its watch()
    // made. It therefore has to come before the new watch(): when the same dataset is set again,
    // the later order would cut the fresh connection too.
    if (source_)
        disconnect(source_->dataset(), nullptr, &enabling_, nullptr);
    source_ = source;
    enabling_.watch(source ? source->dataset() : nullptr);
    if (source) {
        Dataset* dataset = source->dataset();
        for (auto signal : {&Dataset::activeChanged, &Dataset::stateChanged, &Dataset::currentChanged,
                            &Dataset::rowsReset})
            connect(dataset, signal, &enabling_, &DeferredUpdate::request);
        // The row signals carry an argument, so their pointer type differs from the ones above and
        // they need a list of their own.
        for (auto signal : {&Dataset::rowInserted, &Dataset::rowRemoved})
            connect(dataset, signal, &enabling_, &DeferredUpdate::request);
    }
    updateEnabling();
}

void DBNavigator::setVisibleButtons(std::initializer_list<Button> visible)
{
    // Hiding does not move a button in the layout, so the order of the passed list has no effect
    // on the order shown.
    for (QToolButton* b : buttons_)
        b->hide();
    for (Button b : visible)
        button(b)->show();
}

bool DBNavigator::applies(Button button) const
{
    const Dataset* dataset = source_ ? source_->dataset() : nullptr;
    if (!dataset || !dataset->active())
        return false;
    const int row = dataset->currentRow();
    const int rows = dataset->recordCount();
    switch (button) {
    case Button::First:
    case Button::Prior: return row > 0;
    case Button::Next:
    // With 5 rows, row 3 passes (3 < 4) and row 4 does not. A current row of -1, or a dataset at
    // its end, also turns both buttons off.
    case Button::Last: return row >= 0 && row < rows - 1 && !dataset->eof();
    case Button::Insert:
    case Button::Refresh: return true;
    case Button::Delete: return rows > 0;
    case Button::Edit: return !dataset->isEditing();
    case Button::Post:
    case Button::Cancel: return dataset->isEditing();
    }
    return false;
}

void DBNavigator::updateEnabling()
{
    for (int b = 0; b < buttonCount; ++b)
        buttons_[size_t(b)]->setEnabled(applies(Button(b)));
}

void DBNavigator::click(Button button)
{
    if (!source_)
        return;
    Dataset& dataset = *source_->dataset();
    // Delete asks the user first and leaves here, so its case in the switch below does nothing and
    // only completes the enum.
    if (button == Button::Delete) {
        deleteRecordAfterConfirmation(dataset);
        return;
    }
    runAction([&] {
        switch (button) {
        case Button::First: dataset.first(); break;
        case Button::Prior: dataset.prior(); break;
        case Button::Next: dataset.next(); break;
        case Button::Last: dataset.last(); break;
        case Button::Insert: dataset.insert(); break;
        case Button::Edit: dataset.edit(); break;
        case Button::Post: dataset.post(); break;
        case Button::Cancel: dataset.cancel(); break;
        case Button::Refresh: dataset.refresh(); break;
        case Button::Delete: break;
        }
    });
}
