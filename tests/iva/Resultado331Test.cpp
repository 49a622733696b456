// The result page of model 331 ("F_RESUL3"): the credit of box 39 split into
// the territory's refund (at most box 38) and the rest to compensate, the
// variable amounts added to the refund only while there is one, and the
// page's findings. Every expected amount is worked out by hand below.
#include "ApoyoIVA.h"

#include "components/GestorErrores.h"

#include <gtest/gtest.h>

namespace {

const QString O = QStringLiteral("DEC_331");

struct Caso {
    const char* nombre;
    // Inputs: boxes 38, 39, 42 and 43.
    const char *maxDev, *resDif, *var1, *var2;
    // Expected: boxes 40, 41, 44 and the variation of values.
    const char *devVnz, *resComp, *resDev, *varVal;
    QStringList hallazgos;
};

TEST(Resultado331, ReparteElCreditoEntreDevolucionYCompensacion) {
    const Caso casos[] = {
        // Credit 1.500,00 within a maximum of 2.000,00: all refunded.
        {"todoADevolver", "2000", "-1500", "0", "0", "1500", "0", "1500", "0", {}},
        // Credit 1.500,00, maximum 600,25: 600,25 refunded, 1.500,00 - 600,25 = 899,75 carried forward.
        {"limitadoPorElMaximo", "600.25", "-1500", "0", "0", "600.25", "899.75", "600.25", "0", {}},
        // Credit exactly the maximum: nothing carried forward.
        {"justoElMaximo", "0.01", "-0.01", "0", "0", "0.01", "0", "0.01", "0", {}},
        // No maximum worked out: the whole credit 0,99 carried forward.
        {"sinMaximo", "0", "-0.99", "0", "0", "0", "0.99", "0", "0", {}},
        // A result that is no credit refunds and carries nothing.
        {"resultadoPositivo", "500", "250", "0", "0", "0", "0", "0", "0", {}},
        // Variable amounts: 1.000,00 + 120,50 - 20,10 = 1.100,40; their variation 100,40.
        {"conImportesVariables", "5000", "-1000", "120.5", "-20.1", "1000", "0", "1100.4", "100.4", {}},
        // 300,00 refunded less 300,01 of variable amounts: -0,01, refused.
        {"variablesMayoresQueLaDevolucion",
         "300",
         "-800",
         "-300.01",
         "0",
         "300",
         "500",
         "-0.01",
         "-300.01",
         {"560:DEC_331.RES_DEV:E"}},
        // No refund: the variable amounts do not count, and the user is told.
        {"variablesSinDevolucion", "0", "-50", "10", "5", "0", "50", "0", "0", {"561:DEC_331.VAR1_VAL:A"}},
    };
    EntornoIVA e;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_331"});
        auto importe = [](const char* t) { return Value(Currency::fromPlainText(QLatin1String(t))); };
        e.poner(*datos, "DECLARACION", "MODELO", Value("331"));
        e.poner(*datos, O, "MAX_DEV", importe(c.maxDev));
        e.poner(*datos, O, "RES_DIF", importe(c.resDif));
        e.poner(*datos, O, "VAR1_VAL", importe(c.var1));
        e.poner(*datos, O, "VAR2_VAL", importe(c.var2));
        e.iva().CalcularPantalla(*datos, "F_RESUL3");
        auto leido = [&](const char* campo) { return e.valor(*datos, O, QLatin1String(campo)).toCurrency(); };
        EXPECT_EQ(leido("DEV_VNZ"), importe(c.devVnz).toCurrency());
        EXPECT_EQ(leido("RES_COMP"), importe(c.resComp).toCurrency());
        EXPECT_EQ(leido("RES_DEV"), importe(c.resDev).toCurrency());
        EXPECT_EQ(leido("VAR_VAL"), importe(c.varVal).toCurrency());
        // The boxes the adjustments page computes stay as they were.
        EXPECT_EQ(leido("RES_DIF"), importe(c.resDif).toCurrency());
        EXPECT_EQ(leido("MAX_DEV"), importe(c.maxDev).toCurrency());
        ListaErrores lista;
        const bool ok = e.iva().booValidarPantalla(*datos, lista, "F_RESUL3", nullptr);
        EXPECT_EQ(hallazgos(lista), c.hallazgos);
        EXPECT_EQ(ok, !c.hallazgos.join(QString()).endsWith(QLatin1String(":E")));
    }
}

} // namespace
