// Amount conversions of both sets, as tables of cases.
#include "library/BFG_FOR.h"
#include "library/FuncConversionYColecciones.h"
#include "support/FakePrompts.h"

#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

using namespace BFG_FOR;
using namespace FuncConversionYColecciones;

namespace {
// Parses plain text with a point as the decimal mark, such as "-1234.56"; every expected amount in
// the tables is written this way.
Currency cur(const char* text) {
    return Currency::fromPlainText(QString::fromUtf8(text));
}
const QString kFor = QStringLiteral("Funciones generales de conversión de formatos:");
} // namespace

// Each text is read three ways: as the normal database text, as an amount rounded to cents with
// "E", and as one rounded to whole units with "P". With two kinds of separator the last one is the
// decimal mark, so "-1.234,56" gives -1234.56. A lone point is decimal even before three digits,
// so "1.234" gives 1.23. Halves round away from zero, and only the first dropped digit counts.
TEST(AmountConversions, ReadsStoredAndTypedTexts) {
    FakePrompts fake;
    struct Case {
        const char *text, *normal, *withE, *withP;
    } cases[] = {
        {"-1.234,56", "-1234.56", "-1234.56", "-1235"},
        {"1234.5", "1234.5", "1234.5", "1235"},
        {"1.234", "1.234", "1.23", "1"},
        {"1.234.567", "1234.567", "1234.57", "1235"},
        {"12,345.67", "12345.67", "12345.67", "12346"},
        {" +007,100 ", "7.1", "7.1", "7"},
        {"-0,00", "0", "0", "0"},
        {"0.005", "0.005", "0.01", "0"},
        {"-0.005", "-0.005", "-0.01", "0"},
        {"5-", "5", "5", "5"},
        {"abc", "0", "0", "0"},
        {"", "0", "0", "0"},
        {"-", "0", "0", "0"},
        {"-2.5", "-2.5", "-2.5", "-3"},
        {"0.0049999999999999999999", "0.0049999999999999999999", "0", "0"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(strFormalizarValorBaseDatos(text), c.normal) << c.text;
        EXPECT_EQ(curBAS_VAL(text, "E"), cur(c.withE)) << c.text;
        EXPECT_EQ(curBAS_VAL(text, "P"), cur(c.withP)) << c.text;
    }
    // None of these texts, including the unreadable ones that give 0, shows a message box.
    EXPECT_EQ(fake.messageCount(), 0);
}

// Take 1234.5678: the database text is "1234.57", the screen text "1.234,57" and the filing text
// "123457", bare digits with the sign dropped. With "P" the screen text is "1.235". A result that
// rounds to zero gives an empty screen text.
TEST(AmountConversions, WritesDatabaseScreenAndFilingTexts) {
    FakePrompts fake;
    struct Case {
        const char *amount, *bas, *pan, *fic, *panP;
    } cases[] = {
        {"1234.5678", "1234.57", "1.234,57", "123457", "1.235"},
        {"-1234.5678", "-1234.57", "-1.234,57", "123457", "-1.235"},
        {"999.995", "1000", "1.000,00", "100000", "1.000"},
        {"0.5", "0.5", "0,50", "050", "1"},
        {"2.5", "2.5", "2,50", "250", "3"},
        {"-2.5", "-2.5", "-2,50", "250", "-3"},
        {"0.005", "0.01", "0,01", "001", ""},
        {"-0.005", "-0.01", "-0,01", "001", ""},
        {"-0.004", "0", "", "0", ""},
        {"0", "0", "", "0", ""},
        {"1234567.891", "1234567.89", "1.234.567,89", "123456789", "1.234.568"},
        {"922337203685477.5807", "922337203685477.58", "922.337.203.685.477,58", "92233720368547758",
         "922.337.203.685.478"},
    };
    for (const auto& c : cases) {
        const Currency a = cur(c.amount);
        EXPECT_EQ(strCurrencyVAL_BAS(a, "E"), c.bas) << c.amount;
        EXPECT_EQ(strCurrencyVAL_PAN(a, "E"), c.pan) << c.amount;
        EXPECT_EQ(strCurrencyVAL_FIC(a, "E"), c.fic) << c.amount;
        // The last row is the largest Currency, and rounding it to whole units overflows and shows
        // a box.
        if (QByteArray(c.amount).startsWith("922")) continue; // units overflow: see the overflow test
        EXPECT_EQ(strCurrencyVAL_PAN(a, "P"), c.panP) << c.amount;
    }
    EXPECT_EQ(strLongVAL_BAS(-5), "-5");
    EXPECT_EQ(strLongVAL_BAS(2007), "2007");
    EXPECT_EQ(fake.messageCount(), 0);
}

TEST(AmountConversions, SplitsTypedAndStoredNumbers) {
    FakePrompts fake;
    struct Case {
        const char *text, *sign, *whole, *decimals;
    } typed[] = {
        {"-1.234,56", "-", "1234", "56"},
        {"1.5", "", "1", "5"},
        {"1.234.567", "", "1234567", ""},
        {"1,2,3", "", "1", "23"},
        {",5", "", "", "5"},
        {"-,5", "-", "", "5"},
        {"+12", "+", "12", ""},
        {"12-34", "", "1234", ""},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"007,500", "", "007", "500"},
    };
    // In typed text the points are dropped, and the first comma splits whole from decimals, with
    // later commas dropped ("1,2,3" gives 1 and 23). A minus inside the digits is dropped and
    // leaves the sign empty ("12-34"). Zeros on both ends are kept ("007,500").
    for (const auto& c : typed) {
        // The outputs start as "x", so the check shows each one is overwritten, even by an empty
        // part.
        QString s = "x", w = "x", d = "x";
        voidTrocearNumeroPantalla(c.text, s, w, d);
        EXPECT_EQ(QStringList({s, w, d}), QStringList({c.sign, c.whole, c.decimals})) << c.text;
    }
    // In stored text with "." the last point splits ("1.2.3" gives 12 and 3), and a comma is just
    // dropped. The sign defaults to "+", empty parts become "0", and zeros are trimmed ("007.500"
    // gives 7 and 5).
    Case stored[] = {
        {"", "+", "0", "0"},        {"-", "-", "0", "0"},
        {"007.500", "+", "7", "5"}, {"1.234,56", "+", "1", "23456"},
        {"-12", "-", "12", "0"},    {"1.2.3", "+", "12", "3"},
    };
    for (const auto& c : stored) {
        QString s, w, d;
        voidTrocearNumero(c.text, s, w, d, ".");
        EXPECT_EQ(QStringList({s, w, d}), QStringList({c.sign, c.whole, c.decimals})) << c.text;
    }
}

