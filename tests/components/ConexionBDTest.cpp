/*
 * Tests the SQLite connection on a small schema. P is keyed by a NIF that compares without regard
 * to case. L holds three rows whose codes sort one way as text and another way as numbers. The
 * tests check that opening never creates a file and that parameters are bound as data. Rows come
 * back by position, and a repeated column name is keyed only once. A statement that must change a
 * row fails when it changes none, and a batch runs whole or not at all. List loading refuses names
 * that are more than an identifier.
 */
#include "ComponentFixtures.h"

#include "core/RuntimeError.h"
#include "core/StandardTexts.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// ORDER BY ORD gives the codes 2, 9, 10, while sorting COD as text gives '10', '2', '9'. The list
// tests below rely on that difference.
const char* kEsquema =
    "CREATE TABLE P (NIF TEXT COLLATE NOCASE PRIMARY KEY, NOMBRE TEXT, IMPORTE TEXT, N INTEGER);\n"
    "CREATE TABLE L (COD TEXT, TXA TEXT, TXB TEXT, ORD INTEGER);\n"
    "INSERT INTO L VALUES ('10', 'diez', 'hamar', 10), ('9', 'nueve', 'bederatzi', 9), ('2', 'dos', 'bi', "
    "2);\n";
}

TEST(ConexionBD, OpensOnlyExistingFilesAndReadOnlyStaysReadOnly) {
    TempDatabase t({kEsquema});
    ConexionBDSqlite c;
    // A path that does not exist is refused and is not created. While nothing is open, dbBaseDatos
    // throws instead of returning.
    EXPECT_FALSE(c.booAbrir(t.path() + ".nuevo", 0, false));
    EXPECT_FALSE(QFile::exists(t.path() + ".nuevo"));
    EXPECT_FALSE(c.strUltimoError().isEmpty());
    EXPECT_THROW(c.dbBaseDatos(), RuntimeError);

    // Opened for reading only, the insert fails and the status out-parameter comes back nonzero.
    ASSERT_TRUE(c.booAbrir(t.path(), 0, true));
    int estado = 0;
    EXPECT_FALSE(
        c.booEjecutar(SentenciaSQL("INSERT INTO P (NIF) VALUES (?)", {Value("1")}), true, false, estado));
    EXPECT_NE(estado, 0);
}

TEST(ConexionBD, QueriesBindParametersAndReturnTypedRowsByPosition) {
    TempDatabase t({kEsquema});
    ConexionBDSqlite c;
    ASSERT_TRUE(c.booAbrir(t.path(), 0, false));
    // The key holds a quote and a statement terminator. It is inserted and then found again as
    // plain data through the bound parameter.
    const QString nif = "1'; DROP TABLE P; --";
    ASSERT_TRUE(c.booEjecutar(
        SentenciaSQL("INSERT INTO P VALUES (?, ?, ?, ?)",
                     {Value(nif), Value("O'Neill"), Value(Currency::fromPlainText("1234.50")), Value(7)}),
        true, false));
    Collection filas;
    ASSERT_TRUE(c.booConsultar(
        SentenciaSQL("SELECT NOMBRE, IMPORTE, N, NULL AS VACIO FROM P WHERE NIF = ?", {Value(nif)}), filas));
    ASSERT_EQ(filas.count(), 1);
    auto fila = filas.objectAt<Collection>(1);
    EXPECT_EQ(fila->item(1).toText(), "O'Neill");
    EXPECT_EQ(fila->item(2).toText(), "1234.5"); // the database form, never locale text
    EXPECT_EQ(fila->item(3), Value(7));
    EXPECT_TRUE(fila->item(4).isEmpty());
    EXPECT_EQ(fila->text("NOMBRE"), "O'Neill");

    Collection nada;
    // A query that fails returns false and leaves the collection it was given empty.
    EXPECT_FALSE(c.booConsultar(SentenciaSQL("SELECT * FROM NO_EXISTE"), nada));
    EXPECT_EQ(nada.count(), 0);
}

