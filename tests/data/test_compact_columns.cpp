#include "ColumnValues.h"
#include "NarrowIntegers.h"
#include "PooledTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>

namespace {

constexpr qint64 int64Max = std::numeric_limits<qint64>::max();
constexpr qint64 int64Min = std::numeric_limits<qint64>::min();

int sign(int r) { return r < 0 ? -1 : (r > 0 ? 1 : 0); }

// The same unpatterned number for each row in every run, below `bound`: no line nor unit measures such numbers.
qint64 scattered(size_t row, quint32 bound)
{
    static const std::vector<quint32> numbers = [] {
        std::mt19937 generator(7);
        std::vector<quint32> n(20000);
        for (quint32& x : n)
            x = quint32(generator());
        return n;
    }();
    return qint64(numbers[row % numbers.size()] % bound);
}

// Every value pushed or set reads back, whatever widening came after it.
TEST(NarrowIntegers, KeepsEveryValueWhileWidening)
{
    const std::vector<qint64> values{0, -128, 127, 128, -32769, 2147483647, 2147483648LL, int64Min, int64Max, -1};
    NarrowIntegers numbers;
    numbers.reserve(3);
    for (size_t i = 0; i < values.size(); ++i) {
        numbers.push_back(values[i]);
        for (size_t j = 0; j <= i; ++j)
            ASSERT_EQ(values[j], numbers[j]) << "after pushing " << values[i];
    }
    EXPECT_EQ(8, numbers.width());

    NarrowIntegers small;
    for (qint64 v : {1, 2, 3})
        small.push_back(v);
    EXPECT_EQ(0, small.width()) << "values stepping evenly are not held";
    small.set(1, -40000);
    EXPECT_LT(0, small.width());
    EXPECT_EQ(1, small[0]);
    EXPECT_EQ(-40000, small[1]);
    EXPECT_EQ(3, small[2]);
}

// A small value written after a wide one, in any way, keeps every value, however the array holds them then.
TEST(NarrowIntegers, ASmallValueAfterWideningKeepsEveryValue)
{
    struct Write {
        const char* name;
        std::function<void(NarrowIntegers&, std::vector<qint64>&)> apply;
    };
    const std::vector<Write> writes{
        {"push_back", [](NarrowIntegers& n, std::vector<qint64>& v) { n.push_back(5), v.push_back(5); }},
        {"set", [](NarrowIntegers& n, std::vector<qint64>& v) { n.set(0, -5), v[0] = -5; }},
        {"insert", [](NarrowIntegers& n, std::vector<qint64>& v) { n.insert(1, 5), v.insert(v.begin() + 1, 5); }},
    };
    for (const qint64 wide : {300LL, -40000LL, 1LL << 40}) {
        for (const Write& write : writes) {
            std::vector<qint64> expected{1, wide, -3};
            NarrowIntegers numbers;
            for (qint64 v : expected)
                numbers.push_back(v);
            write.apply(numbers, expected);
            ASSERT_EQ(expected.size(), numbers.size()) << write.name << " after " << wide;
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_EQ(expected[i], numbers[i]) << write.name << " after " << wide << " at " << i;
        }
    }
}

// An index keeps its values ascending beside its rows: inserting and erasing keep them so, and a search from a
// given position finds exactly the positions of a value, at every width.
TEST(NarrowIntegers, FindsValuesInAscendingRuns)
{
    NarrowIntegers keys;
    for (qint64 v : {0, 0, 1, 3, 3, 3, 7})
        keys.push_back(v);
    keys.insert(6, 5);
    keys.insert(8, int64Max);
    keys.erase(0);
    keys.insert(0, int64Min);
    EXPECT_EQ(8, keys.width());
    const std::vector<qint64> expected{int64Min, 0, 1, 3, 3, 3, 5, 7, int64Max};
    ASSERT_EQ(expected.size(), keys.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], keys[i]);
    using Range = std::pair<size_t, size_t>;
    EXPECT_EQ(Range(3, 6), keys.equalRange(1, 3));
    EXPECT_EQ(Range(8, 9), keys.equalRange(1, int64Max));
    EXPECT_EQ(Range(7, 7), keys.equalRange(1, 6));
    EXPECT_EQ(Range(1, 1), keys.equalRange(1, int64Min)) << "positions before `from` are not searched";
}