TEST(AmountConversions, RoundsFractionsByTheFirstDroppedDigit) {
    FakePrompts fake;
    struct Case {
        const char* digits;
        std::int16_t places;
        const char* expected;
    } cases[] = {
        {"345", 2, "0.35"},
        {"344", 2, "0.34"},
        {"995", 2, "1"},
        {"005", 2, "0.01"},
        {"0049999", 2, "0"},
        {"5", 0, "1"},
        {"49", 0, "0"},
        {"5", 2, "0.5"},
        {"0", 2, "0"},
        {"", 2, "0"},
        // A tail too long for a floating comparison: only its first digit counts.
        {"4999999999999999999", 0, "0"},
        {"124999999999999999999", 2, "0.12"},
        {"125", 2, "0.13"},
        {"0999", 1, "0.1"},
    };
    // The first places digits are kept and rounded up when the next digit is 5 or more, carrying
    // into the whole part ("995" with 2 gives 1). Trailing zeros are dropped ("5" with 2 gives
    // 0.5).
    for (const auto& c : cases)
        EXPECT_EQ(strRedondearDecimales(c.digits, c.places), c.expected) << c.digits;

    // The parts are joined and rounded to cents with "E", with halves going away from zero (1.235
    // to 1.24), and to whole units with any other code, lower-case "e" included.
    EXPECT_EQ(curCrearCurrency("-", "1", "235", "E"), cur("-1.24"));
    EXPECT_EQ(curCrearCurrency("+", "1", "235", "E"), cur("1.24"));
    EXPECT_EQ(curCrearCurrency("-", "2", "5", "P"), cur("-3"));
    EXPECT_EQ(curCrearCurrency("+", "0", "995", "E"), cur("1"));
    EXPECT_EQ(curCrearCurrency("+", "7", "125", "e"), cur("7")); // only "E" carries decimals
    // A negative exponent gives 0, not a fraction.
    EXPECT_EQ(lngPotencia(10, 4), 10000);
    EXPECT_EQ(lngPotencia(10, 0), 1);
    EXPECT_EQ(lngPotencia(10, -1), 0);
}

