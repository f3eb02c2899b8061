/*
 * Turns goods rows and their computed stock into a sortable, filterable Qt table. rows_ holds the
 * goods slots shown, in display order, while lines_ caches figures by slot; line() fills that
 * cache when painting, ordering or filtering asks for a figure. Wide changes, such as a new
 * filter, a table reload or another set of departments, go through a model reset; a change of one
 * item goes through placeRow(), which relies on rows_ being sorted exactly as precedes() compares.
 * No rows are read before open(), but a filter or order chosen earlier is kept for it.
 */
#include "StockBalancesModel.h"

#include "Dataset.h"
#include "ShopFigures.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace {
// The rule of stock as the stock columns' tooltip tells it.
const QString stockRule = QStringLiteral(
    "Остаток не вводится, а считается по документам:\n"
    "• на складе = приход по накладным − перемещено в отделы − возвращено по актам возврата;\n"
    "• в отделе = перемещено в отдел − продано из этих перемещений − списано по актам списания;\n"
    "  списание относится к отделу, куда товар перемещён последним, а до первого перемещения — к складу;\n"
    "• всего = склад + все отделы; расхождение = всего − введённое количество.");
}

StockBalancesModel::StockBalancesModel(StockBalances& balances, const ShopFigures& figures, QObject* parent)
    : QAbstractTableModel(parent), balances_(balances)
{
    // These two connections last as long as the model and are not in following_, so stock signals
    // can arrive before open() or after drop(); stockChanged() has to check for both.
    connect(&balances_, &StockBalances::tablesGoing, this, &StockBalancesModel::drop);
    connect(&figures, &ShopFigures::stockChanged, this, &StockBalancesModel::stockChanged);
}

void StockBalancesModel::open()
{
    if (opened_)
        return;
    // Set before reload(), which returns at once while opened_ is false.
    opened_ = true;
    reload();
}

int StockBalancesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int StockBalancesModel::columnCount(const QModelIndex& parent) const
{
    // With two departments the total is column 5 and the difference column 6, so the count is 7.
    return parent.isValid() ? 0 : differenceColumn() + 1;
}

QVariant StockBalancesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= rows_.size())
        return {};
    const int column = index.column();
    const Slot slot = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: {
        if (column == nameColumn)
            return nameColumnInGoods_ < 0 || goods_->isNull(slot, nameColumnInGoods_)
                       ? QString()
                       : goods_->text(slot, nameColumnInGoods_);
        // Figures are computed here only for cells the view asks about, which keeps opening a long
        // list cheap.
        const Line& l = line(slot);
        // An empty typed count must be caught before number(), which would return the sort
        // placeholder, the smallest qint64, and show it as a figure.
        if (column == typedColumn)
            return l.typed ? QString::number(*l.typed) : QString();
        return QString::number(number(l, column));
    }
    case Qt::TextAlignmentRole:
        return column == nameColumn ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        return column >= warehouseColumn ? stockRule : QVariant();
    default:
        return {};
    }
}

QVariant StockBalancesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::ToolTipRole)
        return section >= warehouseColumn ? stockRule : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case nameColumn: return QStringLiteral("Наименование товара");
    case typedColumn: return QStringLiteral("Введено");
    case warehouseColumn: return QStringLiteral("На складе");
    default: break;
    }
    if (section == totalColumn())
        return QStringLiteral("Всего");
    if (section == differenceColumn())
        return QStringLiteral("Расхождение");
    // Only department sections get this far: with two departments, section 4 is departments_[1].
    return departments_[size_t(section - firstDepartmentColumn)].name;
}

void StockBalancesModel::sort(int column, Qt::SortOrder order)
{
    // Column -1 passes this check on purpose: it means no sort column, and sortRows() then
    // restores slot order.
    if (column >= columnCount())
        return;
    beginResetModel();
    sortColumn_ = column;
    sortOrder_ = order;
    sortRows();
    endResetModel();
}

void StockBalancesModel::setFindText(const QString& text)
{
    if (text == findText_)
        return;
    findText_ = text;
    reload();
}

void StockBalancesModel::setDifferencesOnly(bool on)
{
    if (on == differencesOnly_)
        return;
    differencesOnly_ = on;
    reload();
}

std::vector<qint64> StockBalancesModel::shownItems() const
{
    std::vector<qint64> items;
    items.reserve(rows_.size());
    for (const Slot s : rows_)
        items.push_back(goods_->key(s));
    return items;
}

