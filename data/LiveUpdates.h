#pragma once

#include "ChangeFeed.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <vector>

class Connection;

// Keeps a connection's shared tables up to date with the rows other programs change on the same database: each
// change the feed tells is read again from the store as soon as it comes, so that every open dataset shows it with
// its order, current row and pending row kept. Changes that come while tables are being read wait until the reading
// is done. It tells the connection whether the server can be reached; once a lost feed is back, every table read so
// far is read anew, since changes may have been missed meanwhile. No failure leaves it: each is logged once.
class LiveUpdates : public QObject {
    Q_OBJECT
public:
    LiveUpdates(Connection& connection, std::unique_ptr<ChangeFeed> feed);
    ~LiveUpdates() override;

    // Applies the changes that have come but wait, when nothing is being read; for a caller that has just finished
    // reading.
    void applyWaiting();

private:
    void onNews();
    void readEverythingAnew();

    Connection& connection_;
    std::vector<RowChange> waiting_;
    QTimer later_;            // applies waiting changes once reading is done
    bool busy_ = false;       // reading every table anew
    bool readAnew_ = false;   // a reading anew is owed
    std::unique_ptr<ChangeFeed> feed_; // last: its thread stops before the rest goes
};