TEST(AmountConversions, BuildsScreenTextsFromParts) {
    FakePrompts fake;
    struct Case {
        const char *sign, *whole, *decimals;
        std::int16_t places;
        bool thousands;
        const char* expected;
    } cases[] = {
        {"+", "0", "004", 2, true, "0,00"},
        {"-", "0012", "5", 2, true, "-12,50"},
        {"", "", "", 2, true, ""},
        {"-", "1234567", "", 0, true, "-1.234.567"},
        {"-", "1234567", "", 0, false, "-1234567"},
        {"-", "0", "99", 0, true, ""},
        {"+", "12", "3456", 2, false, "12,34"},
    };
    // Decimals are cut, not rounded, to places ("3456" with 2 gives 34) and padded with zeros ("5"
    // gives 50). Leading zeros of the whole part go, and "+" is not shown. Empty parts, and "-0"
    // with no places, give an empty text.
    for (const auto& c : cases)
        EXPECT_EQ(StrValorPantalla(c.sign, c.whole, c.decimals, c.places, c.thousands), c.expected)
            << c.whole;

    // Thousand points go every three digits from the right; removal drops every occurrence of
    // whatever character it is given.
    EXPECT_EQ(strIncorporarSeparadoresDeMiles("1234567", "."), "1.234.567");
    EXPECT_EQ(strIncorporarSeparadoresDeMiles("123", "."), "123");
    EXPECT_EQ(strIncorporarSeparadoresDeMiles("1234", "."), "1.234");
    EXPECT_EQ(strEliminarSeparadoresDeMiles("-1.234.567,89", "."), "-1234567,89");
    EXPECT_EQ(strEliminarSeparadoresDeMiles("-12", "-"), "12");
    EXPECT_EQ(strEliminarSeparadoresDeMiles("12,", ","), "12");
    // With no digit left the result is "0", and stripping leading zeros keeps one zero ("00" gives
    // 0).
    EXPECT_EQ(strEliminarCaracteresNoNumericos("a-1b2"), "12");
    EXPECT_EQ(strEliminarCaracteresNoNumericos("ab"), "0");
    EXPECT_EQ(strEliminarCerosIzquierda("0070"), "70");
    EXPECT_EQ(strEliminarCerosDerecha("0070"), "007");
    EXPECT_EQ(strEliminarCerosIzquierda("00"), "0");
    EXPECT_EQ(strValorOCero("  "), "0");
    EXPECT_EQ(strValorOCero(" 12 "), "12");
}

TEST(AmountConversions, ReadsIntegersWithOneFixedNotation) {
    FakePrompts fake;
    struct Case {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"2007", 2007},
        {"", 0},
        {"  ", 0},
        {"abc", 0},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"-3.5", -4},
        {" 12 ", 12},
        {"2,5", 0},
        {"1e3", 0},
        {"+7", 7},
        {".5", 0},
        {"2.51", 3},
        {"-", 0},
        {"12abc", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
    };
    // Only fixed point notation is read. Halves go to the even integer ("2.5" to 2, "3.5" to 4,
    // "-2.5" to -2), while "2.51" gives 3. A comma, an exponent or trailing letters give 0. The
    // full 32-bit range is accepted.
    for (const auto& c : cases)
        EXPECT_EQ(lngBAS_VAL(c.text), c.expected) << c.text;
    EXPECT_EQ(fake.messageCount(), 0);
}

