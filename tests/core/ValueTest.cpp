/*
 * Checks Value's conversions between text, currency, int and object on fixed inputs. A Currency
 * holds ticks: "12.5" becomes 125000, so one unit is 10000 ticks.
 */
#include "core/Value.h"
#include "core/Collection.h"
#include "core/RuntimeError.h"

#include <gtest/gtest.h>

TEST(Value, ConversionsFollowFixedRules) {
    EXPECT_EQ(Value().toText(), "");
    EXPECT_EQ(Value(Currency::fromPlainText("1234.50")).toText(), "1234.5");
    EXPECT_EQ(Value(-7).toText(), "-7");
    EXPECT_EQ(Value("12.5").toCurrency().ticks(), 125000);
    EXPECT_EQ(Value(3).toCurrency().toPlainText(), "3");
    EXPECT_EQ(Value("2.5").toInt(), 2);
    // 3.5 converts to 4, so the half is rounded up, while the text "2.5" on the line above gives
    // 2.
    EXPECT_EQ(Value(Currency::fromPlainText("3.5")).toInt(), 4);
    EXPECT_EQ(Value().toInt(), 0);
    EXPECT_THROW(Value("1,5").toCurrency(), RuntimeError);
    EXPECT_THROW(Value("3000000000").toInt(), RuntimeError);
    EXPECT_THROW(Value(std::make_shared<Collection>()).toText(), RuntimeError);
    EXPECT_THROW(Value("x").toObject(), RuntimeError);
}
