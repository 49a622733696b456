// The result page of the annual return ("F_RESUL1"): the result of the year
// from the adjustments page's difference and the year's payments and
// refunds, its type, the amount in the box of its type, the complementary
// return, surcharge and interest counted only for a result to pay, and the
// page's findings. Every expected amount is worked out by hand below.
#include "ApoyoIVA.h"

#include "components/GestorErrores.h"

#include <gtest/gtest.h>

namespace {

const QString O = QStringLiteral("DEC_390");

struct Caso {
    const char* nombre;
    // Inputs: boxes 53, 54, 55, the type as stored, the tick, boxes 61, 62, 64 and 65.
    const char *ctaDif, *ingOvd, *devOvd, *tipo, *complementaria, *ingAnt, *devAnt, *recargo, *intdem;
    // Expected: boxes 56, the type, 58, 59, 60, 63 and 66.
    const char *res, *tipoRes, *aComp, *aDev, *aIng, *acResIng, *totDt;
    QStringList hallazgos;
};

TEST(Resultado390, ResultadoDelEjercicioYSuTipo) {
    const Caso casos[] = {
        // 12.500,00 - 10.000,00 paid during the year = 2.500,00 to pay.
        {"aIngresar",
         "12500",
         "10000",
         "0",
         "",
         "",
         "0",
         "0",
         "0",
         "0",
         "2500",
         "I",
         "0",
         "0",
         "2500",
         "0",
         "2500",
         {}},
        // 1.000,00 + 200,00 refunded = 1.200,00; debt 1.200,00 + 60,00 + 15,30 = 1.275,30.
        {"conRecargoEIntereses",
         "1000",
         "0",
         "200",
         "C",
         "",
         "0",
         "0",
         "60",
         "15.3",
         "1200",
         "I",
         "0",
         "0",
         "1200",
         "0",
         "1275.3",
         {}},
        // 3.000,00 - 5.000,00 + 500,00 = -1.500,00: to compensate until the user chooses.
        {"aCompensarPorOmision",
         "3000",
         "5000",
         "500",
         "",
         "",
         "0",
         "0",
         "0",
         "0",
         "-1500",
         "C",
         "1500",
         "0",
         "0",
         "0",
         "0",
         {}},
        // The same credit with a refund chosen from the list: the choice is kept.
        {"aDevolverElegido",
         "3000",
         "5000",
         "500",
         "D",
         "",
         "0",
         "0",
         "0",
         "0",
         "-1500",
         "D",
         "0",
         "1500",
         "0",
         "0",
         "0",
         {}},
        // "To pay" picked from the list for a credit: the result decides.
        {"tipoContrarioAlResultado",
         "-0.01",
         "0",
         "0",
         "I",
         "",
         "0",
         "0",
         "0",
         "0",
         "-0.01",
         "C",
         "0.01",
         "0",
         "0",
         "0",
         "0",
         {}},
        // Surcharge and interest left from a time the result was to pay:
        // neither counted nor refused, even a negative one.
        {"recargoDejadoSinContar",
         "0",
         "700",
         "0",
         "C",
         "",
         "0",
         "0",
         "-5",
         "10",
         "-700",
         "C",
         "700",
         "0",
         "0",
         "0",
         "0",
         {}},
        // 800,00 - 800,00 = 0: its own type, nothing anywhere.
        {"resultadoCero",
         "800",
         "800",
         "0",
         "I",
         "",
         "0",
         "0",
         "25",
         "0",
         "0",
         "S",
         "0",
         "0",
         "0",
         "0",
         "0",
         {}},
        // Complementary: 4.000,00 - 1.000,00 = 3.000,00; 3.000,00 - 2.000,00
        // paid before = 1.000,00; debt 1.000,00 + 50,00 = 1.050,00.
        {"complementaria",
         "4000",
         "1000",
         "0",
         "",
         "S",
         "2000",
         "0",
         "50",
         "0",
         "3000",
         "I",
         "0",
         "0",
         "3000",
         "1000",
         "1050",
         {}},
        // Complementary of a return that was refunded 400,00: 3.000,00 + 400,00 = 3.400,00.
        {"complementariaDeUnaDevolucion",
         "3000",
         "0",
         "0",
         "",
         "S",
         "0",
         "400",
         "0",
         "0",
         "3000",
         "I",
         "0",
         "0",
         "3000",
         "3400",
         "3400",
         {}},
        // 3.000,00 - 3.000,01 paid before = -0,01: no complementary return.
        {"complementariaQuePagaMenos",
         "3000",
         "0",
         "0",
         "",
         "S",
         "3000.01",
         "0",
         "0",
         "0",
         "3000",
         "I",
         "0",
         "0",
         "3000",
         "-0.01",
         "-0.01",
         {"570:DEC_390.AC_RES_ING:E"}},
        // Ticked with nothing from the earlier return: asked.
        {"complementariaSinAnterior",
         "3000",
         "0",
         "0",
         "",
         "S",
         "0",
         "0",
         "0",
         "0",
         "3000",
         "I",
         "0",
         "0",
         "3000",
         "3000",
         "3000",
         {"571:DEC_390.AC_ING_ANT:A"}},
        // Complementary of a refund: 10.000,00 at 16 % less 4.000,00
        // deductible = -2.400,00 to refund now; the earlier return was
        // refunded 3.000,00, 600,00 more than is due: the complementary
        // return pays them back, 3.000,00 - 2.400,00 = 600,00, its whole debt.
        {"complementariaTrasDevolucion",
         "-2400",
         "0",
         "0",
         "D",
         "S",
         "0",
         "3000",
         "0",
         "0",
         "-2400",
         "D",
         "0",
         "2400",
         "0",
         "600",
         "600",
         {}},
        // Refunded exactly what is due: nothing left to pay.
        {"complementariaTrasDevolucionIgual",
         "-2400",
         "0",
         "0",
         "D",
         "S",
         "0",
         "2400",
         "0",
         "0",
         "-2400",
         "D",
         "0",
         "2400",
         "0",
         "0",
         "0",
         {}},
        // Refunded 2.000,00 where 2.400,00 are due: 2.000,00 - 2.400,00 =
        // -400,00, a larger refund, which no complementary return asks.
        {"complementariaQuePideMasDevolucion",
         "-2400",
         "0",
         "0",
         "D",
         "S",
         "0",
         "2000",
         "0",
         "0",
         "-2400",
         "D",
         "0",
         "2400",
         "0",
         "-400",
         "-400",
         {"573:DEC_390.AC_DEV_ANT:E"}},
        // Not complementary: what was typed before the tick went counts nowhere.
        {"devolucionNoComplementaria",
         "-2400",
         "0",
         "0",
         "D",
         "",
         "0",
         "3000",
         "0",
         "0",
         "-2400",
         "D",
         "0",
         "2400",
         "0",
         "0",
         "0",
         {}},
        // A complementary return of a result to compensate settles nothing.
        {"complementariaACompensar",
         "-2400",
         "0",
         "0",
         "C",
         "S",
         "0",
         "0",
         "0",
         "0",
         "-2400",
         "C",
         "2400",
         "0",
         "0",
         "0",
         "0",
         {}},
        // A negative surcharge on a result to pay is refused.
        {"recargoNegativo",
         "100",
         "0",
         "0",
         "",
         "",
         "0",
         "0",
         "-1",
         "0",
         "100",
         "I",
         "0",
         "0",
         "100",
         "0",
         "99",
         {"30:DEC_390.RECARGO:E"}},
    };
    EntornoIVA e;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_390"});
        auto importe = [](const char* t) { return Value(Currency::fromPlainText(QLatin1String(t))); };
        e.poner(*datos, "DECLARACION", "MODELO", Value("390"));
        e.poner(*datos, O, "CTA_DIF", importe(c.ctaDif));
        e.poner(*datos, O, "ING_OVD", importe(c.ingOvd));
        e.poner(*datos, O, "DEV_OVD", importe(c.devOvd));
        e.poner(*datos, O, "TIPO_RES", Value(QLatin1String(c.tipo)));
        e.poner(*datos, O, "AUT_COMP", Value(QLatin1String(c.complementaria)));
        e.poner(*datos, O, "AC_ING_ANT", importe(c.ingAnt));
        e.poner(*datos, O, "AC_DEV_ANT", importe(c.devAnt));
        e.poner(*datos, O, "RECARGO", importe(c.recargo));
        e.poner(*datos, O, "INTDEM", importe(c.intdem));
        e.iva().CalcularPantalla(*datos, "F_RESUL1");
        auto leido = [&](const char* campo) { return e.valor(*datos, O, QLatin1String(campo)).toCurrency(); };
        EXPECT_EQ(leido("RES"), importe(c.res).toCurrency());
        EXPECT_EQ(e.valor(*datos, O, "TIPO_RES").toText(), QLatin1String(c.tipoRes));
        EXPECT_EQ(leido("A_COMP"), importe(c.aComp).toCurrency());
        EXPECT_EQ(leido("A_DEV"), importe(c.aDev).toCurrency());
        EXPECT_EQ(leido("A_ING"), importe(c.aIng).toCurrency());
        EXPECT_EQ(leido("AC_RES_ING"), importe(c.acResIng).toCurrency());
        EXPECT_EQ(leido("TOT_DT"), importe(c.totDt).toCurrency());
        // What the user typed stays as typed.
        EXPECT_EQ(leido("RECARGO"), importe(c.recargo).toCurrency());
        EXPECT_EQ(leido("CTA_DIF"), importe(c.ctaDif).toCurrency());
        ListaErrores lista;
        const bool ok = e.iva().booValidarPantalla(*datos, lista, "F_RESUL1", nullptr);
        EXPECT_EQ(hallazgos(lista), c.hallazgos);
        EXPECT_EQ(ok, !c.hallazgos.join(QString()).contains(QLatin1String(":E")));
    }
}

} // namespace
