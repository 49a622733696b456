// The tax component's filing checks of models 310, 390 and 391 and its
// helpers of the filing data file.
#include "ApoyoIVA.h"

#include "core/RuntimeError.h"

#include <gtest/gtest.h>

TEST(PresentacionIVA, LaCabeceraDeLosModelosAnualesYDel310) {
    EntornoIVA e;
    struct Caso {
        const char* modelo;
        const char* nif;
        int ejercicio;
        const char* periodo;
        QStringList hallazgos;
    };
    const Caso casos[] = {
        {"390", "12345678Z", 2007, "0", {}},
        {"391", "12345678Z", 2005, "0", {}},
        {"310", "12345678Z", 2006, "3", {}},
        {"310", "12345678Z", 2006, "0", {"GRAVE 22 DECLARACION.PERIODO"}},
        {"390", "12345678Z", 2007, "4", {"GRAVE 22 DECLARACION.PERIODO"}},
        {"391", " ", 2008, "0", {"GRAVE 1 DECLARANTE.NIF", "GRAVE 522 DECLARACION.EJERCICIO"}},
    };
    for (const Caso& c : casos) {
        const QString modelo = QLatin1String(c.modelo);
        auto d = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_310", "DEC_390", "DEC_391"});
        e.poner(*d, "DECLARANTE", "NIF", Value(c.nif));
        e.poner(*d, "DECLARACION", "MODELO", Value(modelo));
        e.poner(*d, "DECLARACION", "EJERCICIO", Value(c.ejercicio));
        e.poner(*d, "DECLARACION", "PERIODO", Value(c.periodo));
        CollectionPtr h;
        bool pasa = false;
        if (modelo == "310") pasa = e.iva().booValidar310(*d, h);
        if (modelo == "390") pasa = e.iva().booValidar390(*d, h);
        if (modelo == "391") pasa = e.iva().booValidar391(*d, h);
        EXPECT_EQ(pasa, c.hallazgos.isEmpty()) << c.modelo << c.periodo;
        EXPECT_EQ(hallazgosPresentacion(h), c.hallazgos) << c.modelo << c.periodo;
    }
    // A return checked as another model's is refused.
    auto d = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_390"});
    e.poner(*d, "DECLARANTE", "NIF", Value("12345678Z"));
    e.poner(*d, "DECLARACION", "MODELO", Value("391"));
    e.poner(*d, "DECLARACION", "EJERCICIO", Value(2007));
    e.poner(*d, "DECLARACION", "PERIODO", Value("0"));
    CollectionPtr h;
    EXPECT_FALSE(e.iva().booValidar390(*d, h));
}

TEST(PresentacionIVA, LosImportesQueImpidenInternetYLosDatosBancarios) {
    EntornoIVA e;
    struct Caso {
        const char* modelo;
        const char* objeto;
        const char* intDem;
        const char* varVal;
        const char* tipo; // the summary's result type
        bool ok;
        const char* esperadoIntDem;
        const char* esperadoVarVal;
        const char* tipoAnual = nullptr; // the annual summary's stored type, when not the summary's
    };
    const Caso casos[] = {
        {"300", "DEC_300", "INT_DEM", "", "I", true, "12.5", "0"},
        {"320", "DEC_300", "INT_DEM", "", "I", true, "12.5", "0"},
        {"331", "DEC_331", "INT_DEM", "VAR_VAL", "I", true, "12.5", "0.4"},
        {"310", "DEC_310", "INT_DEMORA_1", "", "I", true, "12.5", "0"},
        // model 391: box 134 is the interest (133 the surcharge)
        {"391", "DEC_391", "INTERESES_DEMORA_2", "", "I", true, "12.5", "0"},
        {"391", "DEC_391", "INTERESES_DEMORA_1", "", "I", true, "0", "0"},
        {"391", "DEC_391", "INTERESES_DEMORA_2", "", "S", true, "0", "0"},
        // a complementary refund that pays back is to pay, without interest
        {"391", "DEC_391", "INTERESES_DEMORA_2", "", "I", true, "0", "0", "D"},
        // model 390: box 65 is the interest (64 the surcharge)
        {"390", "DEC_390", "INTDEM", "", "I", true, "12.5", "0"},
        {"390", "DEC_390", "RECARGO", "", "I", true, "0", "0"},
        {"390", "DEC_390", "INTDEM", "", "I", true, "0", "0", "D"},
        {"999", "DEC_300", "INT_DEM", "", "I", false, "0", "0"},
        // interest left from a result to pay does not count on another result
        {"300", "DEC_300", "INT_DEM", "", "C", true, "0", "0"},
        {"331", "DEC_331", "INT_DEM", "VAR_VAL", "D", true, "0", "0.4"},
    };
    for (const Caso& c : casos) {
        auto d = e.conjunto(
            {"DECLARANTE", "DECLARACION", "DEC_300", "DEC_310", "DEC_331", "DEC_390", "DEC_391", "CABECERA"});
        e.poner(*d, "DECLARACION", "MODELO", Value(c.modelo));
        e.poner(*d, "CABECERA", "TIPO_RDO", Value(c.tipo));
        if (QLatin1String(c.objeto) == QLatin1String("DEC_390") ||
            QLatin1String(c.objeto) == QLatin1String("DEC_391"))
            e.poner(*d, c.objeto, "TIPO_RES", Value(c.tipoAnual ? c.tipoAnual : c.tipo));
        e.poner(*d, c.objeto, c.intDem, Value(Currency::fromPlainText("12.5")));
        if (*c.varVal) e.poner(*d, c.objeto, c.varVal, Value(Currency::fromPlainText("0.4")));
        Currency a, b;
        bool ok = !c.ok;
        e.iva().CalcularIntDemVarVal(*d, a, b, ok);
        EXPECT_EQ(ok, c.ok) << c.modelo << c.tipo;
        EXPECT_EQ(a.toPlainText(), c.esperadoIntDem) << c.modelo << c.tipo;
        EXPECT_EQ(b.toPlainText(), c.esperadoVarVal) << c.modelo << c.tipo;
    }
    // The bank fields made ready: blanks around them go.
    auto d = e.conjunto({"DECLARANTE", "DECLARACION"});
    e.poner(*d, "DECLARANTE", "CODENT", Value(" 2095"));
    e.poner(*d, "DECLARANTE", "NUMCTA", Value("0123456789"));
    e.iva().PrepararCuenta(*d);
    EXPECT_EQ(e.texto(*d, "DECLARANTE", "CODENT"), "2095");
    EXPECT_EQ(e.valor(*d, "DECLARANTE", "CODENT").toText(), "2095");
    // Whether the account goes with the return follows the payment, which
    // the result pages decide: until they do, the question fails as such.
    bool cuenta = true;
    e.poner(*d, "DECLARACION", "MODELO", Value("300"));
    EXPECT_THROW(e.iva().booIncluirCuenta(*d, "I", cuenta), RuntimeError);
}