// Rebuilds everything derived from the tables inside one model reset. The order matters:
// departments_, lines_ and nameColumnInGoods_ must be set before passes() runs, because with the
// differences filter on it computes lines and with a find text it reads names. A null goods table
// leaves an empty model.
void StockBalancesModel::reload()
{
    if (!opened_)
        return;
    beginResetModel();
    // The old connections go first; otherwise a second reload would leave each goods signal
    // connected twice.
    stopFollowing();
    goods_ = balances_.goods();
    departmentTable_ = balances_.departmentRows();
    departments_ = balances_.departments();
    rows_.clear();
    lines_.assign(goods_ ? goods_->slotCount() : 0, std::nullopt);
    nameColumnInGoods_ = goods_ ? goods_->columnIndex(QStringLiteral("Naimenovanie_tovara")) : -1;
    nameColumns_ = {nameColumnInGoods_};
    nameOrder_.reset();
    if (nameColumnInGoods_ >= 0)
        nameOrder_.emplace(*goods_, nameColumns_);
    if (goods_) {
        for (Slot s = 0; s < goods_->slotCount(); ++s)
            if (goods_->isAlive(s) && passes(s))
                rows_.push_back(s);
        sortRows();
        followTables();
    }
    endResetModel();
}

// Forgets the tables and all that was derived from them before they go away. opened_ stays true,
// so a later stockChanged() with all set fills the model again.
void StockBalancesModel::drop()
{
    beginResetModel();
    stopFollowing();
    goods_ = departmentTable_ = nullptr;
    departments_.clear();
    rows_.clear();
    lines_.clear();
    nameOrder_.reset();
    nameColumnInGoods_ = -1;
    endResetModel();
}

void StockBalancesModel::stopFollowing()
{
    for (const auto& c : following_)
        disconnect(c);
    following_.clear();
}

// Needs a non-null goods_; reload() calls it only then. The handles are collected because lambda
// connections can be cut only through them.
void StockBalancesModel::followTables()
{
    following_.push_back(connect(goods_, &SharedTable::rowInserted, this, [this](Slot s) { goodsRowChanged(s); }));
    following_.push_back(connect(goods_, &SharedTable::rowUpdated, this, [this](Slot s) { goodsRowChanged(s); }));
    following_.push_back(connect(goods_, &SharedTable::rowDeleted, this, [this](Slot s) { goodsRowChanged(s); }));
    following_.push_back(connect(goods_, &SharedTable::reloaded, this, &StockBalancesModel::reload));
    if (!departmentTable_)
        return;
    for (const auto signal : {&SharedTable::rowInserted, &SharedTable::rowUpdated, &SharedTable::rowDeleted})
        following_.push_back(connect(departmentTable_, signal, this, &StockBalancesModel::departmentsChanged));
    following_.push_back(connect(departmentTable_, &SharedTable::reloaded, this, &StockBalancesModel::departmentsChanged));
}

void StockBalancesModel::goodsRowChanged(Slot slot)
{
    // A newly inserted row may have a slot beyond the cache; the added entries start out as not
    // computed.
    if (lines_.size() < goods_->slotCount())
        lines_.resize(goods_->slotCount());
    // Must come before placeRow(), whose filter and comparisons would otherwise use the old
    // figures.
    lines_[slot].reset();
    placeRow(slot);
}

void StockBalancesModel::departmentsChanged()
{
    std::vector<StockBalances::Department> now = balances_.departments();
    // The four-iterator form also compares lengths, so an added or removed department counts as a
    // difference.
    const bool sameKeys = std::equal(now.begin(), now.end(), departments_.begin(), departments_.end(),
                                     [](const auto& a, const auto& b) { return a.key == b.key; });
    if (sameKeys) {
        departments_ = std::move(now);
        // Same keys mean the figures still match their columns, so only titles can need
        // repainting. With no departments the section range would be 3 to 2, hence the check.
        if (!departments_.empty())
            emit headerDataChanged(Qt::Horizontal, firstDepartmentColumn, totalColumn() - 1);
        return;
    }
    // A department came or went: the columns are made anew, the rows stay.
    beginResetModel();
    departments_ = std::move(now);
    // Each cached line holds one figure per department in the old layout, so number() could index
    // it wrongly if it were kept.
    std::fill(lines_.begin(), lines_.end(), std::nullopt);
    if (sortColumn_ >= columnCount())
        sortColumn_ = -1;
    sortRows();
    endResetModel();
}

// Recomputes only the listed items whose figures are already cached. Items are handled one after
// another: those still waiting keep their old cached figures, so rows_ remains sorted by what
// precedes() sees and the binary search in placeRow() stays valid.
void StockBalancesModel::stockChanged(const QList<qint64>& items, bool all)
{
    if (!opened_)
        return;
    if (all) {
        reload();
        return;
    }
    if (!goods_)
        return;
    QSet<qint64> done;
    for (const qint64 item : items) {
        if (done.contains(item))
            continue;
        done.insert(item);
        const qint64 slot = goods_->slotOfKey(item);
        if (slot < 0 || size_t(slot) >= lines_.size() || !lines_[size_t(slot)])
            continue; // not computed yet: it will be when shown
        // A copy, since line() returns a reference into the cache entry that the next statement
        // clears.
        const Line before = *lines_[size_t(slot)];
        lines_[size_t(slot)].reset();
        if (!(line(Slot(slot)) == before))
            placeRow(Slot(slot));
    }
}

