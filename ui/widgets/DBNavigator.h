#pragma once

#include "DeferredUpdate.h"
#include "DataSource.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <initializer_list>

class QToolButton;

// A row of buttons that run dataset operations on a data source: First, Prior, Next, Last, Insert, Delete, Edit,
// Post, Cancel, Refresh; a screen shows any of them. A button is enabled only when its operation applies: First and
// Prior off the first row, Next and Last off the last, Insert on an open dataset, Delete when there is a row, Edit
// when no row is pending, Post and Cancel while one is. Delete asks "Delete record?" first; failures are reported.
class DBNavigator : public QWidget {
    Q_OBJECT
public:
    enum class Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    static constexpr int buttonCount = 10;

    explicit DBNavigator(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    // Shows these buttons, in the fixed order, and hides the others.
    void setVisibleButtons(std::initializer_list<Button> buttons);
    QToolButton* button(Button button) const { return buttons_[size_t(button)]; }
    // Runs a button's operation, as a click on it does.
    void click(Button button);
    // Brings the enabling up to date now.
    void flush() { enabling_.flush(); }

private:
    void updateEnabling();
    bool applies(Button button) const;

    QPointer<DataSource> source_;
    std::array<QToolButton*, buttonCount> buttons_{};
    DeferredUpdate enabling_;
};
