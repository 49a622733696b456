// The agricultural activities page of model 310 driven with real widgets
// offscreen on the program's reference data: codes checked against the list
// "SA", epigraph 91100 with its extension kept through every visit, the
// payment computed from the quarter's income.
#include "PaginaSimplificadaPrueba.h"

#include "pages_simplified/F_ACT2.h"

namespace {
class PaginaAgricola : public PaginaSimplificadaPrueba<F_ACT2> {
protected:
    PaginaAgricola() : PaginaSimplificadaPrueba("310", "F_ACT2") {}
};

TEST_F(PaginaAgricola, UnCodigoDeLaListaSeDescribeYCalculaElIngreso) {
    abrir();
    teclear(15, "01100");
    EXPECT_EQ(campo("EPI_ACT_1"), QStringLiteral("01100"));
    EXPECT_EQ(campo("DECLARACION", "ACTIVIDAD_1"), QStringLiteral("Ganadería independiente: ganado bovino"));
    // 25000 x 2 % x 35 % in 2007 = 175.00
    teclear(1, "25000");
    EXPECT_EQ(Value(campo("INGR_ACT_1")).toCurrency(), Currency::fromUnits(175));
    EXPECT_TRUE(p->txt(4)->booBloqueado());

    // Another code of the list empties the row's income first.
    teclear(15, "01700");
    EXPECT_EQ(campo("DECLARACION", "ACTIVIDAD_1"), QStringLiteral("Apicultura"));
    EXPECT_TRUE(Value(campo("INGR_TRIM_1")).toCurrency().isZero());
    EXPECT_TRUE(Value(campo("INGR_ACT_1")).toCurrency().isZero());
}

TEST_F(PaginaAgricola, UnCodigoFueraDeLaListaVaciaLaFilaYAbreLaLista) {
    abrir();
    teclear(16, "01100");
    prompts.expectChoice(QStringLiteral("Régimen Simplificado - Epígrafe"), -1);
    teclear(16, "41910");
    QTest::qWait(20);
    EXPECT_EQ(p->txt(16)->Text(), QString());
    EXPECT_EQ(campo("EPI_ACT_2"), QString());
    EXPECT_EQ(campo("DECLARACION", "ACTIVIDAD_2"), QString());
}

TEST_F(PaginaAgricola, El91100GuardaSuExtensionEnCadaVisita) {
    abrir();
    prompts.expectChoice(QStringLiteral("Seleccionar la descripción de la actividad"), 0);
    teclear(15, "91100");
    EXPECT_EQ(campo("EPI_ACT_1"), QStringLiteral("911001"));
    EXPECT_EQ(campo("ACT_EXT_1"), QStringLiteral("1"));
    EXPECT_EQ(campo("DECLARACION", "ACTIVIDAD_1"),
              QStringLiteral("Servicios de cría, guarda y engorde de ganado"));
    EXPECT_EQ(p->txt(15)->Text(), QStringLiteral("91100"));

    // Leaving the box again, and another box, keeps the code and its extension; nothing is asked.
    p->txt(15)->Enfocar();
    teclear(15, "91100");
    teclear(1, "8000");
    EXPECT_EQ(campo("EPI_ACT_1"), QStringLiteral("911001"));
    EXPECT_EQ(campo("ACT_EXT_1"), QStringLiteral("1"));
    // 8000 x 6 % x 35 % = 168.00
    EXPECT_EQ(Value(campo("INGR_ACT_1")).toCurrency(), Currency::fromUnits(168));

    // Clearing the code clears its extension with it.
    teclear(15, "");
    EXPECT_EQ(campo("EPI_ACT_1"), QString());
    EXPECT_EQ(campo("ACT_EXT_1"), QString());
}

TEST_F(PaginaAgricola, UnaDeclaracionGuardadaConExtensionSeAbreConElCodigo) {
    poner("DEC_310", "EPI_ACT_1", Value(QStringLiteral("911002")));
    poner("DEC_310", "ACT_EXT_1", Value(QStringLiteral("2")));
    abrir();
    EXPECT_EQ(p->txt(15)->Text(), QStringLiteral("91100"));
    teclear(1, "100");
    EXPECT_EQ(campo("EPI_ACT_1"), QStringLiteral("911002"));
    EXPECT_EQ(campo("ACT_EXT_1"), QStringLiteral("2"));
}
} // namespace
