#include "ConversionOracle.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <limits>

// The conversions against their oracle on many generated texts: a bounded run here, longer ones with
// TROVEL_FUZZ_INPUTS=N (or the libFuzzer target fuzz_conversions, built by clang with -DTROVEL_FUZZ=ON).
namespace {

int inputCount()
{
    const int asked = qEnvironmentVariableIntValue("TROVEL_FUZZ_INPUTS");
    return asked > 0 ? asked : 100000;
}

// Texts near the forms the conversions take: signs, blanks, digits, separators, exponents, hexadecimal marks.
QString generatedText(QRandomGenerator& random)
{
    static const QString pieces[] = {"0", "1", "5", "9", "00", "123", "4999", "5000", "2147483647", "2147483648",
                                     "922337203685477", "5807", "5808", "5809", ",", ".", "e", "E", "+", "-", " ",
                                     "\t", "$", "0x", "0X", "a", "F", "ff", "7fffffff", "80000000", "x", "1e19",
                                     "e-5", "e+40", "0000000000000000000000001"};
    QString text;
    const int length = int(random.bounded(1, 9));
    for (int i = 0; i < length; ++i)
        text += pieces[random.bounded(int(std::size(pieces)))];
    return text;
}
}

TEST(ConversionFuzz, AgreeWithTheOracleOnGeneratedTexts)
{
    QRandomGenerator random(20261215);
    int disagreements = 0, integers = 0, amounts = 0;
    for (int i = 0; i < inputCount() && disagreements < 10; ++i) {
        const QString text = generatedText(random);
        if (const std::string d = oracle::disagreement(text); !d.empty()) {
            ADD_FAILURE() << d;
            ++disagreements;
        }
        integers += oracle::integer(text) ? 1 : 0;
        amounts += oracle::money(text) ? 1 : 0;
    }
    // The texts reach both sides of each rule, not only the refusals.
    EXPECT_GT(integers, inputCount() / 50);
    EXPECT_GT(amounts, inputCount() / 20);
}

// Every amount and every 32-bit number reads back from the text it is shown as.
TEST(ConversionFuzz, ShownValuesReadBack)
{
    QRandomGenerator random(1899);
    const qint64 edges[] = {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), 0, -1, 1, 9999,
                            -10000};
    for (qint64 units : edges)
        EXPECT_EQ(units, moneyFromText(moneyText(Money{units})).units) << units;
    for (int i = 0; i < inputCount() / 10; ++i) {
        const qint64 units = qint64(random.generate64()) >> random.bounded(64);
        ASSERT_EQ(units, moneyFromText(moneyText(Money{units})).units) << units;
        const qint32 number = qint32(random.generate());
        ASSERT_EQ(number, integerFromText(integerText(number))) << number;
    }
}