// A column name given twice (in any case) keys its first column only, in
// every row; every column is still there by position.
TEST(ConexionBD, ARepeatedColumnNameKeysItsFirstColumnInEveryRow) {
    TempDatabase t({kEsquema});
    ConexionBDSqlite c;
    ASSERT_TRUE(c.booAbrir(t.path(), 0, true));
    Collection filas;
    ASSERT_TRUE(c.booConsultar(
        SentenciaSQL("SELECT COD, TXA AS cod, TXB, ORD AS TXB, '' AS \"\" FROM L ORDER BY ORD"), filas));
    ASSERT_EQ(filas.count(), 3);
    const char* esperadas[][4] = {
        {"2", "dos", "bi", "2"}, {"9", "nueve", "bederatzi", "9"}, {"10", "diez", "hamar", "10"}};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const auto fila = filas.objectAt<Collection>(i);
        ASSERT_EQ(fila->count(), 5);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(fila->item(k + 1).toText(), esperadas[i - 1][k]);
        EXPECT_EQ(fila->text("cod"), esperadas[i - 1][0]);
        EXPECT_EQ(fila->text("TXB"), esperadas[i - 1][2]);
        EXPECT_EQ(fila->keyAt(2), "");
        EXPECT_EQ(fila->keyAt(4), "");
        EXPECT_EQ(fila->keyAt(5), "");
    }
}

TEST(ConexionBD, AStatementThatMustChangeARowAndChangesNoneFails) {
    TempDatabase t({kEsquema});
    ConexionBDSqlite c;
    ASSERT_TRUE(c.booAbrir(t.path(), 0, false));
    // Without the demand, an UPDATE of nothing is a success.
    EXPECT_TRUE(c.booEjecutar(SentenciaSQL("UPDATE P SET N = 1 WHERE NIF = ?", {Value("x")}), true, false));
    // Demanded by the caller, or by the statement addressing one record.
    EXPECT_FALSE(c.booEjecutar(SentenciaSQL("UPDATE P SET N = 1 WHERE NIF = ?", {Value("x")}), true, true));
    // A failure caused by the demanded change is marked notifiable when the second argument is
    // true.
    EXPECT_TRUE(c.booErrorNotificable());
    // The third SentenciaSQL argument true marks a statement that addresses one record, so the
    // delete fails even with both flags false. With the second argument false, the failure is not
    // marked notifiable.
    EXPECT_FALSE(
        c.booEjecutar(SentenciaSQL("DELETE FROM P WHERE NIF = ?", {Value("x")}, true), false, false));
    EXPECT_FALSE(c.booErrorNotificable());
    // A constraint failure is notifiable when the caller says so.
    ASSERT_TRUE(c.booEjecutar(SentenciaSQL("INSERT INTO P (NIF) VALUES ('A')"), true, false));
    // 'a' collides with 'A' because NIF uses COLLATE NOCASE, so the primary key rejects the
    // insert.
    EXPECT_FALSE(c.booEjecutar(SentenciaSQL("INSERT INTO P (NIF) VALUES ('a')"), true, false));
    EXPECT_TRUE(c.booErrorNotificable());
    // The update finds row 'A' through the case-insensitive comparison. The demanded change
    // therefore happens, and the notifiable flag and the last error are both cleared.
    EXPECT_TRUE(c.booEjecutar(SentenciaSQL("UPDATE P SET N = 2 WHERE NIF = 'a'"), true, true));
    EXPECT_FALSE(c.booErrorNotificable());
    EXPECT_TRUE(c.strUltimoError().isEmpty());
}

// The connection's own failures (closed, no record changed) are told in the
// program's language, as every store shows them.
TEST(ConexionBD, ItsOwnFailuresSpeakTheProgramsLanguage) {
    TempDatabase t({kEsquema});
    // Each tuple gives a language code, the text expected while the connection is closed, and the
    // text expected when no record changed.
    for (const auto& [idioma, cerrada, sinRegistro] :
         {std::tuple{"C", "La base de datos no está abierta", "No se encontró el registro"},
          {"E", "Datu-basea ez dago irekita", "Ez da erregistroa aurkitu"}}) {
        SCOPED_TRACE(idioma);
        setStandardTextsLanguage(QLatin1String(idioma));
        ConexionBDSqlite c;
        int estado = 0;
        EXPECT_FALSE(c.booEjecutar(SentenciaSQL("UPDATE P SET N = 1"), true, false, estado));
        EXPECT_EQ(c.strUltimoError(), QString::fromUtf8(cerrada));
        EXPECT_EQ(estado, 91);
        Collection lote;
        lote.add(Value("UPDATE P SET N = 1"));
        EXPECT_FALSE(c.booEjecutarLote(lote));
        EXPECT_EQ(c.strUltimoError(), QString::fromUtf8(cerrada));

        ASSERT_TRUE(c.booAbrir(t.path(), 0, false));
        EXPECT_FALSE(c.booEjecutar(SentenciaSQL("UPDATE P SET N = 1 WHERE NIF = ?", {Value("x")}), true, true,
                                   estado));
        EXPECT_EQ(c.strUltimoError(), QString::fromUtf8(sinRegistro));
        lote.clear();
        // comoValor turns a statement, together with its one-record flag, into a batch item. A
        // plain text Value is accepted as an item too, as the earlier add shows.
        lote.add(SentenciaSQL::comoValor(SentenciaSQL("DELETE FROM P WHERE NIF = 'x'", {}, true)));
        EXPECT_FALSE(c.booEjecutarLote(lote));
        EXPECT_EQ(c.strUltimoError(), QString::fromUtf8(sinRegistro));
    }
    // Puts the default language back so that later tests in the same process see the default
    // texts.
    setStandardTextsLanguage(QStringLiteral("C"));
}

