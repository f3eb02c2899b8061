#pragma once

#include "Field.h"
#include "SharedTable.h"

#include <QByteArrayView>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class Connection;

// A named, ordered set of rows of one table with a current row and the states closed, browse, insert and edit.
//
// The rows themselves live in the table's SharedTable; a dataset holds which of them it shows, in which order, its
// current row and its pending row. A detail dataset shows only the rows whose link columns equal its master's
// current row and follows every move of the master.
//
// Every failure throws DataError; a dataset's own errors carry its name in front ("AdoSostPr: ..."). An error
// leaves the dataset in the state it left it, columns written before it kept.
//
// Signals tell views what changed; views never poll. Row numbers in signals and accessors are positions in the
// dataset's current order, the pending new row included.
//
// Re-entry: the dataset calls out in the middle of its operations, and is called back from there.
// - Signals to views are emitted synchronously once the dataset has changed what the signal tells of (its rows, its
//   state, its current row, a row's values); the rest may still be on its way (the first row arriving from elsewhere
//   is told before it is made current; a row deleted elsewhere while edited here is still listed when the edit
//   ends). Receivers read the dataset there (state(), currentRow(), recordCount(), valueAt() and the other
//   accessors, the fields) and otherwise touch their own widgets, mostly deferred to the event loop or to
//   controlsEnabled. The one operation called back: a grid whose view moves its current cell while following
//   rowInserted or rowRemoved calls moveTo() when that cell is on another row than the current one.
// - valuesChanged is passed on from a list dataset's activeChanged and from its table's row and reading signals,
//   inside whatever operation emitted them.
// - The calculated columns' handler runs inside valueAt() and reads the row back through CalcRow.
// - Record updaters run inside updateRecord(): in post(), moveTo(), remove() and completePending(), so in every
//   operation that completes a pending row. They call setFieldValue() or setFieldText(), which emit rowChanged and
//   make the details follow.
// - The pending completion runs inside completePending() and calls post().
// - A master calls into its details: at the start of its moves and edits, beforeMasterChange() runs each detail's
//   completePending(); once its row changed, detailsFollow() runs each detail's masterMoved(), which selects the
//   detail's rows anew and emits the detail's signals inside the master's operation. When a detail's pending row
//   ends, its masters' held changes (applyHeldChange()) are queued: they run from the event loop, never inside the
//   operation that ended the row.
// - The shared table's signals enter through the private onRowInserted(), onRowUpdated(), onRowDeleted(),
//   onAboutToReload() and onReloaded(). The table emits them inside any dataset's storing or deleting of a row
//   (post(), a completed pending row, remove(); a dataset passes over its own row changes), inside refresh() (every
//   dataset on the table follows the reading, the refreshing one too), and when changes of other programs are read
//   (SharedTable::refreshRow(), Connection::reloadTables()). cancel() and applyHeldChange() call onRowDeleted()
//   themselves for a row deleted elsewhere while it was kept on show; a row updated into or out of the selection is
//   followed through onRowInserted() or onRowDeleted().
// - Connection::aboutToDisconnect calls close().
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Insert, Edit };
    using Slot = SharedTable::Slot;

    // `fields` empty: the dataset holds every column of its table, in the table's order, each of its store kind.
    Dataset(QString name, Connection& connection, QString table, std::vector<FieldDef> fields = {},
            QObject* parent = nullptr);
    ~Dataset() override;

    const QString& name() const { return name_; }
    const QString& tableName() const { return tableName_; }
    Connection& connection() const { return connection_; }

    // --- opening
    bool active() const { return state_ != State::Inactive; }
    // Opens the dataset when it is closed (reads the table, applies the order and the link, first row current);
    // nothing when it is open.
    void setActive(bool active);
    void close(); // drops a pending row unstored

    // --- rows and the current row
    State state() const { return state_; }
    bool isEditing() const { return state_ == State::Insert || state_ == State::Edit; }
    int recordCount() const;
    int currentRow() const { return current_; } // -1 when the dataset holds no row
    bool eof() const { return eof_ || rows_.empty(); }
    bool bof() const { return current_ <= 0; }
    // Each of these first completes a pending change (stores it when changed, drops it otherwise), even when the
    // current row stays where it is.
    void first();
    void next();
    void prior();
    void last();
    // Makes the row at this position current, completing a pending change on the way; nothing when it is current.
    void moveTo(int row);

    // --- editing
    void insert(); // a new row before the current one
    void append(); // a new row after the last one
    void edit();
    void post();
    void cancel();
    void remove(); // Delete; refused while stored rows refer to the row (References.h)
    void refresh();
    // Stores a pending row that has changes and drops one that has none; nothing in browse state. What the controls
    // hold typed counts as a change: they hand it over first. A row with changes is stored by its completion when one
    // is set (setPendingCompletion), otherwise posted as it stands.
    void completePending();
    bool isModified() const;

    // The owner of the pending row (an entry panel that inserted it) completes it with the steps of its own save:
    // whatever must store that row on the way (a move, a print, a move of the master) runs `complete` instead of
    // posting the row as it stands. `complete` must end with post() or throw DataError; a throw refuses the move and
    // keeps the row pending as typed. The completion is dropped when the pending row ends (posted, cancelled, gone)
    // or when its owner is destroyed.
    void setPendingCompletion(QObject* owner, std::function<void()> complete);

    // --- columns
    int fieldCount() const { return int(fields_.size()); }
    Field& field(int index) const { return *fields_[size_t(index)]; }
    Field* findField(const QString& name) const;
    // Fails with "Field '<name>' not found".
    Field& fieldByName(const QString& name) const;

    // Values of any row, for views; the pending row shows its pending values.
    Value valueAt(int row, int field) const;
    QString displayTextAt(int row, int field) const;
    QString textAt(int row, int field) const; // the asString form
    // Hands every row's text of a column to `visit`, in the dataset's order, as UTF-8 that decodes to textAt(): a
    // stored text column's cells as the shared table holds them, without decoding them; any other column, and the
    // pending row, through textAt(). For scans that read many rows without moving the current row (a search, a list
    // narrowed as the user types); `visit` must not change the dataset or its table.
    void forEachText(int field, const std::function<void(int row, QByteArrayView utf8)>& visit) const;
    // The stored key (rowid) of a row; -1 for the pending new row.
    qint64 keyAt(int row) const;
    // The first row, in the dataset's order, whose value of a stored column equals `value` (the pending row by its
    // pending value), or -1: found through the table's index of the column, not by reading every row.
    int firstRowHolding(int field, const Value& value) const;

    // Write rules of one column of the current row (called through Field).
    void setFieldValue(int field, const Value& value);
    void setFieldText(int field, const QString& text);

    // --- ordering
    QString indexFieldNames() const { return orderNames_.join(QLatin1Char(';')); }
    void setIndexFieldNames(const QString& names); // ";" list; nothing when unchanged
    void setSort(const QString& names);            // "," list; always applied

    // --- links
    // Makes this dataset a detail of `master`: pairs of (master column, detail column).
    void setMaster(Dataset* master, std::vector<std::pair<QString, QString>> links);
    Dataset* master() const { return master_; }
    // The detail columns of the link, in link order: the rows are found through the table's index of these.
    QStringList linkColumns() const;

    // The handler of the calculated columns, run for every row shown: it reads the row and sets the calculated
    // columns through the CalcRow it is given.
    class CalcRow {
    public:
        const Dataset& dataset;
        int row;
        Value value(const Field* field) const { return dataset.valueAt(row, field->index()); }
        void setValue(const Field* field, const Value& v) const { (*results)[size_t(field->index())] = v; }
        std::vector<Value>* results;
    };
    void setCalcFields(std::function<void(const CalcRow&)> handler) { calcFields_ = std::move(handler); }
    // What the calculated columns read beside the row has changed: views show every row's values anew.
    void calculationsChanged() { emit valuesChanged(); }

    // A scan that steps the dataset through many rows (a report, a search) disables its controls for the guard's
    // lifetime, so that they do no work per step; they show the dataset anew once the last guard ends. Guards nest.
    class ControlsDisabled {
    public:
        explicit ControlsDisabled(Dataset& dataset) : dataset_(dataset) { ++dataset_.controlsDisabled_; }
        ~ControlsDisabled()
        {
            if (--dataset_.controlsDisabled_ == 0)
                emit dataset_.controlsEnabled();
        }
        ControlsDisabled(const ControlsDisabled&) = delete;
        ControlsDisabled& operator=(const ControlsDisabled&) = delete;

    private:
        Dataset& dataset_;
    };
    bool controlsDisabled() const { return controlsDisabled_ > 0; }

    // Record updaters let controls hand over what the user typed and they still hold (a bound edit's text, a grid's
    // open cell) by writing it into the pending row. Every operation that ends or leaves the pending row (Post, a
    // move, Insert, Refresh, Delete, completing it) runs them first, in order, while a row is pending; an updater
    // that cannot convert what was typed throws DataError, and the operation then stops before it has changed
    // anything. The owner's destruction removes its updater.
    void addRecordUpdater(QObject* owner, std::function<void()> update);
    // Runs the record updaters now; nothing in browse state.
    void updateRecord();

