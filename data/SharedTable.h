#pragma once

#include "Store.h"
#include "Value.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class Dataset;

// Every row of one store table, held once in memory and shared by all datasets over that table, so that a row
// posted or deleted through one dataset shows at once in the others.
//
// Rows live in slots, in store order: a slot never moves, a deleted row leaves a dead slot, and new rows are
// appended. Because the store assigns ever larger keys, the keys ascend with the slots. Values are kept column by
// column in the narrowest form of their kind.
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

    struct ColumnData {
        ColumnKind kind;
        std::vector<qint64> numbers;  // integers, keys, money
        std::vector<double> reals;    // date-times
        std::vector<QString> texts;   // text
        std::vector<bool> nulls;
    };
    // A table's rows as read from the store, before they are handed to the shared table.
    struct Contents {
        std::vector<StoreColumn> columns;
        std::vector<ColumnData> data;
        std::vector<qint64> keys;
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

    Slot slotCount() const { return Slot(keys_.size()); }
    bool isAlive(Slot slot) const { return alive_[slot]; }
    qint64 key(Slot slot) const { return keys_[slot]; }
    // The slot of the live row with this key, or -1.
    qint64 slotOfKey(qint64 key) const;

    bool isNull(Slot slot, int column) const { return data_[column].nulls[slot]; }
    Value value(Slot slot, int column) const;
    // The value as a 64-bit number for integers, money and keys; the caller checks the kind.
    qint64 number(Slot slot, int column) const { return data_[column].numbers[slot]; }
    double real(Slot slot, int column) const { return data_[column].reals[slot]; }
    const QString& text(Slot slot, int column) const { return data_[column].texts[slot]; }

    // Writes through the store; `origin` is the dataset that asked, told apart from the others in the signals.
    Slot insertRow(const std::vector<int>& columns, const std::vector<Value>& values, const Dataset* origin);
    void updateRow(Slot slot, const std::vector<int>& columns, const std::vector<Value>& values, const Dataset* origin);
    void deleteRow(Slot slot, const Dataset* origin);

    // Live slots ordered by the given columns (SharedTableIndex.h). Built on first use and kept up to date.
    class Index;
    const Index& index(const std::vector<int>& columns);

    // Compares two cells of one column the way ordering does: empty first, numbers by value, text by the user's
    // locale collation.
    int compareCells(Slot a, Slot b, int column) const;
    int compareCellWith(Slot slot, int column, const Value& value) const;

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
    // Shares one copy of each text among the rows of a column that repeats a few texts many times (the kind of a
    // payment document), so that a million rows hold a handful of strings.
    class TextPool {
    public:
        QString text(QByteArrayView utf8);

    private:
        QHash<QByteArray, QString> texts_;
        qsizetype hits_ = 0;
        bool pooling_ = true;
    };

    static bool holdsNumbers(ColumnKind kind); // integers, keys and money, kept as 64-bit numbers
    static qint64 numberOf(const Value& v);

    void appendValue(int column, const Value& v);
    // A chunk is about a tenth of a second of reading on a slow machine.
    static bool endsChunk(size_t rowsDone) { return rowsDone != 0 && rowsDone % 65536 == 0; }
    void progressAfter(size_t rowsDone) const;
    void setValue(Slot slot, int column, const Value& v);

    Store& store_;
    QString name_;
    std::vector<StoreColumn> columns_;
    int keyColumn_ = -1;
    bool loaded_ = false;
    std::vector<qint64> keys_; // rowid of each slot
    std::vector<bool> alive_;
    std::vector<ColumnData> data_;
    std::vector<std::unique_ptr<Index>> indexes_;
    std::function<void()> progress_;
};