// How the shop's columns come: each shape is held in the bytes it needs, and every value reads back after appends,
// writes, inserts and erases anywhere, against a plain array doing the same.
TEST(NarrowIntegers, HoldsEachShapeOfColumnNarrowlyAndKeepsEveryValueThroughAnyChange)
{
    struct Shape {
        const char* name;
        std::function<qint64(size_t row)> value;
        int width; // bytes per value once the rows are appended
    };
    const std::vector<Shape> shapes{
        {"keys one after another", [](size_t r) { return qint64(r) + 1; }, 0},
        {"keys with a gap now and then", [](size_t r) { return qint64(r + r / 100) + 1; }, 1},
        {"dates within a few years", [](size_t r) { return 46000 + scattered(r, 3650); }, 2},
        {"small counts", [](size_t r) { return qint64(r % 10) + 1; }, 1},
        {"references to a hundred thousand goods", [](size_t r) { return scattered(r, 100000) + 1; }, 3},
        {"prices in whole kopecks", [](size_t r) { return scattered(r, 1000000) * 100 + 100; }, 3},
        {"dates on a lattice", [](size_t r) { return 46000 + qint64(r * 7 % 3650); }, 1},
        {"one value", [](size_t) { return qint64(5); }, 0},
        {"a run, then wide values", [](size_t r) { return r < 5000 ? qint64(r) : int64Max - qint64(r); }, 8},
        {"keys counting down from the top", [](size_t r) { return int64Max - qint64(r); }, 0},
        {"steps that overflow", [](size_t r) { return r % 2 ? int64Min : int64Max; }, 8},
        {"small counts, then a large one", [](size_t r) { return qint64(r % 10) + (r == 6000 ? 1000 : 1); }, 2},
        {"references, then one far beyond", [](size_t r) { return scattered(r, 100000) + (r == 6000 ? 1 << 30 : 1); }, 4},
    };
    // Appended one by one, or many at once as a table is read: batches of an odd size, so that a batch begins
    // with the values that set the line and another meets the value that widens the array in its middle.
    for (const size_t batch : {size_t(1), size_t(777)}) {
        for (const Shape& shape : shapes) {
            NarrowIntegers numbers;
            std::vector<qint64> expected;
            numbers.reserve(10000);
            for (size_t r = 0; r < 10000; ++r)
                expected.push_back(shape.value(r));
            for (size_t r = 0; r < expected.size(); r += batch) {
                if (batch == 1)
                    numbers.push_back(expected[r]);
                else
                    numbers.append(expected.data() + r, std::min(batch, expected.size() - r));
            }
            EXPECT_EQ(shape.width, numbers.width()) << shape.name << " in batches of " << batch;
            const auto same = [&](const char* after) {
                ASSERT_EQ(expected.size(), numbers.size())
                    << shape.name << " after " << after << " in batches of " << batch;
                for (size_t i = 0; i < expected.size(); ++i)
                    ASSERT_EQ(expected[i], numbers[i])
                        << shape.name << " after " << after << " at " << i << " in batches of " << batch;
                // Read in one pass, from the start and from a position along the line, as counting and indexing read.
                for (const size_t from : {size_t(0), expected.size() / 3}) {
                    std::vector<qint64> inOnePass;
                    numbers.forEach(from, expected.size(), [&](size_t at, qint64 value) {
                        EXPECT_EQ(from + inOnePass.size(), at);
                        inOnePass.push_back(value);
                    });
                    ASSERT_EQ(std::vector<qint64>(expected.begin() + qptrdiff(from), expected.end()), inOnePass)
                        << shape.name << " after " << after << " read in one pass from " << from;
                }
            };
            same("appending");
            numbers.set(7000, expected[7000]);
            same("writing a value it holds");
            numbers.set(3, 1234567);
            expected[3] = 1234567;
            same("writing another value");
            numbers.insert(20, -7);
            expected.insert(expected.begin() + 20, -7);
            same("inserting");
            numbers.erase(9000);
            expected.erase(expected.begin() + 9000);
            same("erasing");
            numbers.erase(numbers.size() - 1);
            expected.pop_back();
            numbers.push_back(int64Min);
            expected.push_back(int64Min);
            same("erasing the last and appending");
        }
    }
}

