/*
 * Retries the opening of a store on a background thread until it succeeds, is refused or the
 * destructor stops it. run() waits, calls open() and ends after handing the outcome to one of the
 * two callbacks; only ServerUnreachable leads to another round.
 */
#include "ServerWait.h"

#include "DataError.h"
#include "Logging.h"

ServerWait::ServerWait(QString dataSource, Store::Options options, OpenedCall opened, RefusedCall refused)
    : dataSource_(std::move(dataSource)), options_(options), opened_(std::move(opened)), refused_(std::move(refused))
{
    thread_ = std::thread([this] { run(); });
}

ServerWait::~ServerWait()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    // Neither callback may destroy this object: they run on the waiting thread, and a thread
    // cannot join itself.
    thread_.join();
}

ServerWait::Opened ServerWait::open(const QString& dataSource, const Store::Options& options)
{
    Opened opened;
    opened.store = Store::open(dataSource, options);
    // Listening begins before any table is read, so that no change committed after the reading is missed.
    opened.feed = opened.store->openChangeFeed();
    return opened;
}

void ServerWait::run()
{
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // The wait comes first, so an attempt starts a second after the last one ended. The
            // lock is released before the attempt, which lets the destructor set stopping_
            // meanwhile.
            if (stop_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; }))
                return;
        }
        try {
            Opened opened = open(dataSource_, options_);
            qCInfo(trovelServer) << "The server answers now: the tables are opened";
            opened_(std::move(opened));
            return;
        } catch (const ServerUnreachable&) {
            // Still away; the next second tries again.
        } catch (const DataError& e) {
            qCWarning(trovelServer).noquote() << "The server answers but refuses:" << e.message();
            refused_(e.message());
            return;
        } catch (const std::exception& e) {
            qCCritical(trovelServer).noquote() << "Opening the store failed:" << e.what();
            refused_(QString::fromUtf8(e.what()));
            return;
        }
    }
}
