// Query rows into collections, and the notices of the previous-year import.
#include "library/BFG_BAS.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

using namespace BFG_BAS;

namespace {
// Three declarant rows: an ordinary one, one with an empty NIF and NULLs, and one whose NIF has a
// trailing blank and whose amount is 1e20; NUMEROS gets 1 to 10 from a recursive query.
const char* kSchema = R"(
CREATE TABLE DECLARANTE (NIF TEXT, EJERCICIO TEXT, NOMBRE TEXT, IMPORTE REAL, NUMERO INTEGER);
INSERT INTO DECLARANTE VALUES ('b1', '2006', 'Ana', 2.5, 7);
INSERT INTO DECLARANTE VALUES ('', 'X', NULL, NULL, NULL);
INSERT INTO DECLARANTE VALUES ('c3 ', '2007', 'Íñigo', 1e20, -3);
CREATE TABLE NUMEROS (N INTEGER);
WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 10) INSERT INTO NUMEROS SELECT n FROM s;
)";

// Positions start at 1, as the ORDER BY N case below shows, where position 3 holds N = 3.
CollectionPtr rowAt(const Collection& result, int position) {
    return result.objectAt<Collection>(position);
}
CollectionPtr rowOf(const Collection& result, const QString& key) {
    return result.object<Collection>(key);
}
} // namespace

TEST(QueryToCollection, ReadsRowsAsTextsKeyedByTheirFields) {
    TempDatabase db({kSchema});
    FakePrompts fake;
    Collection result;
    result.add(QString("stale"));
    // The stale entry is dropped before loading, since only the three rows remain; blanks around
    // the key-field names are ignored.
    ASSERT_TRUE(booBAS_CargarColeccion(db.db(), result,
                                       "SELECT nif, Ejercicio, NOMBRE, IMPORTE, NUMERO FROM DECLARANTE", 0,
                                       " NIF , EJERCICIO "));
    ASSERT_EQ(result.count(), 3);
    // A row key joins the key-field values with "_", upper-cased and trimmed: 'b1' and '2006' give
    // "B1_2006", 'c3 ' and '2007' give "C3_2007".
    EXPECT_EQ(result.keyAt(1), "B1_2006");
    EXPECT_EQ(result.keyAt(2), "X"); // no leading "_" for an empty first key
    EXPECT_EQ(result.keyAt(3), "C3_2007");
    // Row keys and field names are looked up without regard to case, and field names are stored
    // upper-cased whatever spelling the query used.
    auto ana = rowOf(result, "b1_2006");
    EXPECT_EQ(ana->text("nif"), "b1");
    EXPECT_EQ(ana->keyAt(2), "EJERCICIO");
    EXPECT_EQ(ana->item(3).toText(), "Ana"); // also by position, in field order
    EXPECT_EQ(ana->text("IMPORTE"), "2.5");
    EXPECT_EQ(ana->text("NUMERO"), "7");
    // NULLs read as empty text; the real 1e20 reads as "1e+20".
    auto empty = rowOf(result, "x");
    EXPECT_EQ(empty->text("NOMBRE"), "");
    EXPECT_EQ(empty->text("IMPORTE"), "");
    EXPECT_EQ(rowOf(result, "C3_2007")->text("NOMBRE"), QStringLiteral("Íñigo"));
    EXPECT_EQ(rowOf(result, "C3_2007")->text("IMPORTE"), "1e+20");
    EXPECT_EQ(fake.messageCount(), 0);
}

TEST(QueryToCollection, KeyListsLimitsAndParameters) {
    TempDatabase db({kSchema});
    FakePrompts fake;
    Collection result;
    // A query with no rows succeeds with an empty result.
    EXPECT_TRUE(booBAS_CargarColeccion(db.db(), result, "SELECT * FROM DECLARANTE WHERE 0", 0, "NIF"));
    EXPECT_EQ(result.count(), 0);

    // A limit of 3 keeps the first three rows; with no key fields every row gets an empty key.
    EXPECT_TRUE(booBAS_CargarColeccion(db.db(), result, "SELECT N FROM NUMEROS ORDER BY N", 3, ""));
    ASSERT_EQ(result.count(), 3);
    EXPECT_EQ(rowAt(result, 3)->text("N"), "3");
    EXPECT_EQ(result.keyAt(1), "");

    // -1 sets no limit, as 0 does in the other calls.
    EXPECT_TRUE(booBAS_CargarColeccion(db.db(), result, "SELECT N FROM NUMEROS", -1, ""));
    EXPECT_EQ(result.count(), 10);

    // Empty entries in the key list, from leading or trailing commas, are ignored.
    EXPECT_TRUE(booBAS_CargarColeccion(db.db(), result, "SELECT NIF FROM DECLARANTE", 0, ",NIF,"));
    EXPECT_EQ(result.keyAt(1), "B1");
    EXPECT_EQ(result.keyAt(3), "C3");

    const QString hostile = "b1' OR '1'='1";
    // The values are bound to the ? markers, so the quoted text is compared as one whole NIF and
    // matches nothing; only the second value finds Ana.
    EXPECT_TRUE(booBAS_CargarColeccion(db.db(), result,
                                       "SELECT NOMBRE FROM DECLARANTE WHERE NIF = ? OR NIF = ?", 0, "",
                                       {Value(hostile), Value("b1")}));
    ASSERT_EQ(result.count(), 1);
    EXPECT_EQ(rowAt(result, 1)->text("NOMBRE"), "Ana");
    EXPECT_EQ(fake.messageCount(), 0);
}

