// The rules of the last three pages of model 310 and the whole return:
// worked returns whose boxes are worked out by hand (Liquidaciones310.h),
// the manual-quota mark, the pages' checks and the filing check.
#include "ApoyoIVA.h"
#include "Liquidaciones310.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using namespace liquidaciones;

namespace {
const QString DEC = QStringLiteral("DECLARACION");
const QString M = QStringLiteral("DEC_310");

DataSetPtr nueva310(EntornoIVA& e, int ejercicio) {
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_310", "CABECERA"});
    e.poner(*datos, DEC, "MODELO", Value("310"));
    e.poner(*datos, DEC, "EJERCICIO", Value(ejercicio));
    e.poner(*datos, DEC, "PERIODO", Value("1"));
    return datos;
}

class Liquidaciones310 : public ::testing::TestWithParam<Liquidacion310> {};

TEST_P(Liquidaciones310, CadaCasillaAlCentimo) {
    const Liquidacion310& l = GetParam();
    EntornoIVA e;
    auto datos = nueva310(e, l.ejercicio);
    escribirLiquidacion310(l, [&](const char* objeto, const char* campo, const Value& v) {
        e.poner(*datos, QLatin1String(objeto), QLatin1String(campo), v);
    });
    e.iva().RecalcularDeclaracion(*datos);
    for (const auto& [campo, valor] : casillas310(l))
        EXPECT_EQ(e.valor(*datos, M, QLatin1String(campo)).toCurrency(), importe(valor).toCurrency())
            << campo;

    // The return is whole: recalculated again, nothing moves.
    auto antes = datos->copy();
    e.iva().RecalcularDeclaracion(*datos);
    for (const auto& [campo, valor] : casillas310(l))
        EXPECT_EQ(e.valor(*datos, M, QLatin1String(campo)), e.valor(*antes, M, QLatin1String(campo)))
            << campo;
}

INSTANTIATE_TEST_SUITE_P(Trimestral, Liquidaciones310, ::testing::ValuesIn(kLiquidaciones310),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The pages, each recalculating its own screen in the order of the chain,
// reach the same boxes as the whole return's recalculation; the activities'
// pages bring the totals and the result along.
TEST(Liquidacion310, LasPaginasEnOrdenDanLoMismoQueLaDeclaracion) {
    // Activities of all three kinds.
    const Liquidacion310& l = *std::find_if(
        std::begin(kLiquidaciones310), std::end(kLiquidaciones310),
        [](const Liquidacion310& c) { return c.nombre == std::string("modulosComisionesYAgricola"); });
    ASSERT_STREQ(l.nombre, "modulosComisionesYAgricola");
    EntornoIVA e;
    auto datos = nueva310(e, l.ejercicio);
    escribirLiquidacion310(l, [&](const char* objeto, const char* campo, const Value& v) {
        e.poner(*datos, QLatin1String(objeto), QLatin1String(campo), v);
    });
    for (const char* pantalla : {"F_ACT1", "F_ACT2", "F_ACT_RG1", "F_REGU4", "F_RESUL4"})
        e.iva().CalcularPantalla(*datos, QLatin1String(pantalla));
    EXPECT_EQ(e.valor(*datos, M, "RESULTADO").toCurrency(), importe(138787).toCurrency());
    for (const auto& [campo, valor] : casillas310(l))
        EXPECT_EQ(e.valor(*datos, M, QLatin1String(campo)).toCurrency(), importe(valor).toCurrency())
            << campo;
}

// The general-regime part alone: the rate always, the quota only while the
// mark is "" or "N" (exactly), the result always.
TEST(Liquidacion310, MarcaDeCuotaManual) {
    EntornoIVA e;
    const std::pair<const char*, bool> casos[] = {
        {"", true}, {"N", true}, {"S", false}, {"n", false}, {"X", false}};
    for (const auto& [marca, calculada] : casos) {
        SCOPED_TRACE(marca);
        auto datos = nueva310(e, 2006);
        e.poner(*datos, M, "ACT_RG_MANUAL", Value(QLatin1String(marca)));
        e.poner(*datos, M, "BASE_IMP", Value("1000"));
        e.poner(*datos, M, "CUOTA_IVA_DEV", Value("150"));
        e.poner(*datos, M, "CUOTA_IVA_DEDU", Value("20"));
        e.iva().CalcularPantalla(*datos, "F_ACT_RG1");
        EXPECT_EQ(e.valor(*datos, M, "TIPO").toCurrency(), Currency::fromUnits(16));
        EXPECT_EQ(e.valor(*datos, M, "CUOTA_IVA_DEV").toCurrency(),
                  Currency::fromUnits(calculada ? 160 : 150));
        EXPECT_EQ(e.valor(*datos, M, "CUOTA_RES_REG_GEN").toCurrency(),
                  Currency::fromUnits(calculada ? 140 : 130));
        // A quota typed by hand that is not the base at the rate is only asked about.
        ListaErrores lista;
        EXPECT_TRUE(e.iva().booValidarPantalla(*datos, lista, "F_ACT_RG1", nullptr));
        EXPECT_EQ(hallazgos(lista), calculada ? QStringList() : QStringList{"32:DEC_310.CUOTA_IVA_DEV:A"});
    }
}

// The checks of the three pages, one finding each.
TEST(Liquidacion310, HallazgosDeLasPaginas) {
    struct Caso {
        const char* nombre;
        const char* pantalla;
        std::vector<std::pair<const char*, const char*>> campos;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"base negativa", "F_ACT_RG1", {{"BASE_IMP", "-1"}}, {"30:DEC_310.BASE_IMP:E"}},
        {"deducible negativo", "F_ACT_RG1", {{"CUOTA_IVA_DEDU", "-1"}}, {"30:DEC_310.CUOTA_IVA_DEDU:E"}},
        {"cuota manual que corresponde",
         "F_ACT_RG1",
         {{"ACT_RG_MANUAL", "S"}, {"BASE_IMP", "100"}, {"CUOTA_IVA_DEV", "16"}},
         {}},
        {"cuota manual negativa",
         "F_ACT_RG1",
         {{"ACT_RG_MANUAL", "S"}, {"CUOTA_IVA_DEV", "-16"}},
         {"30:DEC_310.CUOTA_IVA_DEV:E", "32:DEC_310.CUOTA_IVA_DEV:A"}},
        {"adquisiciones negativas",
         "F_REGU4",
         {{"IVA_DEV_ADQ_INT", "-0.01"}},
         {"30:DEC_310.IVA_DEV_ADQ_INT:E"}},
        {"compensar negativo", "F_REGU4", {{"CUOTA_COMPENSAR", "-5"}}, {"30:DEC_310.CUOTA_COMPENSAR:E"}},
        {"entregas negativas", "F_REGU4", {{"ENT_INTRA", "-5"}}, {"30:DEC_310.ENT_INTRA:E"}},
        {"recargo negativo a ingresar",
         "F_RESUL4",
         {{"RESULTADO", "10"}, {"RECARGO", "-1"}},
         {"30:DEC_310.RECARGO:E"}},
        // left from a result to pay: neither counted nor refused
        {"intereses negativos a compensar", "F_RESUL4", {{"RESULTADO", "-10"}, {"INT_DEMORA_1", "-1"}}, {}},
        {"complementaria sin lo ingresado antes",
         "F_RESUL4",
         {{"RESULTADO", "10"}, {"AUT_COMP", "S"}, {"AC_RES_ING", "10"}},
         {"601:DEC_310.AC_ING_ANT:A"}},
        {"complementaria que ingresa menos",
         "F_RESUL4",
         {{"RESULTADO", "10"}, {"AUT_COMP", "S"}, {"AC_ING_ANT", "15"}, {"AC_RES_ING", "-5"}},
         {"600:DEC_310.AC_RES_ING:E"}},
        {"no complementaria", "F_RESUL4", {{"RESULTADO", "10"}, {"AC_RES_ING", "-5"}}, {}},
    };
    EntornoIVA e;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto datos = nueva310(e, 2007);
        for (const auto& [campo, valor] : c.campos)
            e.poner(*datos, M, QLatin1String(campo),
                    QLatin1String(campo) == QLatin1String("ACT_RG_MANUAL") ||
                            QLatin1String(campo) == QLatin1String("AUT_COMP")
                        ? Value(QLatin1String(valor))
                        : Value(Currency::fromPlainText(QLatin1String(valor))));
        ListaErrores lista;
        bool bloqueante = false;
        for (const QString& s : c.esperado)
            bloqueante = bloqueante || s.endsWith(QLatin1String(":E"));
        EXPECT_EQ(e.iva().booValidarPantalla(*datos, lista, QLatin1String(c.pantalla), nullptr), !bloqueante);
        EXPECT_EQ(hallazgos(lista), c.esperado);
    }
}

