/*
 * Checks the error manager over the reference database. An error list keeps its first error apart
 * from its first warning. Message texts come in two languages with the field's caption. A table
 * name that holds more than a name is refused. The fixture names the three tables the manager
 * reads and must initialize them before each test body runs.
 */
#include "ComponentFixtures.h"

#include "components/impl/GestorErroresBD.h"
#include "core/RuntimeError.h"

#include <gtest/gtest.h>

namespace {
struct ErroresTest : ::testing::Test {
    GestorErroresBD g;
    void SetUp() override {
        g.strListaErrores = "LISTA_ERRORES";
        g.strMaestroObjetos = "MAESTRO_OBJETOS";
        g.strObjetos = "OBJETOS";
        g.strRutaBD = referenceDatabasePath();
        // ASSERT in SetUp stops the test before any list is made if the tables cannot be read.
        ASSERT_TRUE(g.booInicializar());
    }
};
} // namespace

TEST_F(ErroresTest, AListGivesItsFirstErrorAndItsFirstWarningApart) {
    ListaErroresPtr lista = g.objNuevaListaErrores();
    EXPECT_EQ(lista->objPrimerError(), nullptr);
    EXPECT_EQ(lista->objPrimerAviso(), nullptr);
    lista->AgregarError(95, "DEC_390", ListaErrores::SegunDefinicion, "PR_GNAL"); // a warning by definition
    // Warning 7 is added after 95, so it does not become the first warning, and no error exists
    // yet.
    lista->AgregarError(7, "DECLARANTE", ListaErrores::Aviso, "ACT_EPI");
    EXPECT_EQ(lista->objPrimerError(), nullptr);
    EXPECT_EQ(lista->objPrimerAviso()->lngCodigo, 95);
    // Code 112, added with kind 0 and the longer argument list, becomes the first error.
    lista->AgregarError(112, "PRORRATA", 0, "$GENERAL", "", 0, 0, "", "", "");
    lista->AgregarError(2, "DECLARANTE", ListaErrores::Error, "NIF", "123");
    EXPECT_EQ(lista->objPrimerError()->lngCodigo, 112);
    EXPECT_EQ(lista->objPrimerAviso()->lngCodigo, 95);
    EXPECT_EQ(lista->intNumeroErrores(), 4);
    EXPECT_TRUE(lista->booHayErrores());
    // Removing the first error from colErrores makes the next one first.
    lista->colErrores().remove(3);
    // colErrores counts from 1. Entries went in as 95, 7, 112 and 2, so remove(3) took out 112 and
    // left 2 as the first error.
    EXPECT_EQ(lista->objPrimerError()->lngCodigo, 2);
    EXPECT_EQ(lista->objPrimerError()->objCampo->strValor, "123");
}

TEST_F(ErroresTest, MessageTextsNameTheFieldAndHandItBack) {
    ListaErroresPtr lista = g.objNuevaListaErrores();
    lista->AgregarError(2, "DECLARANTE", ListaErrores::Error, "NIF", "123");
    QString campo = "antes";
    // strMsgBox builds the text in the language given and writes the field's caption back into
    // campo, replacing "antes".
    EXPECT_EQ(lista->objPrimerError()->strMsgBox(g, "C", campo), "El NIF no es válido. (NIF)");
    EXPECT_EQ(campo, "NIF");
    EXPECT_EQ(lista->objPrimerError()->strMsgBox(g, "E", campo), "IFZ ez da zuzena. (IFZ)");

    EXPECT_EQ(g.objMensajeError(71)->strDesCas, "Este epígrafe no puede declararse en el modelo trimestral.");
    EXPECT_FALSE(g.objMensajeError(71)->strDesEus.isEmpty());
    // An unknown message number throws. An unknown field in objDescripcionCampo gives an empty
    // description instead (last line).
    EXPECT_THROW(g.objMensajeError(9999), RuntimeError);
    EXPECT_EQ(g.objDescripcionCampo("DEC_300", "RESULTADO")->strDesCas, "Resultado de la liquidación");
    EXPECT_EQ(g.objDescripcionCampo("PRORRATA", "$GENERAL")->strDesEus, "Hainbanatzea");
    EXPECT_EQ(g.objDescripcionCampo("PRORRATA", "NO_EXISTE")->strDesCas, "");
}

TEST(GestorErrores, RefusesUnsafeTableNames) {
    GestorErroresBD g;
    // The list table name carries a second statement after a semicolon, so initialization throws
    // rather than returning false.
    g.strListaErrores = "LISTA_ERRORES; DROP TABLE OBJETOS";
    g.strMaestroObjetos = "MAESTRO_OBJETOS";
    g.strObjetos = "OBJETOS";
    g.strRutaBD = referenceDatabasePath();
    EXPECT_THROW(g.booInicializar(), RuntimeError);
}
