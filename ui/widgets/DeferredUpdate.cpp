/*
 * Folds many update requests into one call of a callback. request() marks the update pending and
 * queues at most one event; that event, or the dataset's controlsEnabled signal, leads to flush().
 */
#include "DeferredUpdate.h"

#include "Dataset.h"

#include <QMetaObject>

DeferredUpdate::DeferredUpdate(QObject* owner, std::function<void()> update) : QObject(owner), update_(std::move(update))
{
}

void DeferredUpdate::watch(Dataset* dataset)
{
    disconnect(enabled_);
    dataset_ = dataset;
    if (dataset_)
        enabled_ = connect(dataset_, &Dataset::controlsEnabled, this, &DeferredUpdate::flush);
}

bool DeferredUpdate::controlsDisabled() const { return dataset_ && dataset_->controlsDisabled(); }

void DeferredUpdate::request()
{
    pending_ = true;
    if (queued_ || controlsDisabled())
        return;
    queued_ = true;
    QMetaObject::invokeMethod(this, &DeferredUpdate::scheduled, Qt::QueuedConnection);
}

void DeferredUpdate::scheduled()
{
    queued_ = false;
    if (!controlsDisabled())
        flush();
}

void DeferredUpdate::flush()
{
    if (!pending_)
        return;
    // Cleared before the call, so a request made by the update itself stays pending and is not
    // lost.
    pending_ = false;
    update_();
}
