#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

// A row another program has inserted, updated or deleted: which row, not what it holds now; the store tells that.
struct RowChange {
    QString table;
    qint64 key = 0;
};

// The rows other programs on the same database change, told as they commit, heard on a thread of the feed's own so
// that no wait on the network holds up the program. Changes this program makes through its own store are left out.
// The feed also tells whether the server can be reached: it notices a link that broke or went silent and tries it
// again every second.
class ChangeFeed {
public:
    // What has come since the last take().
    struct News {
        std::vector<RowChange> changes;
        bool reachable = true; // the server answers now
        // The feed was lost and is back: changes may have been missed meanwhile, so whatever was read so far must be
        // read anew; `changes` then holds only what came after.
        bool missed = false;
    };

    // Stops listening; waits for the feed's thread, at most as long as one attempt to connect.
    virtual ~ChangeFeed() = default;
    // Starts the feed's thread; `wake` is called there each time there is news to take.
    virtual void start(std::function<void()> wake) = 0;
    // Called on the program's thread.
    virtual News take() = 0;
};
