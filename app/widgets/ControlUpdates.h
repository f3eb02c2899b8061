#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class Dataset;

// Whether the controls of a dataset follow it right now. A scan that steps a dataset through many rows (a report,
// a search) disables them (Dataset::disableControls, or a ControlsSuspended guard); the controls then do no work per
// step and catch up once when the last scan ends. One instance per dataset, created on first use and owned by it.
class ControlUpdates : public QObject {
    Q_OBJECT
public:
    static ControlUpdates& of(Dataset& dataset);
    bool suspended() const;

signals:
    // The last suspension ended: controls show the dataset anew.
    void resumed();

private:
    using QObject::QObject;
};

// Suspends the controls of a dataset for the guard's lifetime; guards nest.
class ControlsSuspended {
public:
    explicit ControlsSuspended(Dataset& dataset);
    ~ControlsSuspended();
    ControlsSuspended(const ControlsSuspended&) = delete;
    ControlsSuspended& operator=(const ControlsSuspended&) = delete;

private:
    Dataset& dataset_;
};

// One update of a control, run at most once per turn of the event loop however often it is asked for, and not at
// all while the dataset's controls are suspended (then once when they resume). Asking costs O(1), so a dataset
// stepped through a million rows costs its controls nothing per step. A control flushes it before it reads what it
// shows (input events, accessors), so it never acts on a stale view.
class DeferredUpdate : public QObject {
public:
    DeferredUpdate(QObject* owner, std::function<void()> update);

    // Follows `dataset`'s suspension (nullptr: none).
    void watch(Dataset* dataset);
    void request();
    // Runs a requested update now.
    void flush();
    bool pending() const { return pending_; }
    bool suspended() const { return updates_ && updates_->suspended(); }

private:
    void scheduled();

    std::function<void()> update_;
    QPointer<ControlUpdates> updates_;
    QMetaObject::Connection resumed_;
    bool pending_ = false;
    bool queued_ = false;
};
