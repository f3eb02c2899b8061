#pragma once

#include "ChangeFeed.h"
#include "Store.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Opens the store of a server that could not be reached, once it can: tries every second on a thread of its own, and
// hands the store and its change feed over as soon as both are open. Stops trying when the server answers but refuses
// (a login refused, a database missing), and says why.
class ServerWait {
public:
    struct Opened {
        std::unique_ptr<Store> store;
        std::unique_ptr<ChangeFeed> feed;
    };
    // Both are called on the waiting thread, once at most between them.
    using OpenedCall = std::function<void(Opened)>;
    using RefusedCall = std::function<void(const QString& message)>;

    ServerWait(QString dataSource, Store::Options options, OpenedCall opened, RefusedCall refused);
    // Stops waiting; returns once the attempt under way, if any, has ended (at most one connect_timeout).
    ~ServerWait();
    ServerWait(const ServerWait&) = delete;
    ServerWait& operator=(const ServerWait&) = delete;

    // The store and its feed, opened on the caller's thread; throws DataError (ServerUnreachable when no server
    // answered).
    static Opened open(const QString& dataSource, const Store::Options& options);

private:
    void run();

    QString dataSource_;
    Store::Options options_;
    OpenedCall opened_;
    RefusedCall refused_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread thread_;
};
