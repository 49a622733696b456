// The agricultural activities page of model 391 driven with real widgets
// offscreen, on the program's reference data: a typed code is checked
// against the annual list and its description follows it; one that fails
// opens the list of the row and stays as typed when the list is declined;
// the list never offers the forestry and sharecropping codes, and a pick
// writes the code and description and leaves the amounts; the quotas follow
// the income; the main activity not carried out leaves the row's amounts;
// Next and Previous stand under their own indexes.
#include "PaginaSimplificadaPrueba.h"

#include "pages_simplified/F_ACT2.h"

namespace {
class PaginaAgricola391 : public PaginaSimplificadaPrueba<F_ACT4> {
protected:
    PaginaAgricola391() : PaginaSimplificadaPrueba("391", "F_ACT4") {}
};

TEST_F(PaginaAgricola391, UnCodigoTecleadoSeDescribeYLasCuotasSiguenAlIngreso) {
    abrir();
    for (int caja : {6, 9, 12, 15, 24, 0})
        EXPECT_TRUE(p->txt(caja)->booBloqueado()) << caja;
    EXPECT_FALSE(p->txt(21)->booBloqueado());
    teclear(18, "01100");
    EXPECT_EQ(campo("EPI_ACT_1"), QStringLiteral("01100"));
    EXPECT_EQ(campo(QStringLiteral("DECLARACION"), QStringLiteral("ACTIVIDAD_1")),
              QStringLiteral("Ganadería independiente: ganado bovino"));
    // 25000 x 2 % = 500.00; 1 % = 5.00 and the user's 45.00: 50.00; 450.00
    teclear(3, "25000");
    teclear(21, "45");
    EXPECT_EQ(importe("CUOTA_DEVENG_AG_1"), Currency::fromUnits(500));
    EXPECT_EQ(importe("CUOTA_SOPORT_AG_1"), Currency::fromUnits(50));
    EXPECT_EQ(importe("CUOTA_AGF_REG_SIMPL_1"), Currency::fromUnits(450));
    EXPECT_EQ(p->txt(15)->Text(), QStringLiteral("450,00"));

    // Another code keeps the amounts and takes its own description; a blank one none.
    p->txt(18)->Enfocar();
    teclear(18, "01700");
    EXPECT_EQ(campo(QStringLiteral("DECLARACION"), QStringLiteral("ACTIVIDAD_1")),
              QStringLiteral("Apicultura"));
    EXPECT_EQ(importe("VOL_INGR_AG_1"), Currency::fromUnits(25000));
    // 25000 x 3 % = 750.00; 7.50 + 45.00; 697.50
    EXPECT_EQ(importe("CUOTA_AGF_REG_SIMPL_1"), Currency::fromPlainText(QStringLiteral("697.5")));
    p->txt(18)->Enfocar();
    teclear(18, "");
    EXPECT_EQ(campo("EPI_ACT_1"), QString());
    EXPECT_EQ(campo(QStringLiteral("DECLARACION"), QStringLiteral("ACTIVIDAD_1")), QString());
}

TEST_F(PaginaAgricola391, UnCodigoQueNoAdmiteElAnualAbreLaListaSinLosExcluidos) {
    abrir();
    // Declined: the typed code stays in the box and in memory; the store refuses it.
    prompts.expectChoice(QStringLiteral("Régimen Simplificado - Epígrafe"), -1);
    teclear(19, "06910");
    QTest::qWait(20);
    EXPECT_EQ(p->txt(19)->Text(), QStringLiteral("06910"));
    EXPECT_EQ(campo("EPI_ACT_2"), QStringLiteral("06910"));
    ASSERT_FALSE(prompts.calls().empty());
    const QString filas = prompts.calls().back().text;
    EXPECT_TRUE(filas.contains(QStringLiteral("01100 - ")));
    for (const char* excluido : {"06910", "06920", "06930", "06940", "02210", "02410"})
        EXPECT_FALSE(filas.contains(QLatin1String(excluido))) << excluido;

    // Picked: 01100, 01200, 01300, 01400, 01500, 01700, 91100; the pick replaces the code.
    teclear(4, "1000");
    prompts.expectChoice(QStringLiteral("Régimen Simplificado - Epígrafe"), 6);
    Manos::clic(p->control<QPushButton>(QStringLiteral("cmdL"), 1));
    QTest::qWait(20);
    EXPECT_EQ(campo("EPI_ACT_2"), QStringLiteral("91100"));
    EXPECT_EQ(campo(QStringLiteral("DECLARACION"), QStringLiteral("ACTIVIDAD_2")),
              QStringLiteral("Servicios agrícolas y ganaderos"));
    EXPECT_EQ(importe("VOL_INGR_AG_2"), Currency::fromUnits(1000));
    // 1000 x 6 % = 60.00; 0.60; 59.40
    EXPECT_EQ(importe("CUOTA_AGF_REG_SIMPL_2"), Currency::fromPlainText(QStringLiteral("59.4")));
}

TEST_F(PaginaAgricola391, LaActividadPrincipalNoEjercidaVaciaSoloElCodigo) {
    poner("DECLARANTE", "ACT_EPI", Value(QStringLiteral("01100")));
    poner("DEC_391", "NO_ACT_PPAL", Value(QStringLiteral("S")));
    poner("DEC_391", "EPI_ACT_1", Value(QStringLiteral("01100")));
    poner("DEC_391", "VOL_INGR_AG_1", Value(Currency::fromUnits(1000)));
    poner("DEC_391", "USU_CTA_SOP_AG_1", Value(Currency::fromUnits(3)));
    abrir();
    EXPECT_EQ(p->txt(18)->Text(), QString());
    EXPECT_EQ(campo("EPI_ACT_1"), QString());
    EXPECT_EQ(importe("VOL_INGR_AG_1"), Currency::fromUnits(1000));
    EXPECT_EQ(importe("USU_CTA_SOP_AG_1"), Currency::fromUnits(3));
    EXPECT_TRUE(importe("CUOTA_DEVENG_AG_1").isZero());
}

TEST_F(PaginaAgricola391, SiguienteYAnteriorGuardanYCierran) {
    struct Caso {
        int boton;
        bool siguiente, anterior;
    };
    for (const Caso c : {Caso{2, true, false}, Caso{3, false, true}}) {
        SetUp();
        abrir();
        teclear(18, "01100");
        Manos::clic(p->control<QPushButton>(QStringLiteral("Cmd"), c.boton));
        EXPECT_FALSE(p->isVisible()) << c.boton;
        EXPECT_EQ(p->booSiguiente, c.siguiente) << c.boton;
        EXPECT_EQ(p->booAnterior, c.anterior) << c.boton;
        EXPECT_EQ(registro->intGuardados, 1) << c.boton;
        registro->intGuardados = 0;
    }
}
} // namespace