// A search finds the positions of a value in a run stepping evenly, as in an array.
TEST(NarrowIntegers, FindsValuesInAnEvenRun)
{
    NarrowIntegers keys;
    for (qint64 v = 10; v < 1000; v += 3)
        keys.push_back(v);
    ASSERT_EQ(0, keys.width());
    using Range = std::pair<size_t, size_t>;
    EXPECT_EQ(Range(2, 3), keys.equalRange(0, 16));
    EXPECT_EQ(Range(3, 3), keys.equalRange(0, 17));
    EXPECT_EQ(Range(0, 0), keys.equalRange(0, int64Min));
    EXPECT_EQ(Range(keys.size(), keys.size()), keys.equalRange(0, int64Max));
}

// Bytes a store may hold in a text column, read back exactly as QString::fromUtf8 reads them.
const std::vector<QByteArray>& awkwardTexts()
{
    static const std::vector<QByteArray> texts{
        "", "Гвозди", "abc", QByteArray("a\0b", 3), "\xEF\xBB\xBF" "с меткой", "\xEF\xBB\xBF\xEF\xBB\xBF" "две",
        "\xEF\xBB\xBF", "a\xC0\x80z", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "\xD0", "\xF0\x9F\x98\x80",
        "\xEE\x80\x80", "\xEF\xBF\xBD", "\xEF\xBC\x81", "\xED\x9F\xBF", "Z", "z", "Ё", "е"};
    return texts;
}

TEST(PooledTexts, ReadsBackWhatFromUtf8Reads)
{
    for (bool repetitive : {true, false}) {
        PooledTexts texts;
        if (!repetitive)
            for (int i = 0; i < 300; ++i)
                texts.push_back(QByteArray::number(i)); // stops pooling
        const size_t first = texts.size();
        for (const QByteArray& bytes : awkwardTexts())
            texts.push_back(bytes);
        for (const QByteArray& bytes : awkwardTexts())
            texts.push_back(bytes);
        for (size_t i = first; i < texts.size(); ++i) {
            const QByteArray& bytes = awkwardTexts()[(i - first) % awkwardTexts().size()];
            EXPECT_EQ(QString::fromUtf8(bytes), texts.text(i)) << bytes.toHex().toStdString();
        }
    }
}

// A column of many different texts, tens of pages of them, as a table's names and addresses come: every text reads
// back as it grows, once the spare room is given back, and once the column is moved.
TEST(PooledTexts, KeepsEveryTextOfALongColumn)
{
    const auto textOf = [](size_t row) {
        return QByteArray("Поставка по накладной ").repeated(int(row % 7)) + QByteArray::number(qulonglong(row));
    };
    PooledTexts texts;
    const auto readsBack = [&](const PooledTexts& column, const char* when) {
        for (size_t row = 0; row < 60000; ++row)
            ASSERT_EQ(textOf(row), column.utf8(row).toByteArray()) << when << " at " << row;
    };
    for (size_t row = 0; row < 60000; ++row)
        texts.push_back(textOf(row));
    readsBack(texts, "appended");
    texts.shrinkToFit();
    readsBack(texts, "after giving back the spare room");
    texts.push_back("ещё");
    const PooledTexts moved = std::move(texts);
    readsBack(moved, "moved");
    EXPECT_EQ(QByteArray("ещё"), moved.utf8(60000).toByteArray());
}