// Beyond the range: one box with the routine's title, and 0.
TEST(AmountConversions, OverflowShowsOneBoxAndGivesZero) {
    // 2147483648 is one past the 32-bit maximum, and 922337203685478 is one past the whole part of
    // the largest Currency used in the conversion table.
    struct Case {
        std::function<bool()> convert;
        const char* title;
    } cases[] = {
        {[] { return lngBAS_VAL("2147483648") == 0; },
         "Funciones generales de conversión de formatos:lngBAS_VAL"},
        {[] { return lngBAS_VAL("-99999999999999999999.5") == 0; },
         "Funciones generales de conversión de formatos:lngBAS_VAL"},
        {[] { return curBAS_VAL("922337203685478", "E").isZero(); },
         "Funciones generales de conversión de formatos:curCrearCurrency"},
        {[] { return curBAS_VAL("-99999999999999999999,5", "E").isZero(); },
         "Funciones generales de conversión de formatos:curCrearCurrency"},
        {[] { return strCurrencyVAL_BAS(Currency::max(), "P") == "0"; },
         "Funciones generales de conversión de formatos:curCrearCurrency"},
        {[] { return strCurrencyVAL_PAN(Currency::max(), "P").isEmpty(); },
         "Funciones generales de conversión de formatos:curCrearCurrency"},
        {[] { return lngPAN_MEM("3000000000") == 0; }, "PAN->MEM (long)"},
        {[] { return lngBAS_MEM("-2147483649") == 0; }, "PAN->MEM (long)"},
        {[] { return curPAN_MEM("99999999999999999999,5", 2).isZero(); }, "Formar Currency"},
        {[] { return curRedondear(Currency::max(), 0).isZero(); }, "Redondear"},
        {[] { return curRedondear(Currency::min(), 2).isZero(); }, "Redondear"},
        {[] { return curFormarCurrency("", "922337203685478", "0").isZero(); }, "Formar Currency"},
    };
    for (const auto& c : cases) {
        // A FakePrompts is made for each case, so exactly one box is counted per conversion.
        FakePrompts fake;
        // The box is queued before the conversion runs. Its title names the routine that reported
        // the overflow, which need not be the one called: curBAS_VAL reports as curCrearCurrency.
        fake.expectMessage("Desbordamiento");
        EXPECT_TRUE(c.convert()) << c.title;
        ASSERT_EQ(fake.messageCount(), 1) << c.title;
        EXPECT_EQ(fake.last().title, c.title);
        EXPECT_EQ(fake.last().style, Msg::Information);
    }
}

