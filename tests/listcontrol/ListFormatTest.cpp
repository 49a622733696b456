// Cell texts of the list.
#include "listcontrol/ListFormat.h"

#include <gtest/gtest.h>

namespace {

// Each case gives a value, its type class and code, and the text the cell should show. For classes
// 3 and 4 the expected texts use a dot for thousands and a comma for decimals, so "1234.5" as IMP
// shows "1.234,50" and "12.345" as PR2 shows "12,35".
TEST(ListFormat, AmountsAndPercentagesUseFixedDecimals) {
    struct Case {
        Value value;
        int typeClass;
        const char* code;
        const char* shown;
    };
    // The expected texts round halves away from zero, so "-1234567.125" shows "-1.234.567,13" and
    // "0.005" shows "0,01". Non-numeric text such as "abc" is shown as it is, and blank input
    // shows nothing.
    const Case cases[] = {
        {Value("1234.5"), 3, "IMP", "1.234,50"},
        {Value("0"), 3, "IMP", "0,00"},
        {Value("-1234567.125"), 3, "IM", "-1.234.567,13"},
        {Value("0.005"), 3, "IMP", "0,01"},
        {Value("-0.004"), 3, "IMP", "0,00"},
        {Value(static_cast<std::int32_t>(1000)), 3, "IMP", "1.000,00"},
        {Value(Currency::fromPlainText("999.999")), 3, "IMP", "1.000,00"},
        {Value("12.345"), 4, "PR2", "12,35"},
        {Value("12.5"), 4, "PR0", "13"},
        {Value("12.5"), 4, "PRx", "13"},
        {Value("1.5"), 4, "PR6", "1,500000"},
        {Value("abc"), 3, "IMP", "abc"},
        {Value(), 3, "IMP", ""},
        {Value("   "), 3, "IMP", ""},
        {Value(""), 0, "STR", ""},
        {Value("1234.5"), 1, "NUM", "1234.5"},
        {Value(static_cast<std::int32_t>(42)), 1, "NE", "42"},
        {Value(" Ana "), 0, "STR", " Ana "},
        {Value("2006-01-31"), 2, "FE", "2006-01-31"},
    };
    // SCOPED_TRACE tags each failure with the case's code, and the value's own text is added to
    // the failure message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ListFormat::cellText(c.value, c.typeClass, QString::fromLatin1(c.code)),
                  QString::fromUtf8(c.shown))
            << c.value.toText().toStdString();
    }
}

} // namespace
