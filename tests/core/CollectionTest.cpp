#include "core/Collection.h"
#include "core/DataSet.h"
#include "core/RuntimeError.h"

#include <gtest/gtest.h>

TEST(Collection, PositionsCountFromOneAndKeysIgnoreCase) {
    Collection c;
    c.add(Value("uno"), "K_1");
    c.add(Value("dos"));
    c.add(Value("tres"), "Ñandú");
    EXPECT_EQ(c.count(), 3);
    EXPECT_EQ(c.item(1).toText(), "uno");
    EXPECT_EQ(c.item(3).toText(), "tres");
    EXPECT_EQ(c.item("k_1").toText(), "uno");
    EXPECT_EQ(c.item("ÑANDÚ").toText(), "tres");
    EXPECT_TRUE(c.contains("ñandú"));
    EXPECT_EQ(c.keyAt(2), "");
    EXPECT_EQ(c.positionOf("K_1"), 1);
    EXPECT_EQ(c.positionOf("nada"), 0);
}

TEST(Collection, DuplicateMissingKeysAndBadPositionsThrow) {
    Collection c;
    c.add(Value(1), "clave");
    EXPECT_THROW(c.add(Value(2), "CLAVE"), RuntimeError);
    EXPECT_EQ(c.count(), 1);
    EXPECT_THROW(c.item("otra"), RuntimeError);
    EXPECT_THROW(c.item(0), RuntimeError);
    EXPECT_THROW(c.item(2), RuntimeError);
    EXPECT_THROW(c.remove("otra"), RuntimeError);
    EXPECT_EQ(c.find("otra"), nullptr);
}

TEST(Collection, RemovalAndInsertionKeepOrderAndKeys) {
    Collection c;
    for (int i = 1; i <= 5; ++i)
        c.add(Value(i), QStringLiteral("K%1").arg(i));
    c.remove(2);
    c.remove("k4");
    ASSERT_EQ(c.count(), 3);
    EXPECT_EQ(c.item(1).toInt(), 1);
    EXPECT_EQ(c.item(2).toInt(), 3);
    EXPECT_EQ(c.item(3).toInt(), 5);
    EXPECT_EQ(c.item("K5").toInt(), 5);
    c.add(Value(9), "K9", 1);
    EXPECT_EQ(c.item(1).toInt(), 9);
    EXPECT_EQ(c.item("K3").toInt(), 3);
    EXPECT_EQ(c.positionOf("K5"), 4);
    c.add(Value(2), "K2"); // a removed key can be used again
    EXPECT_EQ(c.item("k2").toInt(), 2);
}

TEST(DataSet, PassingSharesAndCopyIsIndependent) {
    auto set = DataSet::create();
    auto obj = std::make_shared<DataObject>("DECLARANTE");
    obj->setField("NIF", Value("12345678Z"));
    set->addObject(obj);

    DataSetPtr same = set;
    same->object("declarante")->setField("NIF", Value("X"));
    EXPECT_EQ(set->object("DECLARANTE")->field("NIF").toText(), "X");

    DataSetPtr copy = set->copy();
    copy->object("DECLARANTE")->setField("NIF", Value("Y"));
    EXPECT_EQ(set->object("DECLARANTE")->field("NIF").toText(), "X");
    EXPECT_EQ(copy->object("DECLARANTE")->name(), "DECLARANTE");
    EXPECT_EQ(copy->object("DECLARANTE")->fieldNames(), QStringList{"NIF"});
}

// Keys are compared without regard to case the way QString folds case,
// also beyond Latin-1 and beyond the 16-bit characters.
TEST(Collection, KeysMatchAsTheirCaseFoldedTexts) {
    Collection c;
    const QString deseret = QString::fromUcs4(U"\U00010400x");        // DESERET CAPITAL LONG I
    const QString deseretPequena = QString::fromUcs4(U"\U00010428X"); // its small letter
    ASSERT_EQ(deseret.toCaseFolded(), deseretPequena.toCaseFolded());
    c.add(Value("d"), deseret);
    c.add(Value("s"), QStringLiteral("STRASSE"));
    c.add(Value("g"), QString::fromUtf8("ΣΊΣΥΦΟΣ"));
    EXPECT_EQ(c.text(deseretPequena), "d");
    EXPECT_EQ(c.text(QStringLiteral("strasse")), "s");
    EXPECT_EQ(c.text(QString::fromUtf8("σίσυφος")), "g");
    EXPECT_EQ(c.text(QString::fromUtf8("σίσυφοσ")), "g");  // final sigma folds as sigma
    EXPECT_FALSE(c.contains(QString::fromUtf8("straße"))); // one character is not two
    EXPECT_THROW(c.add(Value("x"), QStringLiteral("Strasse")), RuntimeError);
    auto d = DataSet::create();
    d->rows(QStringLiteral("Prorrata")).push_back(std::make_shared<DataObject>());
    EXPECT_EQ(d->rows(QStringLiteral("PRORRATA")).size(), 1u);
}