TEST(DecimalPlaceConversions, WritesScreenAndDatabaseTexts) {
    FakePrompts fake;
    struct Case {
        const char* amount;
        bool thousands;
        std::int16_t decimals;
        bool showZero;
        const char* expected;
    } cases[] = {
        {"1234.5", true, 2, false, "1.234,50"},
        {"-1234.5", true, 2, false, "-1.234,50"},
        {"1234567.125", true, 2, false, "1.234.567,13"},
        {"0", true, 2, false, ""},
        {"0", false, 2, true, "0,00"},
        {"0.004", true, 2, false, "0,00"},
        {"-0.004", true, 2, false, "0,00"},
        {"2.5", false, 0, true, "3"},
        {"-2.5", false, 0, true, "-3"},
        {"0.5", false, 3, true, "0,500"},
        {"1.2346", true, 7, false, "1,2346"},
        {"1.2346", true, -3, false, "1"},
        {"-1234567.8", false, 1, false, "-1234567,8"},
    };
    // Rounding goes half away from zero ("-2.5" gives "-3"). Zero with showZero false is empty,
    // but a small non-zero amount gives "0,00" without its sign. Extra decimals are not padded
    // ("1,2346"), and a negative count acts as 0.
    for (const auto& c : cases)
        EXPECT_EQ(strCurrencyMEM_PAN(cur(c.amount), c.thousands, c.decimals, c.showZero), c.expected)
            << c.amount;

    struct Bas {
        const char* amount;
        std::int16_t decimals;
        const char* expected;
    } bas[] = {
        {"1234.5", 2, "1234.50"}, {"-1234.5", 2, "-1234.50"},        {"0", 2, ""}, {"0.004", 2, "0.00"},
        {"2.5", 0, "3"},          {"1234567.125", 3, "1234567.125"},
    };
    // The database and filing texts agree: a point decimal mark, padding to the decimals, no
    // thousand points, and empty for zero.
    for (const auto& c : bas) {
        EXPECT_EQ(strCurrencyMEM_BAS(cur(c.amount), c.decimals), c.expected) << c.amount;
        EXPECT_EQ(strCurrencyMEM_FIC(cur(c.amount), c.decimals), c.expected) << c.amount;
    }
    EXPECT_EQ(strPonerSeparadoresMiles("1234567"), "1.234.567");
    EXPECT_EQ(strPonerSeparadoresMiles("123"), "123");
    // The separators are fixed, not taken from the locale.
    EXPECT_EQ(strSeparadorDecimal(), ",");
    EXPECT_EQ(strSeparadorMiles(), ".");
    EXPECT_EQ(fake.messageCount(), 0);
}

TEST(DecimalPlaceConversions, ReadsScreenTextsAndIntegers) {
    FakePrompts fake;
    struct Case {
        const char* text;
        std::int16_t decimals;
        const char* expected;
    } cases[] = {
        {"1.234,56789", 2, "1234.57"},
        {"-1.234,565", 2, "-1234.57"},
        {"0,12345", 4, "0.1234"},
        {"1.234", 2, "1234"},
        {"12,5", 0, "13"},
        {"-12,5", 0, "-13"},
        {"-,5", 2, "-0.5"},
        {"1,2,3", 2, "1.23"},
        {"abc", 2, "0"},
        {"", 2, "0"},
        {"   ", 2, "0"},
        {" +1.000,005 ", 2, "1000.01"},
    };
    // A point is always a thousands separator here ("1.234" gives 1234) and a comma the decimal
    // mark. Halves round away from zero, and later commas are dropped.
    for (const auto& c : cases)
        EXPECT_EQ(curPAN_MEM(c.text, c.decimals), cur(c.expected)) << c.text;

    struct Parts {
        const char *text, *sign, *whole, *fraction;
    } parts[] = {
        {"-1.234,5", "-", "1234", "5"}, {"+007,10", "", "007", "10"}, {",5", "", "0", "5"},
        {"abc", "", "0", "0"},          {"1,23456", "", "1", "2345"},
    };
    for (const auto& c : parts) {
        QString s, w, f;
        // The fraction is cut, not rounded, to four digits ("1,23456" gives 2345). A plus sign is
        // dropped, and an empty or unreadable whole part becomes "0".
        SepararNumeroEnPartes(c.text, ",", s, w, f, 4);
        EXPECT_EQ(QStringList({s, w, f}), QStringList({c.sign, c.whole, c.fraction})) << c.text;
    }

    struct Int {
        const char* text;
        std::int32_t expected;
    } ints[] = {
        {"2007", 2007},      {"2.5", 2},   {"3.5", 4},    {"12,7", 12}, {"", 0},  {"abc", 0},
        {" 2 0 0 6 ", 2006}, {"-4.5", -4}, {"12abc", 12}, {".5", 0},    {"-", 0}, {"0.51", 1},
    };
    // Both readers take a point as the decimal mark and send halves to the even integer ("-4.5"
    // gives -4). They drop spaces between digits and stop at other characters ("12abc" gives 12,
    // unlike lngBAS_VAL).
    for (const auto& c : ints) {
        EXPECT_EQ(lngPAN_MEM(c.text), c.expected) << c.text;
        EXPECT_EQ(lngBAS_MEM(c.text), c.expected) << c.text;
    }

    struct Round {
        const char* amount;
        std::int16_t decimals;
        const char* expected;
    } rounds[] = {
        {"1.235", 2, "1.24"},  {"-1.235", 2, "-1.24"},  {"2.5", 0, "3"}, {"-2.5", 0, "-3"},
        {"1.2349", 2, "1.23"}, {"1.2349", 9, "1.2349"}, {"0", 2, "0"},
    };
    // Halves round away from zero, and asking for more decimals than the amount has leaves it
    // unchanged.
    for (const auto& c : rounds)
        EXPECT_EQ(curRedondear(cur(c.amount), c.decimals), cur(c.expected)) << c.amount;
    // The fraction digits are taken as written, so "05" gives .05.
    EXPECT_EQ(curFormarCurrency("-", "12", "05"), cur("-12.05"));
    EXPECT_EQ(fake.messageCount(), 0);
}

