#include "LiveUpdates.h"

#include "Connection.h"
#include "DataError.h"
#include "Logging.h"

LiveUpdates::LiveUpdates(Connection& connection, std::unique_ptr<ChangeFeed> feed)
    : connection_(connection), feed_(std::move(feed))
{
    later_.setSingleShot(true);
    later_.setInterval(50);
    connect(&later_, &QTimer::timeout, this, &LiveUpdates::applyWaiting);
    // The feed's thread wakes this object; a call queued for it is dropped once it is gone.
    feed_->start([this] { QMetaObject::invokeMethod(this, &LiveUpdates::onNews, Qt::QueuedConnection); });
}

LiveUpdates::~LiveUpdates() { feed_.reset(); }

void LiveUpdates::onNews()
{
    ChangeFeed::News news = feed_->take();
    connection_.setServerReachable(news.reachable);
    if (news.missed)
        readAnew_ = true;
    waiting_.insert(waiting_.end(), std::make_move_iterator(news.changes.begin()),
                    std::make_move_iterator(news.changes.end()));
    applyWaiting();
}

void LiveUpdates::readEverythingAnew()
{
    busy_ = true;
    try {
        connection_.reloadTables();
        readAnew_ = false;
        qCInfo(trovelServer) << "The tables were read anew after the link to the server came back";
    } catch (const DataError& e) {
        // Read anew again when the feed is back from the next outage.
        qCWarning(trovelServer).noquote() << "Reading the tables anew failed:" << e.message();
        readAnew_ = false;
    } catch (const std::exception& e) {
        qCCritical(trovelServer).noquote() << "Reading the tables anew failed:" << e.what();
        readAnew_ = false;
    }
    busy_ = false;
}

void LiveUpdates::applyWaiting()
{
    if (busy_ || connection_.isReading()) {
        later_.start();
        return;
    }
    if (readAnew_)
        readEverythingAnew();
    std::vector<RowChange> changes;
    changes.swap(waiting_);
    for (const RowChange& change : changes) {
        try {
            if (SharedTable* table = connection_.loadedTable(change.table))
                table->refreshRow(change.key);
        } catch (const DataError& e) {
            // A link that broke is noticed by the feed, which has everything read anew once it is back.
            qCWarning(trovelServer).noquote()
                << "A change made elsewhere to" << change.table << change.key << "cannot be read:" << e.message();
        } catch (const std::exception& e) {
            qCCritical(trovelServer).noquote()
                << "A change made elsewhere to" << change.table << change.key << "cannot be read:" << e.what();
        }
    }
}
