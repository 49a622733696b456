// The rules of the later pages of model 391 and the whole return: the
// simplified-regime totals, the general-regime part with its manual mark,
// the totals, the result with its type, and the pages' checks. Every
// expected amount is worked out by hand (Liquidaciones391.h for whole
// returns).
#include "ApoyoIVA.h"
#include "Liquidaciones391.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using namespace liquidaciones;

namespace {
const QString DEC = QStringLiteral("DECLARACION");
const QString M = QStringLiteral("DEC_391");

DataSetPtr nueva391(EntornoIVA& e, int ejercicio) {
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_391", "FACTURAS", "CABECERA"});
    e.poner(*datos, DEC, "MODELO", Value("391"));
    e.poner(*datos, DEC, "EJERCICIO", Value(ejercicio));
    e.poner(*datos, DEC, "PERIODO", Value("0"));
    return datos;
}

Value dato(const char* campo, const char* valor) {
    for (const char* texto : {"ACT_RG_MANUAL", "AUT_COMP", "TIPO_RES"})
        if (QLatin1String(campo) == QLatin1String(texto)) return Value(QLatin1String(valor));
    return Value(Currency::fromPlainText(QLatin1String(valor)));
}

Currency importe(const char* texto) {
    return Currency::fromPlainText(QLatin1String(texto));
}

DataSetPtr escrita391(EntornoIVA& e, const Liquidacion391& l) {
    auto datos = nueva391(e, l.ejercicio);
    escribirLiquidacion391(l, [&](const char* objeto, const char* campo, const Value& v) {
        e.poner(*datos, QLatin1String(objeto), QLatin1String(campo), v);
    });
    return datos;
}

class Liquidaciones391 : public ::testing::TestWithParam<Liquidacion391> {};

TEST_P(Liquidaciones391, CadaCasillaAlCentimo) {
    const Liquidacion391& l = GetParam();
    EntornoIVA e;
    auto datos = escrita391(e, l);
    // The result page's pass over the object, from the typed boxes alone,
    // reaches the boxes of the whole return's recalculation.
    auto objeto = datos->copy();
    e.iva().CalcularObjeto(*objeto, "DEC_391");
    e.iva().RecalcularDeclaracion(*datos);
    for (const auto& [campo, valor] : casillas391(l))
        EXPECT_EQ(e.valor(*objeto, M, QLatin1String(campo)).toCurrency(),
                  liquidaciones::importe(valor).toCurrency())
            << "CalcularObjeto " << campo;
    for (const auto& [campo, valor] : casillas391(l))
        EXPECT_EQ(e.valor(*datos, M, QLatin1String(campo)).toCurrency(),
                  liquidaciones::importe(valor).toCurrency())
            << campo;
    const Cent resultado = e.valor(*datos, M, "RESULTADO").toCurrency().ticks() / 100;
    EXPECT_EQ(e.texto(*datos, M, "TIPO_RES"), QLatin1String(tipoResultado391(resultado, l.tipoElegido)));

    // The return is whole: recalculated again, nothing moves.
    auto antes = datos->copy();
    e.iva().RecalcularDeclaracion(*datos);
    for (const auto& [campo, valor] : casillas391(l))
        EXPECT_EQ(e.valor(*datos, M, QLatin1String(campo)), e.valor(*antes, M, QLatin1String(campo)))
            << campo;
}

INSTANTIATE_TEST_SUITE_P(Anual, Liquidaciones391, ::testing::ValuesIn(kLiquidaciones391),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The pages, each recalculating the screens it recalculates (the activity
// pages bring the totals and the result along; the general-regime page only
// its own, which the totals page takes up at its load), reach the boxes of
// the whole return's recalculation; the result page's object pass too.
TEST(Liquidacion391, LasPaginasEnOrdenDanLoMismoQueLaDeclaracion) {
    const Liquidacion391& l =
        *std::find_if(std::begin(kLiquidaciones391), std::end(kLiquidaciones391),
                      [](const Liquidacion391& c) { return c.nombre == std::string("ajustes"); });
    ASSERT_STREQ(l.nombre, "ajustes");
    Liquidacion391 conGeneral = l;
    conGeneral.base = 1000000; // 1600 more to pay
    EntornoIVA e;
    auto datos = escrita391(e, conGeneral);
    for (const char* pantalla : {"F_ACT3", "F_REGU5", "F_REGU6", "F_RESUL5", "F_ACT4", "F_REGU5", "F_REGU6",
                                 "F_RESUL5", "F_REGU5", "F_ACT_RG", "F_REGU6", "F_RESUL5"})
        e.iva().CalcularPantalla(*datos, QLatin1String(pantalla));
    e.iva().CalcularObjeto(*datos, "DEC_391");
    // 596.50 + 1600 = 2196.50
    EXPECT_EQ(e.valor(*datos, M, "RESULTADO").toCurrency(), importe("2196.5"));
    for (const auto& [campo, valor] : casillas391(conGeneral))
        EXPECT_EQ(e.valor(*datos, M, QLatin1String(campo)).toCurrency(),
                  liquidaciones::importe(valor).toCurrency())
            << campo;
}

// The general-regime part alone: the rate always, the quota only while the
// mark is "" or "N" (exactly), the result the quota less the four deductible boxes.
TEST(Liquidacion391, MarcaDeCuotaManual) {
    EntornoIVA e;
    const std::pair<const char*, bool> casos[] = {
        {"", true}, {"N", true}, {"S", false}, {"n", false}, {"X", false}};
    for (const auto& [marca, calculada] : casos) {
        SCOPED_TRACE(marca);
        auto datos = nueva391(e, 2006);
        e.poner(*datos, M, "ACT_RG_MANUAL", Value(QLatin1String(marca)));
        for (const auto& [campo, valor] : {std::pair{"BASE_IVA_DEVENGADO", "1000"},
                                           {"CUOTA_IVA_DEVENGADO", "150"},
                                           {"IVA_DED_OPER_INT", "20"},
                                           {"IVA_DED_IMPORT", "5"},
                                           {"IVA_DED_ADQ_INT", "3"},
                                           {"IVA_DED_RG_REG_INV", "-2"}})
            e.poner(*datos, M, QLatin1String(campo), dato(campo, valor));
        e.iva().CalcularPantalla(*datos, "F_ACT_RG");
        EXPECT_EQ(e.valor(*datos, M, "TIPO_IVA_DEVENGADO").toCurrency(), Currency::fromUnits(16));
        EXPECT_EQ(e.valor(*datos, M, "CUOTA_IVA_DEVENGADO").toCurrency(),
                  Currency::fromUnits(calculada ? 160 : 150));
        // 160 - 20 - 5 - 3 - (-2) = 134; 150 - 26 = 124
        EXPECT_EQ(e.valor(*datos, M, "RESULTADO_REG_GEN").toCurrency(),
                  Currency::fromUnits(calculada ? 134 : 124));
        ListaErrores lista;
        EXPECT_TRUE(e.iva().booValidarPantalla(*datos, lista, "F_ACT_RG", nullptr));
        EXPECT_EQ(hallazgos(lista),
                  calculada ? QStringList() : QStringList{"32:DEC_391.CUOTA_IVA_DEVENGADO:A"});
    }
}

// The result page: box 125 = 119 - 120 + 121, its type, the box of the type,
// the complementary return and the debt, in which surcharge (133) and
// interest (134) count only for type "I".
TEST(Liquidacion391, ResultadoYSuTipo) {
    struct Caso {
        const char* nombre;
        std::vector<std::pair<const char*, const char*>> entradas;
        // Expected: 125, the type, 127, 128, 129, 132, 135.
        const char *resultado, *tipo, *compensar, *devolver, *ingresar, *restante, *total;
    };
    const Caso casos[] = {
        // 3000 - 2000 + 100 = 1100 to pay; 1100 + 50 + 12.34 = 1162.34
        {"aIngresar",
         {{"DIFERENCIA", "3000"},
          {"INGRESOS_EN_ORV", "2000"},
          {"DEVOLUCIONES_DE_ORV", "100"},
          {"INTERESES_DEMORA_1", "50"},
          {"INTERESES_DEMORA_2", "12.34"}},
         "1100",
         "I",
         "0",
         "0",
         "1100",
         "0",
         "1162.34"},
        // 1000 - 1500 = -500, to compensate until the user chooses
        {"aCompensar",
         {{"DIFERENCIA", "1000"}, {"INGRESOS_EN_ORV", "1500"}},
         "-500",
         "C",
         "500",
         "0",
         "0",
         "0",
         "0"},
        // the user chose a refund
        {"aDevolver",
         {{"DIFERENCIA", "1000"}, {"INGRESOS_EN_ORV", "1500"}, {"TIPO_RES", "D"}},
         "-500",
         "D",
         "0",
         "500",
         "0",
         "0",
         "0"},
        // a chosen "I" does not survive a negative result
        {"tipoIElegidoConNegativo",
         {{"DIFERENCIA", "-10"}, {"TIPO_RES", "I"}},
         "-10",
         "C",
         "10",
         "0",
         "0",
         "0",
         "0"},
        // zero: type "S"; late-payment amounts left from a result to pay count nowhere
        {"sinResultado",
         {{"DIFERENCIA", "2000"},
          {"INGRESOS_EN_ORV", "2000"},
          {"TIPO_RES", "I"},
          {"INTERESES_DEMORA_1", "50"},
          {"INTERESES_DEMORA_2", "10"}},
         "0",
         "S",
         "0",
         "0",
         "0",
         "0",
         "0"},
        // complementary: 1100 - 600 paid before + 40 refunded before = 540; 540 + 20 = 560
        {"complementaria",
         {{"DIFERENCIA", "1100"},
          {"AUT_COMP", "S"},
          {"AC_ING_ANT", "600"},
          {"AC_DEV_ANT", "40"},
          {"INTERESES_DEMORA_2", "20"}},
         "1100",
         "I",
         "0",
         "0",
         "1100",
         "540",
         "560"},
        // complementary of a refund: 1000 - 3400 = -2400 to refund, chosen;
        // 3000 refunded before: 3000 - 2400 = 600 refunded in excess, paid
        // back, the whole debt (surcharge and interest count only for "I")
        {"complementariaTrasDevolucion",
         {{"DIFERENCIA", "1000"},
          {"INGRESOS_EN_ORV", "3400"},
          {"TIPO_RES", "D"},
          {"AUT_COMP", "S"},
          {"AC_DEV_ANT", "3000"},
          {"INTERESES_DEMORA_1", "30"}},
         "-2400",
         "D",
         "0",
         "2400",
         "0",
         "600",
         "600"},
        // the same, refunded 2400.01 before: 0.01 to pay
        {"complementariaTrasDevolucionCentimo",
         {{"DIFERENCIA", "1000"},
          {"INGRESOS_EN_ORV", "3400"},
          {"TIPO_RES", "D"},
          {"AUT_COMP", "S"},
          {"AC_DEV_ANT", "2400.01"}},
         "-2400",
         "D",
         "0",
         "2400",
         "0",
         "0.01",
         "0.01"},
    };
    EntornoIVA e;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto datos = nueva391(e, 2007);
        for (const auto& [campo, valor] : c.entradas)
            e.poner(*datos, M, QLatin1String(campo), dato(campo, valor));
        e.iva().CalcularPantalla(*datos, "F_RESUL5");
        EXPECT_EQ(e.valor(*datos, M, "RESULTADO").toCurrency(), importe(c.resultado));
        EXPECT_EQ(e.texto(*datos, M, "TIPO_RES"), QLatin1String(c.tipo));
        EXPECT_EQ(e.valor(*datos, M, "A_COMPENSAR").toCurrency(), importe(c.compensar));
        EXPECT_EQ(e.valor(*datos, M, "A_DEVOLVER").toCurrency(), importe(c.devolver));
        EXPECT_EQ(e.valor(*datos, M, "A_INGRESAR").toCurrency(), importe(c.ingresar));
        EXPECT_EQ(e.valor(*datos, M, "AC_RES_ING").toCurrency(), importe(c.restante));
        EXPECT_EQ(e.valor(*datos, M, "TOTAL_DEUDA_TRIBUTARIA").toCurrency(), importe(c.total));
    }
}

// The checks of the four pages, one finding each (the result page's after its recalculation).
TEST(Liquidacion391, HallazgosDeLasPaginas) {
    struct Caso {
        const char* nombre;
        const char* pantalla;
        std::vector<std::pair<const char*, const char*>> campos;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"adquisiciones negativas",
         "F_REGU5",
         {{"IVA_DEV_ADQ_INT", "-0.01"}},
         {"30:DEC_391.IVA_DEV_ADQ_INT:E"}},
        {"entregas de activos negativas",
         "F_REGU5",
         {{"IVA_DEV_ENT_ACT", "-1"}},
         {"30:DEC_391.IVA_DEV_ENT_ACT:E"}},
        {"inversion negativa", "F_REGU5", {{"IVA_DEV_ISP", "-1"}}, {"30:DEC_391.IVA_DEV_ISP:E"}},
        {"activos fijos negativos", "F_REGU5", {{"IVA_DED_ACT_FIJ", "-1"}}, {"30:DEC_391.IVA_DED_ACT_FIJ:E"}},
        // a regularisation of capital goods may go either way
        {"regularizacion negativa", "F_REGU5", {{"IVA_DED_REG_INV", "-150"}}, {}},
        // the quota computed from it is below zero too
        {"base negativa",
         "F_ACT_RG",
         {{"BASE_IVA_DEVENGADO", "-1"}},
         {"30:DEC_391.BASE_IVA_DEVENGADO:E", "30:DEC_391.CUOTA_IVA_DEVENGADO:E"}},
        {"importaciones negativas", "F_ACT_RG", {{"IVA_DED_IMPORT", "-1"}}, {"30:DEC_391.IVA_DED_IMPORT:E"}},
        {"regularizacion general negativa", "F_ACT_RG", {{"IVA_DED_RG_REG_INV", "-1"}}, {}},
        {"entregas intracomunitarias negativas",
         "F_REGU6",
         {{"ENT_INTRA", "-1"}},
         {"30:DEC_391.ENT_INTRA:E"}},
        {"compensar negativo",
         "F_REGU6",
         {{"CUOTA_COMP_EJ_AN_ANT", "-5"}},
         {"30:DEC_391.CUOTA_COMP_EJ_AN_ANT:E"}},
        {"ingresos negativos", "F_REGU6", {{"INGRESOS_EN_ORV", "-5"}}, {"30:DEC_391.INGRESOS_EN_ORV:E"}},
        {"devoluciones negativas",
         "F_REGU6",
         {{"DEVOLUCIONES_DE_ORV", "-5"}},
         {"30:DEC_391.DEVOLUCIONES_DE_ORV:E"}},
        {"recargo negativo a ingresar",
         "F_RESUL5",
         {{"DIFERENCIA", "10"}, {"INTERESES_DEMORA_1", "-1"}},
         {"30:DEC_391.INTERESES_DEMORA_1:E"}},
        {"intereses negativos a ingresar",
         "F_RESUL5",
         {{"DIFERENCIA", "10"}, {"INTERESES_DEMORA_2", "-1"}},
         {"30:DEC_391.INTERESES_DEMORA_2:E"}},
        // left from a result to pay: neither counted nor refused
        {"intereses negativos sin resultado", "F_RESUL5", {{"INTERESES_DEMORA_2", "-1"}}, {}},
        {"complementaria sin la anterior",
         "F_RESUL5",
         {{"DIFERENCIA", "10"}, {"AUT_COMP", "S"}},
         {"631:DEC_391.AC_ING_ANT:A"}},
        {"complementaria que ingresa menos",
         "F_RESUL5",
         {{"DIFERENCIA", "10"}, {"AUT_COMP", "S"}, {"AC_ING_ANT", "15"}},
         {"630:DEC_391.AC_RES_ING:E"}},
        // a complementary refund: 1500 refunded before, 2400 due now: 1500 - 2400 = -900
        {"complementaria que pide mas devolucion",
         "F_RESUL5",
         {{"DIFERENCIA", "-2400"}, {"TIPO_RES", "D"}, {"AUT_COMP", "S"}, {"AC_DEV_ANT", "1500"}},
         {"632:DEC_391.AC_DEV_ANT:E"}},
        // nothing refunded before: the whole refund would be asked again
        {"complementaria de devolucion sin la anterior",
         "F_RESUL5",
         {{"DIFERENCIA", "-2400"}, {"TIPO_RES", "D"}, {"AUT_COMP", "S"}},
         {"632:DEC_391.AC_DEV_ANT:E"}},
        {"complementaria con devuelto negativo",
         "F_RESUL5",
         {{"DIFERENCIA", "10"}, {"AUT_COMP", "S"}, {"AC_ING_ANT", "5"}, {"AC_DEV_ANT", "-1"}},
         {"30:DEC_391.AC_DEV_ANT:E"}},
    };
    EntornoIVA e;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto datos = nueva391(e, 2007);
        for (const auto& [campo, valor] : c.campos)
            e.poner(*datos, M, QLatin1String(campo), dato(campo, valor));
        e.iva().CalcularPantalla(*datos, QLatin1String(c.pantalla));
        ListaErrores lista;
        bool bloqueante = false;
        for (const QString& s : c.esperado)
            bloqueante = bloqueante || s.endsWith(QLatin1String(":E"));
        EXPECT_EQ(e.iva().booValidarPantalla(*datos, lista, QLatin1String(c.pantalla), nullptr), !bloqueante);
        EXPECT_EQ(hallazgos(lista), c.esperado);
    }
}

