#pragma once

#include "LiveUpdates.h"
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
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QString dataSource, QObject* parent = nullptr);
    Connection(QString dataSource, const Store::Options& options, QObject* parent = nullptr);
    ~Connection() override;

    const QString& dataSource() const { return dataSource_; }
    bool connected() const { return store_ != nullptr; }
    // Opens the connection when it is closed; nothing when it is open. Throws DataError with the store's text.
    // Closing it closes every dataset over it first (aboutToDisconnect), dropping rows still pending.
    void setConnected(bool connected);

    Store& store();
    // The shared rows of a table, read from the store the first time they are asked for.
    SharedTable& table(const QString& name);
    // The table's shared rows when they have been read; nothing otherwise.
    SharedTable* loadedTable(const QString& name) const;
    // True while tables are being read: changes told meanwhile wait.
    bool isReading() const;
    // Reads every table read so far anew; datasets keep their current and pending rows.
    void reloadTables();
    // Starts reading these tables in parallel, all from one moment of the file, so that table() finds them read or
    // waits for them; a table that fails throws its error when asked for. Nothing when the connection is closed or
    // no reader can be opened: table() then reads each table itself.
    void readAhead(const QStringList& tables);
    // Drops the tables read ahead that nobody asked for.
    void endReadAhead();
    // Called between chunks of rows while a table is read or indexed; empty: not at all.
    void setReadProgress(std::function<void()> progress);

signals:
    // The shared tables are about to go: whatever points into them lets go now.
    void aboutToDisconnect();

private:
    QString dataSource_;
    Store::Options options_;
    std::unique_ptr<Store> store_;
    std::map<QString, std::unique_ptr<SharedTable>> tables_;
    std::unique_ptr<TableReadAhead> readAhead_;
    std::unique_ptr<LiveUpdates> liveUpdates_;
    std::function<void()> readProgress_;
};
