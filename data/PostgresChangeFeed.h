#pragma once

#include "ChangeFeed.h"

#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class PostgresStore;

// The rows other programs change on a server database, heard on a connection of its own. Every table carries a
// trigger (made by the schema tool) that notifies the channel of each row inserted, updated or deleted, unless the
// transaction that writes has set `trovel.quiet` to 'on' (a bulk load).
//
// The listening connection is asked a trivial question after each quiet spell of connect_timeout seconds; no
// answer within that time, and the link counts as lost. While it is lost, the writer's commands fail at once
// (PostgresStore::setServerAway).
class PostgresChangeFeed final : public ChangeFeed {
public:
    // Listens at once when the server can be reached; the caller may be any thread. The writer outlives the feed.
    explicit PostgresChangeFeed(const PostgresStore& writer);
    ~PostgresChangeFeed() override;

    void start(std::function<void()> wake) override;
    News take() override;

    // The schema tool's statements: the function every trigger runs, and the trigger of one table.
    static QString notifyFunctionSql();
    static QString triggerSql(const QString& table, const QString& keyColumn);
    // What the schema check compares a server's triggers with: the name every table's trigger and the function it
    // runs share, and the function's body as the server keeps it.
    static QString triggerName();
    static QString notifyFunctionBody();

private:
    struct Heard {
        int process = 0;
        RowChange change;
    };
    bool listen();
    void run();
    void listenUntilStopped();
    // Waits for the listening socket or the stop, at most `ms`; true when the socket is readable.
    bool waitForSocket(int ms);
    bool takeNotices();
    void lose();
    void tell(const std::function<void()>& change);

    const PostgresStore& writer_;
    std::unique_ptr<PostgresStore> listener_; // used on the feed's thread only, once started
    int quietMs_ = 5000;
    int stopSignal_ = -1; // an eventfd that wakes the thread to stop
    std::atomic<bool> stopping_{false};
    std::function<void()> wake_;
    std::thread thread_;

    std::mutex mutex_; // guards what follows
    std::vector<Heard> heard_;
    bool reachable_ = true;
    bool missed_ = false;
};
