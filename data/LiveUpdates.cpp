#include "LiveUpdates.h"

#include "Connection.h"
#include "DataError.h"

#include <QSocketNotifier>

LiveUpdates::LiveUpdates(Connection& connection, std::unique_ptr<ChangeFeed> feed)
    : connection_(connection), feed_(std::move(feed))
{
    later_.setSingleShot(true);
    later_.setInterval(50);
    connect(&later_, &QTimer::timeout, this, &LiveUpdates::applyWaiting);
    tryAgain_.setInterval(1000);
    connect(&tryAgain_, &QTimer::timeout, this, &LiveUpdates::tryAgain);
    if (feed_->socket() >= 0)
        watch();
    else
        onLost();
}

LiveUpdates::~LiveUpdates() = default;

void LiveUpdates::watch()
{
    notifier_ = std::make_unique<QSocketNotifier>(qintptr(feed_->socket()), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &LiveUpdates::onReadable);
}

void LiveUpdates::onReadable()
{
    if (!feed_->take(waiting_)) {
        onLost();
        return;
    }
    applyWaiting();
}

void LiveUpdates::applyWaiting()
{
    if (waiting_.empty())
        return;
    if (connection_.isReading()) {
        later_.start();
        return;
    }
    std::vector<RowChange> changes;
    changes.swap(waiting_);
    try {
        for (const RowChange& change : changes)
            if (SharedTable* table = connection_.loadedTable(change.table))
                table->refreshRow(change.key);
    } catch (const DataError&) {
        // The store cannot be read now: whatever was missed is read anew once it can.
        tryAgain_.start();
    }
}

void LiveUpdates::onLost()
{
    notifier_.reset();
    tryAgain_.start();
}

void LiveUpdates::tryAgain()
{
    if (feed_->socket() < 0) {
        if (!feed_->reconnect())
            return;
        watch();
    }
    if (connection_.isReading())
        return;
    try {
        waiting_.clear(); // the tables are read whole now
        connection_.reloadTables();
        tryAgain_.stop();
    } catch (const DataError&) {
        // Still out of reach; the next second tries again.
    }
}
