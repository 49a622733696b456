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

// A set put back from an earlier copy holds what the copy holds: the same
// objects, whose holders see the earlier fields, objects added since gone,
// objects removed since back, and the earlier rows.
TEST(DataSet, RestoredFromACopyHoldsItsObjectsAgain) {
    auto set = DataSet::create();
    auto obj = std::make_shared<DataObject>("DEC_391");
    obj->setField("IND_CORR_1", Value(Currency::fromUnits(1)));
    obj->setField("CUOTA_1", Value(Currency::fromUnits(125)));
    set->addObject(obj);
    set->addObject(std::make_shared<DataObject>("FACTURAS"));
    set->rows("PRORRATA").push_back(std::make_shared<DataObject>("PRORRATA"));
    const DataSetPtr saved = set->copy();

    obj->setField("IND_CORR_1", Value(Currency::fromUnits(9999999)));
    obj->setField("OTRO", Value("x"));
    set->remove(QStringLiteral("FACTURAS"));
    set->addObject(std::make_shared<DataObject>("DEC_300"));
    set->rows("PRORRATA").clear();
    set->rows("SERIES").push_back(std::make_shared<DataObject>("SERIES"));

    set->restoreFrom(*saved);
    EXPECT_EQ(set->object("DEC_391"), obj);
    EXPECT_EQ(obj->fieldNames(), (QStringList{"IND_CORR_1", "CUOTA_1"}));
    EXPECT_EQ(obj->field("IND_CORR_1").toCurrency(), Currency::fromUnits(1));
    EXPECT_TRUE(set->hasObject("FACTURAS"));
    EXPECT_FALSE(set->hasObject("DEC_300"));
    EXPECT_EQ(set->rows("PRORRATA").size(), 1u);
    EXPECT_TRUE(set->rows("SERIES").empty());
    // The copy stays independent of the restored set.
    obj->setField("CUOTA_1", Value(Currency::fromUnits(7)));
    EXPECT_EQ(saved->object("DEC_391")->field("CUOTA_1").toCurrency(), Currency::fromUnits(125));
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

// Pairs of keys that name the same item or not: ASCII settled in place,
// other letters compared folded wherever they stand.
TEST(Collection, KeyPairsMatchOnlyWhenTheyFoldAlike) {
    struct Par {
        const char* guardada;
        const char* buscada;
        bool misma;
    };
    const Par pares[] = {
        {"IMPORTE_01", "importe_01", true},
        {"IMPORTE_01", "IMPORTE_02", false},
        {"abc", "ab", false},
        {"ab", "abc", false},
        {"NIF_Ñ", "nif_ñ", true},
        {"ñandúX", "ÑANDÚx", true},
        {"añb", "aña", false},
        {"á", "é", false},
        {"A_B", "a`b", false},
        {"@", "`", false},
        {"[", "{", false},
        {"", "", false},
    };
    for (const Par& p : pares) {
        Collection c;
        c.add(Value(1), QString::fromUtf8(p.guardada));
        c.add(Value(2), QStringLiteral("otra"));
        EXPECT_EQ(c.contains(QString::fromUtf8(p.buscada)), p.misma) << p.guardada << " / " << p.buscada;
        EXPECT_EQ(c.positionOf(QString::fromUtf8(p.buscada)), p.misma ? 1 : 0) << p.guardada;
    }
    // A key refused as already present leaves the items and their keys as they were.
    Collection c;
    c.add(Value(1), QStringLiteral("Base"));
    EXPECT_THROW(c.add(Value(2), QStringLiteral("BASE")), RuntimeError);
    c.add(Value(3), QStringLiteral("Cuota"));
    EXPECT_EQ(c.count(), 2);
    EXPECT_EQ(c.positionOf(QStringLiteral("cuota")), 2);
    EXPECT_EQ(c.item(QStringLiteral("base")).toInt(), 1);
}

// A copy into an empty collection and its original go their own ways: keys
// added, removed or moved in one are not seen in the other.
TEST(Collection, CopiesKeepTheirOwnKeys) {
    Collection original;
    original.add(Value(1), QStringLiteral("Base"));
    original.add(Value(2));
    original.add(Value(3), QStringLiteral("Cuota"));
    Collection copia;
    original.copyItemsTo(copia);
    copia.add(Value(4), QStringLiteral("Recargo"));
    copia.remove(QStringLiteral("base"));
    copia.set(QStringLiteral("CUOTA"), Value(30));
    EXPECT_FALSE(original.contains(QStringLiteral("recargo")));
    EXPECT_EQ(original.positionOf(QStringLiteral("cuota")), 3);
    EXPECT_EQ(original.item(QStringLiteral("cuota")).toInt(), 3);
    EXPECT_EQ(original.item(QStringLiteral("base")).toInt(), 1);
    EXPECT_EQ(copia.positionOf(QStringLiteral("cuota")), 2);
    EXPECT_EQ(copia.item(QStringLiteral("cuota")).toInt(), 30);
    EXPECT_EQ(copia.positionOf(QStringLiteral("recargo")), 3);
    original.add(Value(5), QStringLiteral("Interes"), 1);
    EXPECT_FALSE(copia.contains(QStringLiteral("interes")));
    EXPECT_EQ(original.positionOf(QStringLiteral("base")), 2);
    // Into a collection that already holds items, the items are added after them.
    Collection otra;
    otra.add(Value(0), QStringLiteral("Previo"));
    original.copyItemsTo(otra);
    EXPECT_EQ(otra.count(), 5);
    EXPECT_EQ(otra.positionOf(QStringLiteral("cuota")), 5);
    EXPECT_THROW(original.copyItemsTo(otra), RuntimeError);
}
