/*
 * Checks a fixed-point amount held as a signed 64-bit count of ten-thousandths. Parsing plain text
 * rounds a fifth decimal half away from zero. Arithmetic and conversions throw RuntimeError on
 * overflow or on division by zero, and each named rounding keeps its own rule for halves and
 * signs.
 */
#include "core/Currency.h"
#include "core/RuntimeError.h"

#include <gtest/gtest.h>

TEST(Currency, PlainTextIsExactToTenThousandths) {
    struct Case {
        const char* in;
        std::int64_t ticks;
        const char* plain;
    } cases[] = {
        {"0", 0, "0"},
        {"0.1", 1000, "0.1"},
        {"-12.50", -125000, "-12.5"},
        {"3", 30000, "3"},
        {"0.0001", 1, "0.0001"},
        {"1.00005", 10001, "1.0001"},
        {"1.00004", 10000, "1"},
        {"-0.00005", -1, "-0.0001"},
        {"922337203685477.5807", INT64_MAX, "922337203685477.5807"},
    };
    // Each input is parsed and printed back. "1.00005" becomes 10001 ticks and prints "1.0001",
    // while "-0.00005" goes away from zero to -1 tick. The printed form drops trailing zeros.
    for (const auto& c : cases) {
        Currency v = Currency::fromPlainText(c.in);
        EXPECT_EQ(v.ticks(), c.ticks) << c.in;
        EXPECT_EQ(v.toPlainText(), c.plain) << c.in;
    }
    // The refused texts include a leading blank, a comma decimal, an exponent and one tick past
    // INT64_MAX; tryFromPlainText reports them by returning false instead of throwing.
    for (const char* bad : {"", "-", "1,5", "1.2.3", "abc", " 1", "922337203685477.5808", "1e5"}) {
        Currency v;
        EXPECT_FALSE(Currency::tryFromPlainText(bad, v)) << bad;
    }
}

TEST(Currency, OverflowThrowsOnAddSubtractAndMultiply) {
    Currency big = Currency::max();
    EXPECT_THROW(big + Currency::fromTicks(1), RuntimeError);
    EXPECT_THROW(Currency::min() - Currency::fromTicks(1), RuntimeError);
    EXPECT_THROW(-Currency::min(), RuntimeError);
    EXPECT_THROW(big * std::int64_t(2), RuntimeError);
    EXPECT_THROW(Currency::fromUnits(100000000000) * Currency::fromUnits(100000000), RuntimeError);
    // INT64_MAX / 1000 units at 10000 ticks per unit goes past the 64-bit range, so building it
    // throws.
    EXPECT_THROW(Currency::fromUnits(INT64_MAX / 1000), RuntimeError);
    EXPECT_THROW(Currency::fromUnits(1).dividedBy(Currency()), RuntimeError);
}

TEST(Currency, ArithmeticAndNamedRoundings) {
    Currency a = Currency::fromPlainText("10.25");
    Currency b = Currency::fromPlainText("0.16");
    EXPECT_EQ((a * b).toPlainText(), "1.64");
    // 0.0001 times 0.5 is half a tick, which rounds away from zero to one tick.
    EXPECT_EQ((Currency::fromPlainText("0.0001") * Currency::fromPlainText("0.5")).toPlainText(), "0.0001");
    EXPECT_EQ(Currency::fromUnits(10).dividedBy(Currency::fromUnits(3)).toPlainText(), "3.3333");
    EXPECT_EQ(Currency::fromPlainText("2.675").roundedHalfAwayFromZero(2).toPlainText(), "2.68");
    EXPECT_EQ(Currency::fromPlainText("-2.675").roundedHalfAwayFromZero(2).toPlainText(), "-2.68");
    EXPECT_EQ(Currency::fromPlainText("2.674").roundedHalfAwayFromZero(2).toPlainText(), "2.67");
    EXPECT_EQ(Currency::fromPlainText("-2.679").truncated(2).toPlainText(), "-2.67");
    EXPECT_EQ(Currency::fromPlainText("2.5").toIntegerHalfEven(), 2);
    EXPECT_EQ(Currency::fromPlainText("3.5").toIntegerHalfEven(), 4);
    EXPECT_EQ(Currency::fromPlainText("-2.5").toIntegerHalfEven(), -2);
    EXPECT_EQ(Currency::fromPlainText("2.5").toIntegerHalfAwayFromZero(), 3);
    EXPECT_EQ(Currency::fromPlainText("-2.5").toIntegerHalfAwayFromZero(), -3);
    EXPECT_EQ(Currency::fromPlainText("1234.5").toFixedText(2), "1234.50");
    // A negative amount that rounds to zero prints without a minus sign.
    EXPECT_EQ(Currency::fromPlainText("-0.004").toFixedText(2), "0.00");
    EXPECT_LT(Currency::fromPlainText("-1"), Currency());
}
