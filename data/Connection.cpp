#include "Connection.h"

#include "DataError.h"

Connection::Connection(QString dataSource, QObject* parent) : Connection(std::move(dataSource), Store::Options{}, parent)
{
}

Connection::Connection(QString dataSource, const Store::Options& options, QObject* parent)
    : QObject(parent), dataSource_(std::move(dataSource)), options_(options)
{
}

Connection::~Connection() = default;

void Connection::setConnected(bool connected)
{
    if (connected && !store_) {
        store_ = Store::open(dataSource_, options_);
        // Listening begins before any table is read, so that no change committed after the reading is missed.
        if (auto feed = store_->openChangeFeed())
            liveUpdates_ = std::make_unique<LiveUpdates>(*this, std::move(feed));
    } else if (!connected) {
        if (store_)
            emit aboutToDisconnect();
        liveUpdates_.reset();
        readAhead_.reset();
        tables_.clear();
        store_.reset();
    }
}

Store& Connection::store()
{
    if (!store_)
        throw DataError(QStringLiteral("The connection to the database is closed"));
    return *store_;
}

SharedTable& Connection::table(const QString& name)
{
    auto it = tables_.find(name);
    if (it == tables_.end()) {
        auto table = std::make_unique<SharedTable>(store(), name);
        table->setProgress(readProgress_);
        if (readAhead_ && readAhead_->holds(name))
            table->install(readAhead_->take(name, readProgress_));
        else
            table->load();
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
    if (readAhead_)
        return true;
    for (const auto& [name, table] : tables_)
        if (table->isReading())
            return true;
    return false;
}

void Connection::reloadTables()
{
    for (auto& [name, table] : tables_)
        table->load();
}

void Connection::readAhead(const QStringList& tables)
{
    if (!store_)
        return;
    try {
        readAhead_ = std::make_unique<TableReadAhead>(*store_, options_, tables);
    } catch (const DataError&) {
        readAhead_.reset();
    }
}

void Connection::endReadAhead()
{
    readAhead_.reset();
    if (liveUpdates_)
        liveUpdates_->applyWaiting();
}

void Connection::setReadProgress(std::function<void()> progress)
{
    readProgress_ = std::move(progress);
    for (auto& [name, table] : tables_)
        table->setProgress(readProgress_);
}
