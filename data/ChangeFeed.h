#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// A row another program has inserted, updated or deleted: which row, not what it holds now; the store tells that.
struct RowChange {
    QString table;
    qint64 key = 0;
};

// The rows other programs on the same database change, told as they commit. Changes this program makes through its
// own store are left out.
class ChangeFeed {
public:
    virtual ~ChangeFeed() = default;
    // The socket to watch: readable when changes may have come; -1 while the feed is lost.
    virtual int socket() const = 0;
    // The changes that have come since the last call. False when the feed is lost: changes may have been missed
    // since; reconnect() then starts it anew.
    virtual bool take(std::vector<RowChange>& changes) = 0;
    // Tries to start listening again; false while the database cannot be reached.
    virtual bool reconnect() = 0;
};
