/*
 * Opens and closes the store and hands out the tables shared over it. setConnected(true) either
 * adopts an opened store at once or leaves a ServerWait behind, whose result reaches adopt() later
 * through a queued call. table() looks in its map first, then in the read-ahead, and reads from
 * the store last. Long waits call meanwhile(), which may handle program events, so state can
 * change while a method waits.
 */
#include "Connection.h"

#include "DataError.h"
#include "Logging.h"
#include "RunAside.h"

#include <QCoreApplication>

Connection::Connection(QString dataSource, QObject* parent) : Connection(std::move(dataSource), Store::Options{}, parent)
{
}

Connection::Connection(QString dataSource, const Store::Options& options, QObject* parent)
    : QObject(parent), dataSource_(std::move(dataSource)), options_(options)
{
}

// The server waited for stops first: it is the last member.
Connection::~Connection() = default;

namespace {
// While the program's windows are up, a wait handles their events but not the user's input.
void handleProgramEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
}

std::function<void()> Connection::meanwhile() const
{
    // A progress function that was set takes precedence; with neither it nor pumping, the result
    // is an empty function.
    if (readProgress_ || !pumpWhileWaiting_)
        return readProgress_;
    return handleProgramEvents;
}

void Connection::setConnected(bool connected)
{
    if (connected && !store_) {
        // A second request while waiting returns without an error, though the connection is still
        // closed.
        if (serverWait_)
            return; // opened as soon as the server answers
        try {
            adopt(runAside([&] { return ServerWait::open(dataSource_, options_); }, meanwhile()));
        } catch (const ServerUnreachable&) {
            setServerReachable(false);
            const auto later = [this](ServerWait::Opened opened) {
                // The shared pointer lets the queued lambda be copied while the opened store
                // remains a single object.
                auto handed = std::make_shared<ServerWait::Opened>(std::move(opened));
                // Queued on this object, so that the store is adopted on its thread; Qt drops the
                // call if the connection is destroyed first.
                QMetaObject::invokeMethod(
                    this,
                    [this, handed] {
                        serverWait_.reset();
                        // The program is up by now: its windows stay painted while the tables are read.
                        pumpWhileWaiting_ = true;
                        adopt(std::move(*handed));
                        emit openedLater();
                    },
                    Qt::QueuedConnection);
            };
            const auto refused = [this](const QString& message) {
                QMetaObject::invokeMethod(this, [this, message] { emit openingRefused(message); }, Qt::QueuedConnection);
            };
            serverWait_ = std::make_unique<ServerWait>(dataSource_, options_, later, refused);
            // The caller still learns that nothing is open yet; errors other than
            // ServerUnreachable pass through without starting a wait.
            throw;
        }
    } else if (!connected) {
        serverWait_.reset();
        // Listeners are told while the tables still exist, so they can let go of their rows. Then
        // the users go before what they use: live updates work on this connection, and read-ahead
        // and tables were built on the store, which goes last.
        if (store_)
            emit aboutToDisconnect();
        liveUpdates_.reset();
        readAhead_.reset();
        tables_.clear();
        store_.reset();
    }
}

void Connection::adopt(ServerWait::Opened opened)
{
    // In place before the signal below, so that a listener finds the connection open.
    store_ = std::move(opened.store);
    setServerReachable(true);
    if (opened.feed)
        liveUpdates_ = std::make_unique<LiveUpdates>(*this, std::move(opened.feed));
}

void Connection::setServerReachable(bool reachable)
{
    // Signals a change of state only, not repeated reports of the same one.
    if (std::exchange(serverReachable_, reachable) != reachable)
        emit serverReachableChanged(reachable);
}

Store& Connection::store()
{
    if (!store_)
        throw DataError(QStringLiteral("The connection to the database is closed"));
    return *store_;
}

// The reference stays good until disconnecting, since a reload installs new contents into the same
// object. A table enters the map only after it was read, so after a failure the next call tries
// again.
SharedTable& Connection::table(const QString& name)
{
    auto it = tables_.find(name);
    if (it == tables_.end()) {
        std::unique_ptr<SharedTable> table;
        if (readAhead_ && readAhead_->holds(name)) {
            table = readAhead_->takeTable(name, meanwhile());
            table->setProgress(readProgress_);
        } else {
            table = std::make_unique<SharedTable>(store(), name);
            table->setProgress(readProgress_);
            table->load();
        }
        it = tables_.emplace(name, std::move(table)).first;
    }
    return *it->second;
}

SharedTable* Connection::loadedTable(const QString& name) const
{
    const auto it = tables_.find(name);
    return it == tables_.end() ? nullptr : it->second.get();
}

bool Connection::isReading() const
{
    // Holds until endReadAhead(), even when all the planned tables have been taken.
    if (readAhead_)
        return true;
    for (const auto& [name, table] : tables_)
        if (table->isReading())
            return true;
    return false;
}

void Connection::reloadTables()
{
    QStringList names;
    for (const auto& [name, table] : tables_)
        names << name;
    if (names.isEmpty())
        return;
    // Only the reading anew after an outage comes here, with the program's windows up.
    const std::function<void()> wait = handleProgramEvents;
    auto reading = runAside([&] { return std::make_unique<TableReadAhead>(store(), options_, names); }, wait);
    // Every table is read before any is installed: a failure leaves them all as they were.
    std::map<QString, SharedTable::Contents> read;
    for (const QString& name : names)
        read.emplace(name, reading->take(name, wait));
    for (auto& [name, contents] : read)
        if (SharedTable* table = loadedTable(name))
            table->install(std::move(contents));
}

void Connection::readAhead(const QStringList& tables, const TableReadAhead::IndexPlan& indexes)
{
    if (!store_)
        return;
    try {
        readAhead_ = runAside(
            [&] { return std::make_unique<TableReadAhead>(*store_, options_, tables, indexes); }, meanwhile());
    } catch (const DataError& e) {
        qCInfo(trovelData).noquote() << "No reader threads; the tables are read one by one:" << e.message();
        readAhead_.reset();
    }
}

void Connection::endReadAhead()
{
    // Must go before the waiting changes are applied, since isReading() is true as long as it
    // exists.
    readAhead_.reset();
    if (liveUpdates_)
        liveUpdates_->applyWaiting();
}

void Connection::setReadProgress(std::function<void()> progress)
{
    readProgress_ = std::move(progress);
    // Tables read later get the function in table().
    for (auto& [name, table] : tables_)
        table->setProgress(readProgress_);
}