// The two sets read the same text differently; both behaviours are relied on.
TEST(DecimalPlaceConversions, DiffersFromTheCurrencyCodeSet) {
    FakePrompts fake;
    // The screen reader takes the point as a thousands separator and the code set as a decimal
    // point, so the results are 15 and 1.5.
    EXPECT_EQ(curPAN_MEM("1.5", 2), cur("15"));
    EXPECT_EQ(curBAS_VAL("1.5", "E"), cur("1.5"));
    EXPECT_EQ(curPAN_MEM("1.234", 2), cur("1234"));
    EXPECT_EQ(curBAS_VAL("1.234", "E"), cur("1.23"));
    // A tiny negative shows as "0,00" in the decimal-place set and as an empty text in the code
    // set.
    EXPECT_EQ(strCurrencyMEM_PAN(cur("-0.004"), true, 2, false), "0,00");
    EXPECT_EQ(strCurrencyVAL_PAN(cur("-0.004"), "E"), "");
    EXPECT_EQ(strCurrencyMEM_BAS(cur("1234.5"), 2), "1234.50");
    EXPECT_EQ(strCurrencyVAL_BAS(cur("1234.5"), "E"), "1234.5");
    // In the filing text the decimal-place set keeps the sign and point, while the code set gives
    // bare digits.
    EXPECT_EQ(strCurrencyMEM_FIC(cur("-1234.5"), 2), "-1234.50");
    EXPECT_EQ(strCurrencyVAL_FIC(cur("-1234.5"), "E"), "123450");
}

// The machine's number notation plays no part.
TEST(AmountConversions, ResultsDoNotDependOnTheLocale) {
    FakePrompts fake;
    // A default-constructed QLocale copies the current default, which is put back after the loop;
    // EXPECT failures do not leave the loop early.
    const QLocale saved;
    for (const QLocale& locale :
         {QLocale(QLocale::German), QLocale(QLocale::English), QLocale(QLocale::Basque)}) {
        // setDefault changes the locale that QLocale() gives for the whole process, and the
        // conversions must ignore it.
        QLocale::setDefault(locale);
        EXPECT_EQ(curBAS_VAL("1.234,56", "E"), cur("1234.56"));
        EXPECT_EQ(strCurrencyVAL_PAN(cur("1234567.891"), "E"), "1.234.567,89");
        EXPECT_EQ(strCurrencyVAL_BAS(cur("-0.5"), "E"), "-0.5");
        EXPECT_EQ(lngBAS_VAL("2.5"), 2);
        EXPECT_EQ(lngPAN_MEM("1,5"), 1);
        EXPECT_EQ(curPAN_MEM("1.234,5", 2), cur("1234.5"));
        EXPECT_EQ(strCurrencyMEM_PAN(cur("1234.5"), true, 2, false), "1.234,50");
        EXPECT_EQ(strRedondearDecimales("5", 2), "0.5");
    }
    QLocale::setDefault(saved);
}
