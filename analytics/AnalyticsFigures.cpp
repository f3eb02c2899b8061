/*
 * Turns the running sums into the numbers, names and texts the charts show. figuresFor does this
 * for a range of months: it reads the sums of the range and of the range a year earlier, takes
 * shares and ranks from them, and looks the names up in the shared tables. A month travels as one
 * integer, year × 12 + month − 1, so a step of a year is 12, and presetDays turns months back into
 * days only at its end. The results are plain values with equality, so that a caller can compare
 * two of them and redraw only what differs.
 */
#include "AnalyticsFigures.h"

#include "Connection.h"
#include "Conversions.h"

#include <QLocale>
#include <algorithm>
#include <functional>
#include <limits>

namespace analytics {

namespace {
// The names of a table's rows by key, read from the shared rows; "<fallback> №key" for a key the table lacks.
class Names {
public:
    // The column is looked up once, so that a name later costs only the lookup of its row. The
    // table is borrowed, not owned; without it, or without the column, each key gets the fallback
    // text.
    Names(const Connection& connection, const char* table, const QString& column, QString fallback)
        : table_(connection.loadedTable(QString::fromUtf8(table))), fallback_(std::move(fallback))
    {
        column_ = table_ ? table_->columnIndex(column) : -1;
    }
    QString operator()(qint64 key) const
    {
        const qint64 slot = table_ ? table_->slotOfKey(key) : -1;
        if (slot < 0 || column_ < 0)
            return QStringLiteral("%1 №%2").arg(fallback_).arg(key);
        return table_->isNull(SharedTable::Slot(slot), column_) ? QString() : table_->text(SharedTable::Slot(slot), column_);
    }

private:
    const SharedTable* table_;
    int column_ = -1;
    QString fallback_;
};

// The names of the keys; a name that another key has too, or none, takes the key's number, so that a chart's
// categories tell them apart.
QStringList distinctNames(const std::vector<qint64>& keys, const std::function<QString(qint64)>& nameOf)
{
    // Gathered in full first: only the whole list tells whether a name is repeated.
    QStringList names;
    for (const qint64 key : keys)
        names << nameOf(key);
    QStringList distinct;
    for (size_t i = 0; i < keys.size(); ++i) {
        const QString& name = names[qsizetype(i)];
        // Keys 3 and 7, both named "Чай", give "Чай (№3)" and "Чай (№7)"; key 5 without a name
        // gives "(№5)", the outer trimmed() taking off the space left in front.
        distinct << (name.trimmed().isEmpty() || names.count(name) > 1
                         ? QStringLiteral("%1 (№%2)").arg(name.trimmed()).arg(keys[i]).trimmed()
                         : name);
    }
    return distinct;
}

// Keeps the order of the items, which is their rank; only the names are added.
std::vector<Ranked> ranked(const std::vector<SalesAnalytics::Keyed>& items, const Names& names)
{
    std::vector<qint64> keys;
    for (const auto& item : items)
        keys.push_back(item.key);
    const QStringList distinct = distinctNames(keys, names);
    std::vector<Ranked> list;
    for (size_t i = 0; i < items.size(); ++i)
        list.push_back({distinct[qsizetype(i)], items[i].totals});
    return list;
}
}

MonthRange MonthRange::ofDays(const QDate& from, const QDate& to)
{
    // An invalid day gives the same empty range as days in the wrong order: the default, whose
    // last month −1 lies before its first, 0.
    if (!from.isValid() || !to.isValid() || from > to)
        return {};
    return {SalesAnalytics::monthOf(from), SalesAnalytics::monthOf(to)};
}

std::pair<QDate, QDate> presetDays(Preset preset, const QDate& today, const SalesAnalytics& sales)
{
    const int now = SalesAnalytics::monthOf(today);
    int first = now, last = now;
    switch (preset) {
    case Preset::Month:
        break;
    case Preset::Quarter:
        // This month counts as one of the three. January 2026 is 24312, and 24310 is November
        // 2025: the turn of the year needs no case of its own.
        first = now - 2;
        break;
    case Preset::Year:
        first = now - 11;
        break;
    case Preset::AllTime:
        // Without a sale the range stays this month alone; min and max keep this month inside it
        // wherever the sales lie.
        if (const auto sold = sales.monthsWithSales()) {
            first = std::min(sold->first, now);
            last = std::max(sold->second, now);
        }
        break;
    }
    // The day before the first of the next month, so that the length of a month need not be known.
    return {SalesAnalytics::firstDayOf(first), SalesAnalytics::firstDayOf(last + 1).addDays(-1)};
}

Figures figuresFor(const SalesAnalytics& sales, const Connection& connection, MonthRange range)
{
    Figures f;
    f.range = range;
    if (!range.isEmpty()) {
        const std::vector<Totals> current = sales.byMonth(range.first, range.last);
        // The same span twelve months earlier, so that one index means the same calendar month in
        // both lists.
        const std::vector<Totals> before = sales.byMonth(range.first - 12, range.last - 12);
        for (int i = 0; i <= range.last - range.first; ++i) {
            f.months.push_back({range.first + i, monthLabel(range.first + i), current[size_t(i)], before[size_t(i)]});
            f.total += current[size_t(i)];
        }
        const Names departments(connection, "Otdel", QStringLiteral("Naimenovanie_otdela"), QStringLiteral("Отдел"));
        // Guards the division: sums of 300 and 100 give 75 and 25 percent, and a range without
        // sales gives 0.
        const bool bySum = f.total.sum != 0;
        for (const auto& d : sales.byDepartment(range.first, range.last)) {
            const double part = bySum ? double(d.totals.sum) / double(f.total.sum)
                                      : f.total.count ? double(d.totals.count) / double(f.total.count) : 0;
            f.departments.push_back({d.key == SalesAnalytics::noDepartment ? QStringLiteral("Без отдела") : departments(d.key),
                                     d.totals, 100 * part});
        }
        // Departments with equal sums keep the order byDepartment gave them.
        std::stable_sort(f.departments.begin(), f.departments.end(),
                         [](const Share& a, const Share& b) { return a.totals.sum > b.totals.sum; });
        const Names goods(connection, "Tovar", QStringLiteral("Naimenovanie_tovara"), QStringLiteral("Товар"));
        f.topBySum = ranked(sales.topItems(range.first, range.last, SalesAnalytics::Measure::Sum, topCount), goods);
        f.topByQuantity =
            ranked(sales.topItems(range.first, range.last, SalesAnalytics::Measure::Quantity, topCount), goods);
    }
    // The stock does not depend on the range, so it is filled for an empty one too.
    const Names kinds(connection, "Vid_tovara", QStringLiteral("Наименование вида товара"), QStringLiteral("Вид"));
    const auto stock = sales.stockByKind();
    std::vector<qint64> kindKeys;
    for (const auto& entry : stock)
        kindKeys.push_back(entry.first);
    // The entry without a kind goes through distinctNames with the others: should a kind itself be
    // named "Без вида", both take their numbers.
    const QStringList kindNames = distinctNames(kindKeys, [&kinds](qint64 kind) {
        return kind == SalesAnalytics::noKind ? QStringLiteral("Без вида") : kinds(kind);
    });
    for (size_t i = 0; i < stock.size(); ++i)
        f.stock.push_back({kindNames[qsizetype(i)], stock[i].second});
    std::stable_sort(f.stock.begin(), f.stock.end(),
                     [](const KindStock& a, const KindStock& b) { return QString::localeAwareCompare(a.name, b.name) < 0; });
    return f;
}

QString monthName(int month)
{
    static const char* const names[] = {"янв", "фев", "мар", "апр", "май", "июн",
                                        "июл", "авг", "сен", "окт", "ноя", "дек"};
    // The remainder is 0 for January: 24312 gives "янв". The month must not be negative, or the
    // index would be too.
    return QString::fromUtf8(names[month % 12]);
}

QString monthLabel(int month) { return monthName(month) + ' ' + QString::number(month / 12); }

QString moneyText(__int128 units)
{
    // The sums are 128 bits wide and Money takes 64: a sum beyond that shows as a dash instead of
    // a wrapped number.
    if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
        return QStringLiteral("—");
    return currencyText(Money{qint64(units)});
}

QString countText(qint64 count) { return QLocale().toString(count); }

// Takes a percentage already multiplied by 100; the no-break space keeps the sign on the number's
// line.
QString percentText(double percent) { return QLocale().toString(percent, 'f', 1) + QStringLiteral("\u00a0%"); }

}
