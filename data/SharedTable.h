#pragma once

#include "ColumnValues.h"
#include "NarrowIntegers.h"
#include "Store.h"
#include "Value.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class Dataset;

// Every row of one store table, held once in memory and shared by all datasets over that table, so that a row
// posted or deleted through one dataset shows at once in the others.
//
// Rows live in slots, in store order: a slot never moves, a deleted row leaves a dead slot, and new rows are
// appended. Because the store assigns ever larger keys, the keys ascend with the slots, save for rows another
// program added while this one added its own: those come late and are found apart (lateKeys_). Values are kept
// column by column in a compact form of their kind (ColumnValues.h); the key column doubles as the slots' keys.
//
// Every write goes to the store first and reaches memory only once the store has committed it.
class SharedTable : public QObject {
    Q_OBJECT
public:
    using Slot = quint32;

    SharedTable(Store& store, QString name);
    ~SharedTable() override;

    const QString& name() const { return name_; }
    const std::vector<StoreColumn>& columns() const { return columns_; }
    int columnIndex(const QString& name) const; // -1 when the table has no such column
    bool isLoaded() const { return loaded_; }
    // True while the table's rows are read or installed.
    bool isReading() const { return reading_ > 0; }

    // A table's rows as read from the store, before they are handed to the shared table.
    struct Contents {
        std::vector<StoreColumn> columns;
        std::vector<ColumnValues> data;
        size_t rows = 0;
        // The rows' keys, unless the table's key column holds them as it should.
        bool keysInColumn = false;
        NarrowIntegers keys;
    };

    // Reads the whole table from the store; throws DataError when the table is missing.
    void load();
    // Reads a table without touching any shared table, so that it may run on any thread with its own store;
    // `chunkDone` is called after each chunk of rows.
    static Contents read(Store& store, const QString& name, const std::function<void()>& chunkDone);
    // Takes rows read by read() as the table's own, as load() does.
    void install(Contents contents);
    // Called after each chunk of rows while the table is read or one of its indexes is built, so that whoever waits
    // for a long table can show progress meanwhile; empty: not at all.
    void setProgress(std::function<void()> progress) { progress_ = std::move(progress); }

    Slot slotCount() const { return Slot(alive_.size()); }
    bool isAlive(Slot slot) const { return alive_[slot]; }
    qint64 key(Slot slot) const { return keysInColumn_ ? data_[size_t(keyColumn_)].number(slot) : keys_[slot]; }
    // The slot of the live row with this key, or -1.
    qint64 slotOfKey(qint64 key) const;

    bool isNull(Slot slot, int column) const { return data_[column].isNull(slot); }
    Value value(Slot slot, int column) const { return data_[column].value(slot); }
    // The value as a 64-bit number for integers, money and keys; the caller checks the kind.
    qint64 number(Slot slot, int column) const { return data_[column].number(slot); }
    // Calls `f(slot, empty, number)` for every slot from `begin` up to `end`, dead ones too, as number() would give it:
    // one pass over the column, for counting over many rows.
    template <typename F> void forEachNumber(int column, Slot begin, Slot end, F&& f) const
    {
        data_[size_t(column)].forEachNumber(begin, end, [&](size_t slot, bool empty, qint64 n) { f(Slot(slot), empty, n); });
    }
    // A date-time as its day count, the fraction being the time of day; the caller checks the kind.
    double real(Slot slot, int column) const { return data_[column].real(slot); }
    QString text(Slot slot, int column) const { return data_[column].text(slot); }
    // A text column's cell as UTF-8 that decodes to text(); valid as long as the table is not written.
    QByteArrayView utf8(Slot slot, int column) const { return data_[column].utf8(slot); }
    // Rows holding the same number hold the same text; rows holding the same text may hold different numbers.
    qint64 textNumber(Slot slot, int column) const { return data_[column].textNumber(slot); }
    QString textOfNumber(int column, qint64 number) const { return data_[column].textOfNumber(number); }