signals:
    void activeChanged();
    void stateChanged();
    void currentChanged();
    // The whole set of rows was selected anew, re-read or re-ordered.
    void rowsReset();
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    // Values shown in any row may have changed (a list table of a lookup changed).
    void valuesChanged();
    // The last ControlsDisabled guard has ended.
    void controlsEnabled();

private:
    static constexpr Slot newRow = Slot(-1);

    [[noreturn]] void fail(const QString& message) const;
    void requireActive() const;
    void resolveFields();
    SharedTable& table() const { return *table_; }
    Value storedValue(Slot slot, int field) const;
    Value lookupValue(int row, const Field& f) const;
    Value calculatedValue(int row, int field) const;

    void selectRows();        // fills rows_ from the table (link and order applied)
    void sortRows();
    std::vector<Value> masterLinkValues() const;
    bool belongsHere(Slot slot) const;
    int positionFor(Slot slot) const;
    int rowOfSlot(Slot slot) const; // -1 when the slot is not one of the rows

    void insertAt(bool atEnd);
    void setCurrent(int row, bool notify = true);
    void leaveCurrentRow();   // completes pending changes of the details and of this dataset before a move
    void beforeMasterChange();
    void masterMoved();
    void detailsFollow();
    void setState(State state);
    void storePending();
    void setOrder(const QStringList& names);

    // The entry points from the shared table's signals. A slot never lets a failure out: Qt would skip the other
    // receivers, and the dataset that made the change would take it for its own failure after its row was stored.
    // What fails is logged.
    void onRowInserted(Slot slot, const Dataset* origin);
    void onRowUpdated(Slot slot, const Dataset* origin);
    void onRowDeleted(Slot slot, const Dataset* origin);
    void onAboutToReload();
    void onReloaded();
    void guarded(const char* following, const std::function<void()>& step) noexcept;
    void followRowInserted(Slot slot, const Dataset* origin);
    void followRowUpdated(Slot slot, const Dataset* origin);
    void followRowDeleted(Slot slot, const Dataset* origin);
    void followAboutToReload();
    void followReloaded();
    void connectTable();

    // A change made elsewhere (another dataset, another program) to the current row while a detail holds a pending row
    // waits until that row ends, so that nothing stores it on the way: the row stays on show (deleted) or the details
    // stay where they are.
    bool detailsPending() const;
    void pendingEnded();
    void applyHeldChange();
    bool currentRowGone() const;

    QString name_;
    Connection& connection_;
    QString tableName_;
    std::vector<FieldDef> declared_;
    std::vector<std::unique_ptr<Field>> fields_;
    SharedTable* table_ = nullptr;

    State state_ = State::Inactive;
    std::vector<Slot> rows_;
    int current_ = -1;
    bool eof_ = false;

    std::vector<Value> pending_;
    std::vector<bool> written_;
    Slot editSlot_ = newRow;
    // Another program has changed or deleted the row being edited: posting the edit is refused.
    bool changedElsewhere_ = false;
    // The current row was changed (or deleted) elsewhere while a detail held a pending row; applied once it ends.
    // GoneWhenReadAnew: it was not there when the table was read anew, and the row shown is already another one.
    enum class HeldChange { None, Updated, Deleted, GoneWhenReadAnew } heldChange_ = HeldChange::None;

    QPointer<QObject> completionOwner_;
    std::function<void()> completion_;

    QStringList orderNames_;
    std::vector<int> orderColumns_; // store columns

    Dataset* master_ = nullptr;
    std::vector<std::pair<QString, QString>> links_;
    std::vector<std::pair<int, int>> linkFields_; // master field, detail store column
    std::vector<Value> selection_;
    std::vector<Dataset*> details_;

    struct ReloadMarks {
        int currentIndex = -1;
        qint64 currentKey = -1;
        int newRowAt = -1;
        qint64 editKey = -1;
        std::vector<Value> editRow; // the edited row's stored values before reading
    } reload_;
    std::vector<Value> storedRow(Slot slot) const;

    std::function<void(const CalcRow&)> calcFields_;
    std::vector<std::pair<QObject*, std::function<void()>>> recordUpdaters_;
    int controlsDisabled_ = 0;
};