// The filing check of a 310 return: its header, then every page of its
// chain, warnings included.
TEST(Liquidacion310, ValidacionDelModelo) {
    EntornoIVA e;
    auto datos = nueva310(e, 2007);
    e.poner(*datos, "DECLARANTE", "NIF", Value("12345678Z"));
    escribirLiquidacion310(kLiquidaciones310[0], [&](const char* objeto, const char* campo, const Value& v) {
        e.poner(*datos, QLatin1String(objeto), QLatin1String(campo), v);
    });
    e.iva().RecalcularDeclaracion(*datos);
    CollectionPtr h;
    EXPECT_TRUE(e.iva().booValidar310(*datos, h));
    EXPECT_EQ(hallazgosPresentacion(h), QStringList());

    // A finding of each page makes it fail: an activity page's, a warning of the result page's.
    e.poner(*datos, M, "MODULO_3_1", Value(Currency::fromUnits(-1)));
    e.poner(*datos, M, "AUT_COMP", Value("S"));
    h.reset();
    EXPECT_FALSE(e.iva().booValidar310(*datos, h));
    EXPECT_EQ(hallazgosPresentacion(h),
              QStringList({"GRAVE 30 DEC_310.MODULO_3_1", "AVISO 601 DEC_310.AC_ING_ANT"}));

    // A header that fails is reported alone.
    e.poner(*datos, DEC, "PERIODO", Value("0"));
    h.reset();
    EXPECT_FALSE(e.iva().booValidar310(*datos, h));
    EXPECT_EQ(hallazgosPresentacion(h), QStringList({"GRAVE 22 DECLARACION.PERIODO"}));
}
} // namespace
