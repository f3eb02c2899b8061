#pragma once

#include "ChangeFeed.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <vector>

class Connection;
class QSocketNotifier;

// Keeps a connection's shared tables up to date with the rows other programs change on the same database: each
// change the feed tells is read again from the store as soon as it comes, so that every open dataset shows it with
// its order, current row and pending row kept. Changes that come while tables are being read wait until the reading
// is done. When the feed is lost (the server went away), it is tried again every second; once it is back, every
// table read so far is read anew, since changes may have been missed meanwhile.
class LiveUpdates : public QObject {
    Q_OBJECT
public:
    LiveUpdates(Connection& connection, std::unique_ptr<ChangeFeed> feed);
    ~LiveUpdates() override;

    // Applies the changes that have come but wait, when nothing is being read; for a caller that has just finished
    // reading.
    void applyWaiting();

private:
    void watch();
    void onReadable();
    void onLost();
    void tryAgain();

    Connection& connection_;
    std::unique_ptr<ChangeFeed> feed_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<RowChange> waiting_;
    QTimer later_;      // applies waiting changes once reading is done
    QTimer tryAgain_;   // reconnects a lost feed, then reads the tables anew
};
