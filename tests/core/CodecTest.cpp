/*
 * Checks the single-byte code page conversion used for module files, and the blank-trimming and
 * language helpers: decode and encode must undo each other over all byte values, encoding refuses
 * characters the page lacks, and trimming touches spaces only.
 */
#include "core/Codec.h"
#include "core/RuntimeError.h"
#include "core/Text.h"

#include <gtest/gtest.h>

TEST(Codec, EveryByteRoundTripsAndKnownCharactersHaveTheirBytes) {
    QByteArray all;
    // Every byte value is built once, in order, so a lossless round trip shows that decode gives a
    // different character for each byte.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    QString text = Cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Cp1252::encode(text), all);
    EXPECT_EQ(Cp1252::encode(QStringLiteral("€")), QByteArray("\x80"));
    EXPECT_EQ(Cp1252::encode(QStringLiteral("ñÑ")), QByteArray("\xF1\xD1"));
    EXPECT_EQ(Cp1252::decode(QByteArray("\x80")), QStringLiteral("€"));
}

TEST(Codec, RefusesCharactersOutsideTheCodePage) {
    for (const QString& s : {QStringLiteral("ĳ"), QStringLiteral("a\u4E2D"), QStringLiteral("Ω")}) {
        EXPECT_THROW(Cp1252::encode(s), RuntimeError);
        EXPECT_FALSE(Cp1252::canEncode(s));
    }
}

TEST(Text, TrimmingRemovesBlanksOnlyAndLanguageRulesDiffer) {
    // Only spaces are removed: the tab before the trailing space stays as the last character.
    EXPECT_EQ(trimBlanks("  a b \t "), "a b \t");
    EXPECT_EQ(trimBlanks("\t a "), "\t a");
    EXPECT_EQ(trimLeftBlanks("  a "), "a ");
    EXPECT_EQ(trimRightBlanks("  a "), "  a");
    EXPECT_TRUE(basqueWhenE("E"));
    EXPECT_FALSE(basqueWhenE("X"));
    EXPECT_TRUE(spanishWhenC("C"));
    EXPECT_FALSE(spanishWhenC("X")); // an unknown code is Spanish for one rule and Basque for the other
    EXPECT_EQ(textFor("X", "si", "bai"), "si");
}
