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
    for (auto& reader : main.openSnapshotReaders(readerCount(queue_.size()), options))
        // Each thread owns its reader; dropping it when the tables are read ends its read transaction.
        threads_.emplace_back([this, reader = std::move(reader)]() mutable {
            readTables(*reader);
            reader.reset();
        });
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
        } catch (const std::exception& e) {
            // Nothing may leave a thread: whatever went wrong is the table's error.
            error = QStringLiteral("Reading the table %1 failed: %2").arg(table.name, QString::fromUtf8(e.what()));
        } catch (...) {
            error = QStringLiteral("Reading the table %1 failed").arg(table.name);
        }
        const std::lock_guard lock(mutex_);
        table.contents = std::move(contents);
        table.error = error;
        table.done = true;
        changed_.notify_all();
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