// Inserts, removes or moves a single row so that the view keeps its selection and scroll position,
// which a reset would lose. Apart from this slot, rows_ must already be in precedes() order.
void StockBalancesModel::placeRow(Slot slot)
{
    const bool wanted = goods_->isAlive(slot) && passes(slot);
    const auto at = std::find(rows_.begin(), rows_.end(), slot);
    if (at == rows_.end()) {
        if (!wanted)
            return;
        const int to = int(std::upper_bound(rows_.begin(), rows_.end(), slot,
                                            [this](Slot a, Slot b) { return precedes(a, b); }) - rows_.begin());
        beginInsertRows({}, to, to);
        rows_.insert(rows_.begin() + to, slot);
        endInsertRows();
        return;
    }
    const int from = int(at - rows_.begin());
    if (!wanted) {
        beginRemoveRows({}, from, from);
        rows_.erase(at);
        endRemoveRows();
        return;
    }
    // The row is taken out before the search because its changed value may break the order the
    // binary search needs.
    rows_.erase(at);
    const int to = int(std::upper_bound(rows_.begin(), rows_.end(), slot,
                                        [this](Slot a, Slot b) { return precedes(a, b); }) - rows_.begin());
    // Put back at its old place, since beginMoveRows() must be called while the model still shows
    // the state before the move. In a list of five, moving row 1 to the end gives to = 4 and a Qt
    // destination of 5.
    rows_.insert(rows_.begin() + from, slot);
    if (to != from) {
        // Qt counts the destination before the move: past the row itself when it moves down.
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        rows_.erase(rows_.begin() + from);
        rows_.insert(rows_.begin() + to, slot);
        endMoveRows();
    }
    // Sent even when the row stays put, because its figures or name may have changed.
    emit dataChanged(index(to, 0), index(to, columnCount() - 1));
}

// Fills the mutable cache from a const method. The reference holds only until the slot is reset or
// lines_ is resized or refilled.
const StockBalances::Line& StockBalancesModel::line(Slot slot) const
{
    auto& cached = lines_[slot];
    if (!cached)
        cached = balances_.line(slot, departments_);
    return *cached;
}

bool StockBalancesModel::passes(Slot slot) const
{
    // The name is tested first, so an item it rejects does not have its stock computed for the
    // differences filter.
    if (!findText_.isEmpty()) {
        if (nameColumnInGoods_ < 0 || goods_->isNull(slot, nameColumnInGoods_) ||
            !goods_->text(slot, nameColumnInGoods_).contains(findText_, Qt::CaseInsensitive))
            return false;
    }
    return !differencesOnly_ || line(slot).difference() != 0;
}

// The one-pair form of the order sortRows() produces; change both together, or placeRow() will
// search a list sorted by another rule. Equal figures fall back to ascending names in either
// direction.
bool StockBalancesModel::precedes(Slot a, Slot b) const
{
    const bool ascending = sortOrder_ == Qt::AscendingOrder;
    if (sortColumn_ < 0)
        return a < b;
    const auto byName = [this](Slot x, Slot y) { return nameOrder_ ? nameOrder_->less(x, y) : x < y; };
    if (sortColumn_ == nameColumn)
        return ascending ? byName(a, b) : byName(b, a);
    const qint64 na = number(line(a), sortColumn_), nb = number(line(b), sortColumn_);
    if (na != nb)
        return ascending ? na < nb : na > nb;
    return byName(a, b);
}

void StockBalancesModel::sortRows()
{
    if (sortColumn_ < 0) {
        std::sort(rows_.begin(), rows_.end());
        return;
    }
    // Sorting by name first and then stably by figure leaves equal figures in name order, as
    // precedes() expects.
    if (nameOrder_)
        nameOrder_->sort(rows_);
    if (sortColumn_ == nameColumn) {
        if (sortOrder_ == Qt::DescendingOrder)
            std::reverse(rows_.begin(), rows_.end());
        return;
    }
    const bool ascending = sortOrder_ == Qt::AscendingOrder;
    std::stable_sort(rows_.begin(), rows_.end(), [this, ascending](Slot a, Slot b) {
        const qint64 na = number(line(a), sortColumn_), nb = number(line(b), sortColumn_);
        return ascending ? na < nb : na > nb;
    });
}

// Not for the name column, which callers handle before: 0 would reach the last line and give a
// negative department index.
qint64 StockBalancesModel::number(const Line& l, int column) const
{
    if (column == typedColumn)
        return l.typed.value_or(std::numeric_limits<qint64>::min()); // an empty count before every number
    if (column == warehouseColumn)
        return l.warehouse;
    if (column == totalColumn())
        return l.total();
    if (column == differenceColumn())
        return l.difference();
    return l.departments[size_t(column - firstDepartmentColumn)];
}
