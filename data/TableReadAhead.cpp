#include "TableReadAhead.h"

#include "DataError.h"

#include <algorithm>

namespace {
// More readers than cores only fight over them; the main thread mostly waits meanwhile.
size_t readerCount(size_t tables)
{
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<size_t>(cores, 1, std::max<size_t>(tables, 1));
}
}

TableReadAhead::TableReadAhead(Store& main, const Store::Options& options, const QStringList& tables)
{
    for (const QString& name : tables) {
        auto [it, added] = tables_.emplace(name, Table{});
        if (added) {
            it->second.name = name;
            queue_.push_back(&it->second);
        }
    }
    readers_ = main.openSnapshotReaders(readerCount(queue_.size()), options);
    for (auto& reader : readers_)
        threads_.emplace_back([this, store = reader.get()] { readTables(*store); });
}

TableReadAhead::~TableReadAhead()
{
    cancelled_ = true;
    for (auto& thread : threads_)
        thread.join();
}

void TableReadAhead::readTables(Store& reader)
{
    for (size_t i = next_++; i < queue_.size() && !cancelled_; i = next_++) {
        Table& table = *queue_[i];
        QString error;
        SharedTable::Contents contents;
        try {
            contents = SharedTable::read(reader, table.name, [&] {
                if (cancelled_)
                    throw Cancelled{};
                const std::lock_guard lock(mutex_);
                ++table.chunks;
                changed_.notify_all();
            });
        } catch (const DataError& e) {
            error = e.message();
        } catch (const Cancelled&) {
            return;
        }
        const std::lock_guard lock(mutex_);
        table.contents = std::move(contents);
        table.error = error;
        table.done = true;
        changed_.notify_all();
    }
    try {
        reader.execute(QStringLiteral("COMMIT"));
    } catch (const DataError&) {
        // Nothing was written: ending the read cannot lose anything.
    }
}

SharedTable::Contents TableReadAhead::take(const QString& name, const std::function<void()>& chunkDone)
{
    Table& table = tables_.at(name);
    std::unique_lock lock(mutex_);
    int told = 0;
    for (;;) {
        for (; told < table.chunks; ++told) {
            lock.unlock();
            if (chunkDone)
                chunkDone();
            lock.lock();
        }
        if (table.done)
            break;
        changed_.wait(lock);
    }
    if (!table.error.isEmpty())
        throw DataError(table.error);
    return std::move(table.contents);
}
