/*
 * Checks the message manager, which loads one application's rows from a MENSAJES table and answers
 * texts by group, number and language. Spanish is the fallback when no other text is found.
 * kMensajes builds a small table with two applications, so the test can see that only the one
 * asked for is loaded. The second test checks that the reference database holds each listed
 * message by group and number.
 */
#include "ComponentFixtures.h"

#include "components/impl/GestorMensajesBD.h"
#include "core/RuntimeError.h"

#include <gtest/gtest.h>

namespace {
const char* kMensajes =
    "CREATE TABLE MENSAJES (APLICACION TEXT, GRUPO TEXT, NUMERO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT);\n"
    "INSERT INTO MENSAJES VALUES ('IVA', 'PAN', 1, 'uno', 'bat'), ('IVA', 'PAN', 2, 'dos', ''),\n"
    "  ('IVA', 'CLS', 1, 'clase', 'klasea'), ('OTR', 'PAN', 3, 'ajeno', 'arrotza');\n";
}

TEST(GestorMensajes, TextsByGroupNumberAndLanguage) {
    // The table is created in a temporary database that lives until the end of the test.
    TempDatabase t({kMensajes});
    GestorMensajesBD m;
    ASSERT_TRUE(m.booInicializar(t.path(), "IVA", "IVA"));
    struct Case {
        const char* grupo;
        int numero;
        const char* idioma;
        const char* texto;
    } cases[] = {
        {"PAN", 1, "C", "uno"},   {"PAN", 1, "E", "bat"}, {"PAN", 1, "X", "uno"}, {"pan", 1, "E", "bat"},
        {"CLS", 1, "C", "clase"}, {"PAN", 2, "E", "dos"}, // no Basque text: the Spanish one
    };
    for (const auto& c : cases)
        EXPECT_EQ(m.strTextoMensaje(c.grupo, c.numero, c.idioma), c.texto) << c.grupo << c.numero;
    // A missing message is an error naming it, never an empty box; other programs' messages are not loaded.
    try {
        m.strTextoMensaje("PAN", 99, "C");
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_TRUE(e.description().contains("PAN 99"));
    }
    // Message PAN 3 exists only for OTR, so under IVA it is absent and asking for its text throws.
    EXPECT_FALSE(m.booExisteMensaje("PAN", 3));
    EXPECT_THROW(m.strTextoMensaje("PAN", 3, "C"), RuntimeError);

    GestorMensajesBD otro;
    // The application must match as stored: "iva" finds no rows and returns false, as does an
    // application with no messages. A file that does not exist throws.
    EXPECT_FALSE(otro.booInicializar(t.path(), "iva", "IVA"));
    EXPECT_FALSE(otro.booInicializar(t.path(), "NUL", "NUL"));
    EXPECT_THROW(otro.booInicializar(t.path() + ".no", "IVA", "IVA"), RuntimeError);
}

TEST(GestorMensajes, TheReferenceDatabaseHoldsTheMessagesThePartsName) {
    GestorMensajesBD m;
    ASSERT_TRUE(m.booInicializar(referenceDatabasePath(), "IVA", "IVA"));
    for (int n : {1,  3,  4,  6,  7,  10, 23, 37, 41, 42, 52, 53, 54, 57,
                  58, 59, 62, 63, 64, 65, 67, 68, 69, 70, 71, 72, 73, 74})
        EXPECT_TRUE(m.booExisteMensaje("PAN", n)) << "PAN " << n;
    for (int n : {7, 9, 10, 11, 12, 14, 15, 18, 22, 23})
        EXPECT_TRUE(m.booExisteMensaje("VAL", n)) << "VAL " << n;
    for (int n = 1; n <= 8; ++n)
        EXPECT_TRUE(m.booExisteMensaje("ADJ", n)) << "ADJ " << n;
    EXPECT_TRUE(m.booExisteMensaje("CLS", 2));
    EXPECT_TRUE(m.booExisteMensaje("CLS", 4));
    EXPECT_TRUE(m.booExisteMensaje("INF", 0));
}
