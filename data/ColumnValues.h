#pragma once

#include "ColumnKind.h"
#include "NarrowIntegers.h"
#include "PooledTexts.h"
#include "Value.h"

#include <QByteArrayView>
#include <QString>
#include <vector>

// The cells of one column of a shared table, row by row, each kind in a compact form: whole numbers (keys,
// integers, money) narrowed, date-times as whole counts of days, else of minutes, seconds or milliseconds for as long
// as every one is exactly such a count, texts pooled as UTF-8.
// An empty cell holds zero or nothing beside its empty mark.
class ColumnValues {
public:
    explicit ColumnValues(ColumnKind kind = ColumnKind::Text) : kind_(kind) {}

    ColumnKind kind() const { return kind_; }
    size_t size() const { return nulls_.size(); }
    void reserve(size_t rows);
    // Gives back the room reserved and not used.
    void shrinkToFit();

    // Integers, keys and money are whole numbers; money counts ten-thousandths.
    static bool holdsNumbers(ColumnKind kind);
    static qint64 numberOf(const Value& v);

    void appendNull();
    void appendNumber(qint64 number);
    void appendReal(double days);
    void appendText(QByteArrayView utf8);
    // As appendNumber() or appendNull() for each cell in turn, at far less cost per cell; an empty cell's number is
    // given as zero.
    void appendNumbers(const qint64* numbers, const bool* empty, size_t count);
    // As appendReal() or appendNull() for each cell in turn; an empty cell's count of days is given as zero.
    void appendReals(const double* days, const bool* empty, size_t count);
    // A value of another kind than the column's is kept as the kind's zero (empty text).
    void append(const Value& v);
    void set(size_t row, const Value& v);

    bool isNull(size_t row) const { return nulls_[row]; }
    // Zero for an empty cell.
    qint64 number(size_t row) const { return numbers_[row]; }
    // Calls `f(row, empty, number)` for every row from `begin` up to `end`, in one pass over the column.
    template <typename F> void forEachNumber(size_t begin, size_t end, F&& f) const
    {
        numbers_.forEach(begin, end, [&](size_t row, qint64 number) { f(row, bool(nulls_[row]), number); });
    }
    double real(size_t row) const { return ticksPerDay_ ? double(numbers_[row]) / double(ticksPerDay_) : reals_[row]; }
    QString text(size_t row) const { return nulls_[row] ? QString() : texts_.text(row); }
    // A text cell as its pooled bytes, without decoding them; nothing for an empty cell.
    QByteArrayView utf8(size_t row) const { return nulls_[row] ? QByteArrayView() : texts_.utf8(row); }
    Value value(size_t row) const;
    // The text's number in the column's pool (PooledTexts.h), and back.
    qint64 textNumber(size_t row) const { return texts_.number(row); }
    QString textOfNumber(qint64 number) const { return texts_.textOfNumber(number); }

    // As ordering compares cells: empty first, numbers by value, texts as QString::compare.
    int compare(size_t a, size_t b) const;
    int compareWith(size_t row, const Value& v) const;

private:
    static double daysOf(const Value& v) { return v.isDateTime() ? v.asDateTime().days : 0.0; }
    // The day count as a whole number of ticks, when it is exactly one that reads back as the same double.
    static bool inTicks(double days, qint64 ticksPerDay, qint64& ticks);
    // Makes room for the day count: counts the date-times in finer ticks, or keeps them as they came.
    void fitTicks(double days);
    void setReal(size_t row, double days);
    void keepFractions();

    ColumnKind kind_;
    std::vector<bool> nulls_;
    NarrowIntegers numbers_; // numbers, or date-times while every one is a whole count of ticks
    qint64 ticksPerDay_ = 1;    // date-times as whole counts of these; 0: as they came, in reals_
    std::vector<double> reals_; // date-times once one is no whole count of milliseconds
    PooledTexts texts_;
};