TEST(ConexionBD, ABatchRunsWhollyOrNotAtAll) {
    TempDatabase t({kEsquema});
    ConexionBDSqlite c;
    ASSERT_TRUE(c.booAbrir(t.path(), 0, false));
    Collection lote;
    lote.add(Value("INSERT INTO P (NIF) VALUES ('1')"));
    lote.add(SentenciaSQL::comoValor(SentenciaSQL("INSERT INTO P (NIF) VALUES (?)", {Value("2")})));
    lote.add(Value("INSERT INTO P (NIF) VALUES ('1')")); // duplicate key
    // The third insert repeats key '1'. The whole batch fails, and the count of 0 shows that the
    // first two inserts were undone as well.
    EXPECT_FALSE(c.booEjecutarLote(lote));
    Collection filas;
    ASSERT_TRUE(c.booConsultar(SentenciaSQL("SELECT count(*) FROM P"), filas));
    EXPECT_EQ(filas.objectAt<Collection>(1)->item(1), Value(0));

    // Collection indices start at 1, so remove(3) drops the duplicate, and the two remaining
    // inserts are then stored.
    lote.remove(3);
    EXPECT_TRUE(c.booEjecutarLote(lote));
    Collection despues;
    ASSERT_TRUE(c.booConsultar(SentenciaSQL("SELECT count(*) FROM P"), despues));
    EXPECT_EQ(despues.objectAt<Collection>(1)->item(1), Value(2));
}

TEST(ConexionBD, ListsAreKeyedByCodeInTheirOrderAndTakeOnlySafeNames) {
    TempDatabase t({kEsquema});
    ConexionBDSqlite c;
    ASSERT_TRUE(c.booAbrir(t.path(), 0, true));
    Collection listas;
    int estado = 0;
    // Each list is stored in the collection under its key. With the numeric flag true the codes
    // sort as numbers (2, 9, 10); with it false they sort as text, so '10' comes first. Each item
    // is keyed "K_" plus its code and holds CODIGO, DES_CAS and DES_EUS, where the third holds the
    // second text column.
    ASSERT_TRUE(c.booCargarLista("NUM", "COD", true, "TXA", "TXB", "COD", "L", listas, estado));
    ASSERT_TRUE(c.booCargarLista("TXT", "COD", false, "TXA", "TXB", "COD", "L", listas, estado));
    auto num = listas.object<Collection>("NUM");
    auto txt = listas.object<Collection>("TXT");
    EXPECT_EQ(num->keyAt(1), "K_2");
    EXPECT_EQ(num->keyAt(3), "K_10");
    EXPECT_EQ(txt->keyAt(1), "K_10"); // text order
    auto item = num->object<Collection>("K_9");
    EXPECT_EQ(item->text("CODIGO"), "9");
    EXPECT_EQ(item->text("DES_CAS"), "nueve");
    EXPECT_EQ(item->text("DES_EUS"), "bederatzi");
    EXPECT_EQ(item->item(3).toText(), "bederatzi");

    // A table name or code column that is more than an identifier is refused. The status is set
    // and nothing is added under the key.
    EXPECT_FALSE(
        c.booCargarLista("MAL", "COD", false, "TXA", "TXB", "COD", "L; DROP TABLE L", listas, estado));
    EXPECT_FALSE(c.booCargarLista("MAL", "COD FROM L --", false, "TXA", "TXB", "COD", "L", listas, estado));
    EXPECT_NE(estado, 0);
    EXPECT_FALSE(listas.contains("MAL"));
}