TEST(QueryToCollection, FailuresAreShownAndTurnTheResultFalse) {
    // A fourth row repeats the key B1_2006 of the first.
    TempDatabase db({kSchema, "INSERT INTO DECLARANTE VALUES ('B1', '2006', 'Otra', 0, 0);\n"});
    FakePrompts fake;
    Collection result;

    // A repeated row key: that row is left out and the reading goes on.
    fake.expectMessage("clave");
    // The repeated key makes the call false after a message holding "clave", yet the other rows
    // are kept: three rows, the first keeps "Ana" and C3_2007 still follows.
    EXPECT_FALSE(booBAS_CargarColeccion(
        db.db(), result, "SELECT NIF, EJERCICIO, NOMBRE FROM DECLARANTE ORDER BY rowid", 0, "NIF,EJERCICIO"));
    EXPECT_EQ(fake.last().title, "booBAS_CargarColeccion");
    EXPECT_EQ(fake.last().style, Msg::Information);
    ASSERT_EQ(result.count(), 3);
    EXPECT_EQ(rowOf(result, "B1_2006")->text("NOMBRE"), "Ana");
    EXPECT_EQ(result.keyAt(3), "C3_2007");

    fake.expectMessage("");
    // An invalid query shows its error and leaves the result empty.
    EXPECT_FALSE(booBAS_CargarColeccion(db.db(), result, "SELECT NADA FROM NINGUNA", 0, ""));
    EXPECT_EQ(fake.last().title, "booBAS_CargarColeccion");
    EXPECT_EQ(result.count(), 0);

    // The rows are only read: a statement that writes is refused.
    fake.expectMessage("consulta de acción");
    // A DELETE is refused before it runs, so all ten rows remain.
    EXPECT_FALSE(booBAS_CargarColeccion(db.db(), result, "DELETE FROM NUMEROS", 0, ""));
    EXPECT_EQ(db.db().scalar("SELECT COUNT(*) FROM NUMEROS").toInt(), 10);

    fake.expectMessage("parámetros");
    // A ? marker with no value given is refused with a message about parameters.
    EXPECT_FALSE(booBAS_CargarColeccion(db.db(), result, "SELECT N FROM NUMEROS WHERE N = ?", 0, ""));

    // A key field that the query does not have.
    fake.expectMessage("");
    // An unknown key field makes the call false, while the one row read still ends up in the
    // result.
    EXPECT_FALSE(booBAS_CargarColeccion(db.db(), result, "SELECT N FROM NUMEROS WHERE N = 1", 0, "FALTA"));
    EXPECT_EQ(result.count(), 1);
}

TEST(PreviousYearNotices, AskAndTellWithFixedTexts) {
    {
        FakePrompts fake;
        fake.expectMessage("", Msg::Yes).expectMessage("", Msg::No);
        // A Yes answer gives true and No gives false; the question's text, title and style number
        // are fixed.
        EXPECT_TRUE(booPreguntarRecuperarSinInstalacion());
        EXPECT_FALSE(booPreguntarRecuperarSinInstalacion());
        EXPECT_EQ(fake.last().text,
                  "No se ha encontrado la instalación del programa del ejercicio anterior.\r\n"
                  "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?");
        EXPECT_EQ(fake.last().title, "Orvandia");
        EXPECT_EQ(fake.last().style, 36);
    }
    FakePrompts fake;
    fake.expectMessage("");
    // The notice has its own fixed text, title and style number.
    AvisarBDNoCorresponde();
    EXPECT_EQ(fake.last().text,
              "La base de datos escogida no corresponde al programa del ejercicio anterior");
    EXPECT_EQ(fake.last().title, "Orvandia");
    EXPECT_EQ(fake.last().style, 64);
    // booModelo310Activo answers true for an empty argument.
    EXPECT_TRUE(Actualizador::booModelo310Activo(""));
}