// Ordering rows by text gives the order QString::compare gives, for every pair, before and after a row is rewritten.
TEST(PooledTexts, OrdersAsQStringCompare)
{
    PooledTexts texts;
    for (const QByteArray& bytes : awkwardTexts())
        texts.push_back(bytes);
    const size_t n = texts.size();
    auto expectOrder = [&](const char* when) {
        for (size_t a = 0; a < n; ++a)
            for (size_t b = 0; b < n; ++b)
                ASSERT_EQ(sign(texts.text(a).compare(texts.text(b))), sign(texts.compare(a, b)))
                    << when << ": " << texts.utf8(a).toByteArray().toHex().toStdString() << " vs "
                    << texts.utf8(b).toByteArray().toHex().toStdString();
    };
    expectOrder("as read");
    texts.set(1, "\xF0\x9F\x98\x81");
    texts.set(2, "\xEF\xBB\xBF\xEF\xBB\xBF");
    EXPECT_EQ(QString::fromUtf8("\xF0\x9F\x98\x81"), texts.text(1));
    expectOrder("after rewriting");
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Date-times kept as whole days read back bit for bit once fractions, negative zero or huge values arrive, and order
// as before.
TEST(ColumnValues, DateTimesStayExactWhateverArrives)
{
    // Whole days, whole minutes, seconds and milliseconds (each kept as a count of them), and what is none of those.
    const std::vector<double> days{43211,        0,         -2,       43211.5, -0.0, 1e300, 0x1p53, 0.467361111111111,
                                   673.0 / 1440, 12345.0 / 86400, 5.0 / 86400000};
    // Appended one by one, and all at once as a table is read.
    for (const bool atOnce : {false, true}) {
        for (size_t fractionAt = 0; fractionAt < days.size(); ++fractionAt) {
            ColumnValues column(ColumnKind::DateTime);
            const auto empty = std::make_unique<bool[]>(days.size());
            std::vector<double> given(days.size());
            for (size_t i = 0; i < days.size(); ++i) {
                empty[i] = i == 1;
                given[i] = empty[i] ? 0.0 : days[(i + fractionAt) % days.size()];
                if (atOnce)
                    continue;
                if (empty[i])
                    column.appendNull();
                else
                    column.appendReal(given[i]);
            }
            if (atOnce)
                column.appendReals(given.data(), empty.get(), days.size());
            column.set(2, Value::dateTime(DateTime{days[(fractionAt + 3) % days.size()]}));
            for (size_t i = 0; i < days.size(); ++i) {
                if (i == 1) {
                    EXPECT_TRUE(column.value(i).isNull());
                    continue;
                }
                const double expected = days[(i == 2 ? fractionAt + 3 : i + fractionAt) % days.size()];
                EXPECT_TRUE(sameBits(expected, column.real(i))) << expected << " read as " << column.real(i);
                EXPECT_TRUE(sameBits(expected, column.value(i).asDateTime().days));
                for (size_t j = 2; j < days.size(); ++j)
                    EXPECT_EQ(sign(column.compare(i, j)),
                              column.real(i) < column.real(j) ? -1 : (column.real(j) < column.real(i) ? 1 : 0));
            }
            EXPECT_EQ(-1, column.compare(1, 0)) << "empty first";
        }
    }
}

// Whatever kind a value comes in, a column keeps what it kept before: its own kind or that kind's zero.
TEST(ColumnValues, KeepsValuesOfOtherKindsAsItsZero)
{
    struct Case {
        ColumnKind kind;
        Value given;
        Value kept;
    };
    const std::vector<Case> cases{
        {ColumnKind::Integer, Value::integer(int64Min), Value::integer(int64Min)},
        {ColumnKind::Integer, Value::money(Money{5}), Value::integer(5)},
        {ColumnKind::Money, Value::integer(7), Value::money(Money{7})},
        {ColumnKind::Money, Value::text("12"), Value::money(Money{0})},
        {ColumnKind::DateTime, Value::integer(3), Value::dateTime(DateTime{0})},
        {ColumnKind::Text, Value::integer(3), Value::text("")},
        {ColumnKind::Text, Value::text(""), Value::text("")},
        {ColumnKind::Text, Value(), Value()},
    };
    for (const Case& c : cases) {
        ColumnValues column(c.kind);
        column.appendNull();
        column.append(c.given);
        EXPECT_EQ(c.kept, column.value(1)) << kindName(c.kind);
        column.set(0, c.given);
        EXPECT_EQ(c.kept, column.value(0)) << kindName(c.kind);
    }
}

} // namespace
