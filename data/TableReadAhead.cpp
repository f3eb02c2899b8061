/*
 * Reads a set of tables on background threads and hands each over to a caller that asks for it by
 * name. start() fills the queue and gives each snapshot reader a thread; the threads draw tables
 * from the queue through one atomic counter until it runs out. Chunk counts, results and errors
 * are published under one mutex, and waitFor() sleeps on the condition variable until they come.
 * With an index plan, the rows also become a SharedTable on the reader's thread.
 */
#include "TableReadAhead.h"

#include "DataError.h"

#include <QThread>

#include <algorithm>

namespace {
// More readers than cores only fight over them; the main thread mostly waits meanwhile.
size_t readerCount(size_t tables)
{
    // hardware_concurrency() may return 0 when the count is unknown. With 8 cores, 3 tables get 3
    // readers and 20 get 8; an empty list still asks for one.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<size_t>(cores, 1, std::max<size_t>(tables, 1));
}
}

TableReadAhead::TableReadAhead(Store& main, const Store::Options& options, const QStringList& tables) : main_(main)
{
    start(options, tables);
}

TableReadAhead::TableReadAhead(Store& main, const Store::Options& options, const QStringList& tables,
                               IndexPlan indexes)
    : main_(main), buildTables_(true), indexes_(std::move(indexes))
{
    start(options, tables);
}

void TableReadAhead::start(const Store::Options& options, const QStringList& tables)
{
    for (const QString& name : tables) {
        // A name listed twice is queued once. The queue can point into the map because std::map
        // never moves its nodes.
        auto [it, added] = tables_.emplace(name, Table{});
        if (added) {
            it->second.name = name;
            queue_.push_back(&it->second);
        }
    }
    // The queue is complete before the first thread starts, so the threads read it without the
    // lock.
    for (auto& reader : main_.openSnapshotReaders(readerCount(queue_.size()), options))
        // Each thread owns its reader; dropping it when the tables are read ends its read transaction.
        threads_.emplace_back([this, reader = std::move(reader)]() mutable {
            readTables(*reader);
            reader.reset();
        });
}

TableReadAhead::~TableReadAhead()
{
    // A reader notices the flag at its next chunk or table, so the join may wait that long. The
    // threads use the members and must end before these are destroyed.
    cancelled_ = true;
    for (auto& thread : threads_)
        thread.join();
}

void TableReadAhead::readTables(Store& reader)
{
    // The atomic step gives each index to one thread only, so no table is read twice.
    for (size_t i = next_++; i < queue_.size() && !cancelled_; i = next_++) {
        Table& table = *queue_[i];
        QString error;
        SharedTable::Contents contents;
        std::unique_ptr<SharedTable> built;
        try {
            const auto chunkDone = [&] {
                // Throwing is the way out of SharedTable::read() in the middle of a table.
                if (cancelled_)
                    throw Cancelled{};
                const std::lock_guard lock(mutex_);
                ++table.chunks;
                changed_.notify_all();
            };
            contents = SharedTable::read(reader, table.name, chunkDone);
            if (buildTables_)
                built = build(table.name, std::move(contents));
        } catch (const DataError& e) {
            error = e.message();
        } catch (const Cancelled&) {
            return;
        } catch (const std::exception& e) {
            // Nothing may leave a thread: whatever went wrong is the table's error.
            error = QStringLiteral("Reading the table %1 failed: %2").arg(table.name, QString::fromUtf8(e.what()));
        } catch (...) {
            error = QStringLiteral("Reading the table %1 failed").arg(table.name);
        }
        // Results and the done flag change under one lock, so a waiter that sees done sees the
        // rest too.
        const std::lock_guard lock(mutex_);
        table.contents = std::move(contents);
        table.built = std::move(built);
        table.error = error;
        table.done = true;
        changed_.notify_all();
    }
}

std::unique_ptr<SharedTable> TableReadAhead::build(const QString& name, SharedTable::Contents contents)
{
    auto table = std::make_unique<SharedTable>(main_, name);
    table->install(std::move(contents));
    if (const auto planned = indexes_.find(name); planned != indexes_.end())
        for (const QStringList& names : planned->second) {
            std::vector<int> columns;
            for (const QString& column : names)
                columns.push_back(table->columnIndex(column));
            // A column the table lacks is the dataset's error to tell when it opens; the index is not built.
            if (!columns.empty() && std::find(columns.begin(), columns.end(), -1) == columns.end())
                table->index(columns);
        }
    // Nobody's thread until the taker pulls it to its own.
    table->moveToThread(nullptr);
    return table;
}

TableReadAhead::Table& TableReadAhead::waitFor(const QString& name, const std::function<void()>& chunkDone)
{
    // The map no longer changes after start(), so the lookup needs no lock; a name that was not
    // listed throws std::out_of_range.
    Table& table = tables_.at(name);
    std::unique_lock lock(mutex_);
    int told = 0;
    for (;;) {
        // Chunks read before this call are told as well: if 3 are in already, chunkDone runs 3
        // times at once.
        for (; told < table.chunks; ++told) {
            // The callback runs unlocked, so that readers can go on publishing meanwhile.
            lock.unlock();
            if (chunkDone)
                chunkDone();
            lock.lock();
        }
        // Tested only once every counted chunk has been told, and under the same lock as the
        // count, so none is skipped.
        if (table.done)
            break;
        changed_.wait(lock);
    }
    if (!table.error.isEmpty())
        throw DataError(table.error);
    return table;
}

SharedTable::Contents TableReadAhead::take(const QString& name, const std::function<void()>& chunkDone)
{
    return std::move(waitFor(name, chunkDone).contents);
}

std::unique_ptr<SharedTable> TableReadAhead::takeTable(const QString& name, const std::function<void()>& chunkDone)
{
    std::unique_ptr<SharedTable> table = std::move(waitFor(name, chunkDone).built);
    if (!table)
        throw DataError(QStringLiteral("The table %1 was handed over already").arg(name));
    // Qt lets a thread pull an object to itself only when the object belongs to no thread, which
    // is how build() left it.
    table->moveToThread(QThread::currentThread());
    return table;
}
