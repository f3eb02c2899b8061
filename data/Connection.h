#pragma once

#include "LiveUpdates.h"
#include "ServerWait.h"
#include "SharedTable.h"
#include "Store.h"
#include "TableReadAhead.h"

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

// The one connection to the shop's database (`ADOConnection1`). It holds the store and, for each table that a
// dataset has read, the table's rows shared by every dataset over it. On a server, what other programs change shows
// in those rows as they commit it (LiveUpdates).
//
// Nothing that may wait on a server runs on the program's thread without a time limit, and connecting and reading
// whole tables run on threads of their own while this thread keeps its windows painted (setReadProgress).
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QString dataSource, QObject* parent = nullptr);
    Connection(QString dataSource, const Store::Options& options, QObject* parent = nullptr);
    ~Connection() override;

    const QString& dataSource() const { return dataSource_; }
    bool connected() const { return store_ != nullptr; }
    // Opens the connection when it is closed; nothing when it is open. Throws DataError with the store's text. When
    // no server answered (ServerUnreachable), it goes on trying every second and emits openedLater() once it is open.
    // Closing it closes every dataset over it first (aboutToDisconnect), dropping rows still pending.
    void setConnected(bool connected);
    // False while the database server cannot be reached; always true for a file.
    bool serverReachable() const { return serverReachable_; }

    Store& store();
    // The shared rows of a table, read from the store the first time they are asked for.
    SharedTable& table(const QString& name);
    // The table's shared rows when they have been read; nothing otherwise.
    SharedTable* loadedTable(const QString& name) const;
    // True while tables are being read: changes told meanwhile wait.
    bool isReading() const;
    // Reads every table read so far anew, all from one moment, on reader threads; datasets keep their current and
    // pending rows. Throws DataError when the tables cannot be read; they keep what they held then.
    void reloadTables();
    // Starts reading these tables in parallel, all from one moment of the file, so that table() finds them read or
    // waits for them; a table that fails throws its error when asked for. Nothing when the connection is closed or
    // no reader can be opened: table() then reads each table itself. The indexes planned for a table are built on
    // its reader's thread too, beside the reading of the next table.
    void readAhead(const QStringList& tables, const TableReadAhead::IndexPlan& indexes = {});
    // Drops the tables read ahead that nobody asked for.
    void endReadAhead();
    // Called between chunks of rows while a table is read or indexed, and every 50 ms while a server is waited for;
    // empty: nothing while the connection opens, the program's own events (all but the user's input) once it is open
    // on a server.
    void setReadProgress(std::function<void()> progress);

signals:
    // The shared tables are about to go: whatever points into them lets go now.
    void aboutToDisconnect();
    // The server can be reached again, or no more.
    void serverReachableChanged(bool reachable);
    // A connection that found no server when it was opened is open now: its tables can be read.
    void openedLater();
    // The server answered at last but refused the connection; the message says why.
    void openingRefused(const QString& message);

private:
    friend class LiveUpdates;
    void adopt(ServerWait::Opened opened);
    void setServerReachable(bool reachable);
    // What to call while a server is waited for on this thread.
    std::function<void()> meanwhile() const;

    QString dataSource_;
    Store::Options options_;
    std::unique_ptr<Store> store_;
    std::map<QString, std::unique_ptr<SharedTable>> tables_;
    std::unique_ptr<TableReadAhead> readAhead_;
    std::unique_ptr<LiveUpdates> liveUpdates_;
    std::unique_ptr<ServerWait> serverWait_;
    std::function<void()> readProgress_;
    bool serverReachable_ = true;
    // Whether waits handle the program's events (all but the user's input) when no progress is given: not while the
    // program starts, whose start-up window shows progress of its own.
    bool pumpWhileWaiting_ = false;
};