    // Writes through the store; `origin` is the dataset that asked, told apart from the others in the signals. An
    // update is refused when another program has changed the row since this one read it.
    Slot insertRow(const std::vector<int>& columns, const std::vector<Value>& values, const Dataset* origin);
    void updateRow(Slot slot, const std::vector<int>& columns, const std::vector<Value>& values, const Dataset* origin);
    void deleteRow(Slot slot, const Dataset* origin);

    // Reads the row with this key again after another program changed it, and tells the change with no origin
    // (`anotherProgram`); nothing when memory already holds what the store holds.
    void refreshRow(qint64 key);
    static constexpr const Dataset* anotherProgram = nullptr;

    // Live slots ordered by the given columns (SharedTableIndex.h). Built on first use and kept up to date.
    class Index;
    const Index& index(const std::vector<int>& columns);

    // Something kept beside the rows that follows every change of them in memory, as the indexes do: told of a row
    // about to change or go while it still holds its old values, of a row that came or changed once it holds its
    // new ones, and of the whole table read anew. It is told before the change is signalled, from the thread that
    // changes the table, and never while the table is read.
    class RowFollower {
    public:
        virtual ~RowFollower() = default;
        virtual void rowLeaving(Slot slot) = 0;
        virtual void rowArrived(Slot slot) = 0;
        virtual void tableRead() = 0;
    };
    // Not owned; a follower stops following before it goes.
    void follow(RowFollower* follower);
    void unfollow(RowFollower* follower);

    // Compares two cells of one column the way ordering does: empty first, numbers by value, text by the user's
    // locale collation.
    int compareCells(Slot a, Slot b, int column) const { return data_[column].compare(a, b); }
    int compareCellWith(Slot slot, int column, const Value& value) const { return data_[column].compareWith(slot, value); }

signals:
    void rowInserted(SharedTable::Slot slot, const Dataset* origin);
    void rowUpdated(SharedTable::Slot slot, const Dataset* origin);
    void rowDeleted(SharedTable::Slot slot, const Dataset* origin);
    // About to be read again from the store: slots are still valid, note the keys of the rows that matter.
    void aboutToReload();
    // Read again from the store: slots have moved; find rows again by key.
    void reloaded();

private:
    friend class Index;
    // A chunk is about a tenth of a second of reading on a slow machine.
    static bool endsChunk(size_t rowsDone) { return rowsDone != 0 && rowsDone % 65536 == 0; }
    void progressAfter(size_t rowsDone) const;
    void setValue(Slot slot, int column, const Value& v);
    // The key column is about to hold something else than the row's key: the keys are kept apart from then on.
    void keepKeysApart();
    // A new live slot holding the given key and values; the indexes know it, nobody is told yet.
    Slot appendRow(qint64 key, const std::vector<int>& columns, const std::vector<Value>& values);
    void changeRow(Slot slot, const std::vector<int>& columns, const std::vector<Value>& values);
    void killRow(Slot slot);
    // The key the slot takes in the ascending order of keys: a late slot takes the key of the slot before it.
    qint64 orderKey(Slot slot) const;
    bool isLate(Slot slot) const;

    Store& store_;
    QString name_;
    std::vector<StoreColumn> columns_;
    int keyColumn_ = -1;
    bool loaded_ = false;
    int reading_ = 0;
    bool keysInColumn_ = false; // the key column holds each slot's key; keys_ is empty
    NarrowIntegers keys_;       // the key of each slot otherwise
    std::vector<bool> alive_;
    qint64 highestKey_ = 0;                 // of the slots in order
    std::unordered_map<qint64, Slot> lateKeys_;
    std::vector<Slot> lateSlots_;           // ascending
    std::vector<ColumnValues> data_;
    std::vector<std::unique_ptr<Index>> indexes_;
    std::vector<RowFollower*> followers_;
    std::function<void()> progress_;
};
