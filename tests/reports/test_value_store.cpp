#include "ValueStore.h"

#include <QString>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// Enough values to fill several blocks, of lengths from empty to far beyond one block.
QString valueFor(int i)
{
    if (i == 40000)
        return QString(3'000'000, QChar(u'ж'));
    return QString("значение %1").arg(i).left(i % 17);
}

TEST(ValueStore, readsBackEveryValueAcrossBlocks)
{
    constexpr int count = 100000;
    ValueStore store;
    for (int i = 0; i < count; ++i)
        store.add(valueFor(i));
    ASSERT_EQ(store.count(), count);
    const ValueStore copy = store;
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(store.at(i), valueFor(i)) << i;
        ASSERT_EQ(copy.at(i), valueFor(i)) << i;
    }
}

}