// The filing check of a 391 return: its header, then every page of its
// chain, the invoice series included, warnings too.
TEST(Liquidacion391, ValidacionDelModelo) {
    EntornoIVA e;
    auto datos = escrita391(e, kLiquidaciones391[0]);
    e.poner(*datos, "DECLARANTE", "NIF", Value("12345678Z"));
    e.iva().RecalcularDeclaracion(*datos);
    CollectionPtr h;
    EXPECT_TRUE(e.iva().booValidar391(*datos, h));
    EXPECT_EQ(hallazgosPresentacion(h), QStringList());

    // A finding of each page makes it fail: the activities', the totals',
    // the general part's, a warning of the result page's and the invoice series'.
    e.poner(*datos, M, "MODULO_3_1", Value(Currency::fromUnits(-1)));
    e.poner(*datos, M, "IVA_DEV_ISP", Value(Currency::fromUnits(-1)));
    e.poner(*datos, M, "IVA_DED_IMPORT", Value(Currency::fromUnits(-1)));
    e.poner(*datos, M, "AUT_COMP", Value("S"));
    e.poner(*datos, "FACTURAS", "EMI_INICIO_02", Value(5));
    h.reset();
    EXPECT_FALSE(e.iva().booValidar391(*datos, h));
    EXPECT_EQ(hallazgosPresentacion(h),
              QStringList({"GRAVE 30 DEC_391.MODULO_3_1", "GRAVE 30 DEC_391.IVA_DEV_ISP",
                           "GRAVE 30 DEC_391.IVA_DED_IMPORT", "AVISO 631 DEC_391.AC_ING_ANT",
                           "GRAVE 590 FACTURAS.EMI_SERIE_02"}));

    // A header that fails is reported alone.
    e.poner(*datos, DEC, "PERIODO", Value("1"));
    h.reset();
    EXPECT_FALSE(e.iva().booValidar391(*datos, h));
    EXPECT_EQ(hallazgosPresentacion(h), QStringList({"GRAVE 22 DECLARACION.PERIODO"}));
}
} // namespace
