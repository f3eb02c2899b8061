/*
 * Joins many update requests into one run, held back while the dataset is suspended. request()
 * marks the update as pending and queues scheduled() for a later turn of the event loop; during a
 * suspension it queues nothing, and the resumed signal calls flush() instead.
 */
#include "ControlUpdates.h"

#include "Dataset.h"

#include <QMetaObject>

ControlUpdates& ControlUpdates::of(Dataset& dataset)
{
    auto* updates = dataset.findChild<ControlUpdates*>(QString(), Qt::FindDirectChildrenOnly);
    if (!updates) {
        updates = new ControlUpdates(&dataset);
        connect(&dataset, &Dataset::controlsEnabled, updates, &ControlUpdates::resumed);
    }
    return *updates;
}

bool ControlUpdates::suspended() const { return static_cast<const Dataset*>(parent())->controlsDisabled(); }

ControlsSuspended::ControlsSuspended(Dataset& dataset) : dataset_(dataset) { dataset_.disableControls(); }

ControlsSuspended::~ControlsSuspended() { dataset_.enableControls(); }

DeferredUpdate::DeferredUpdate(QObject* owner, std::function<void()> update) : QObject(owner), update_(std::move(update))
{
}

void DeferredUpdate::watch(Dataset* dataset)
{
    // Without this, the dataset watched before would still trigger updates.
    disconnect(resumed_);
    updates_ = dataset ? &ControlUpdates::of(*dataset) : nullptr;
    if (updates_)
        resumed_ = connect(updates_, &ControlUpdates::resumed, this, &DeferredUpdate::flush);
}

void DeferredUpdate::request()
{
    pending_ = true;
    if (queued_ || suspended())
        return;
    queued_ = true;
    QMetaObject::invokeMethod(this, &DeferredUpdate::scheduled, Qt::QueuedConnection);
}

void DeferredUpdate::scheduled()
{
    // Cleared even when suspended, so that requests after the suspension can queue again.
    queued_ = false;
    if (!suspended())
        flush();
}

void DeferredUpdate::flush()
{
    // An earlier direct flush leaves the queued call with nothing to do.
    if (!pending_)
        return;
    // Cleared first, so a request made inside update_ stays pending for another run.
    pending_ = false;
    update_();
}
