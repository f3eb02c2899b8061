#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class Dataset;

// One update of a control, run at most once per turn of the event loop however often it is asked for, and not at
// all while the dataset's controls are disabled (Dataset::ControlsDisabled; then once when the last guard ends).
// Asking costs O(1), so a dataset stepped through a million rows costs its controls nothing per step. A control
// flushes it before it reads what it shows (input events, accessors), so it never acts on a stale view.
class DeferredUpdate : public QObject {
public:
    DeferredUpdate(QObject* owner, std::function<void()> update);

    // Follows `dataset`'s ControlsDisabled guards (nullptr: none).
    void watch(Dataset* dataset);
    void request();
    // Runs a requested update now.
    void flush();
    bool pending() const { return pending_; }

private:
    void scheduled();
    bool controlsDisabled() const;

    std::function<void()> update_;
    QPointer<Dataset> dataset_;
    QMetaObject::Connection enabled_;
    bool pending_ = false;
    bool queued_ = false;
};
