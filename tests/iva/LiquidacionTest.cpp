// The rules of the quarterly return's pages: worked returns whose quotas and
// results are worked out here from the rates, the quotas typed by hand, the
// annual variants, the pages' checks and the filing check of model 300.
#include "ApoyoIVA.h"
#include "LiquidacionesTrabajadas.h"

#include "components/impl/iva/NoImplementada.h"
#include "core/RuntimeError.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>

using namespace liquidaciones;

namespace {
const QString DEC = QStringLiteral("DECLARACION");
const QString RES = QStringLiteral("DEC_300");

class Liquidaciones : public ::testing::TestWithParam<Liquidacion> {};

TEST_P(Liquidaciones, CuotasYResultadoAlCentimo) {
    const Liquidacion& l = GetParam();
    EntornoIVA e;
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_300", "CABECERA"});
    e.poner(*datos, DEC, "MODELO", Value("300"));
    escribirLiquidacion(l, [&](const char* objeto, const char* campo, const Value& v) {
        e.poner(*datos, QLatin1String(objeto), QLatin1String(campo), v);
    });
    e.iva().RecalcularDeclaracion(*datos);

    // Worked out by hand.
    const Cent devengada = cuotaDevengada(l);
    for (int i = 0; i < 7; ++i) {
        const Cent cuota = aPorcentaje(l.bases[static_cast<size_t>(i)], kTipos[i]);
        EXPECT_EQ(e.valor(*datos, DEC, kCuotas[i]).toCurrency(), importe(cuota).toCurrency()) << kCuotas[i];
    }
    const Cent deducible = cuotaDeducible(l);
    const Cent diferencia = devengada - deducible;
    const Cent territorio = aPorcentaje(diferencia, l.porVnz);
    const Cent resultado = territorio - l.compensar;
    const Cent ingresar = resultado > 0 ? resultado : 0;
    const Cent complementaria = ingresar - l.ingresadoAntes;
    const Cent total =
        resultado > 0 ? (l.complementaria ? complementaria : ingresar) + l.recargo + l.intereses : 0;
    const std::pair<const char*, Cent> esperados[] = {
        {"TOT_CT", devengada}, {"ID_TOT", deducible}, {"ID_DIF", diferencia}, {"CUOTA_VNZ", territorio}};
    for (const auto& [campo, valor] : esperados)
        EXPECT_EQ(e.valor(*datos, DEC, campo).toCurrency(), importe(valor).toCurrency()) << campo;
    std::vector<std::pair<const char*, Cent>> resultados = {{"RESULTADO", resultado},
                                                            {"COMPENSAR", resultado < 0 ? -resultado : 0},
                                                            {"INGRESAR", ingresar},
                                                            {"TOTAL", total}};
    if (l.complementaria) resultados.push_back({"AC_RES_ING", complementaria});
    for (const auto& [campo, valor] : resultados)
        EXPECT_EQ(e.valor(*datos, RES, campo).toCurrency(), importe(valor).toCurrency()) << campo;
}

INSTANTIATE_TEST_SUITE_P(Trimestral, Liquidaciones, ::testing::ValuesIn(kLiquidaciones),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A few cents written out, as the form shows them.
TEST(Liquidacion, ImportesEscritosEnLaFormaNormal) {
    EntornoIVA e;
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_300", "CABECERA"});
    e.poner(*datos, DEC, "MODELO", Value("300"));
    e.poner(*datos, DEC, "RG_BI4", Value("123.45"));
    e.poner(*datos, DEC, "RE_BI05", Value("1"));
    e.poner(*datos, DEC, "RE_BI175", Value("200"));
    e.poner(*datos, DEC, "ID_INT", Value("10"));
    e.poner(*datos, DEC, "POR_VNZ", Value("100"));
    e.iva().RecalcularDeclaracion(*datos);
    EXPECT_EQ(e.valor(*datos, DEC, "RG_CT4").toCurrency().toPlainText(), QStringLiteral("4.94"));
    EXPECT_EQ(e.valor(*datos, DEC, "RE_CT05").toCurrency().toPlainText(), QStringLiteral("0.01"));
    EXPECT_EQ(e.valor(*datos, DEC, "RE_CT175").toCurrency().toPlainText(), QStringLiteral("3.5"));
    EXPECT_EQ(e.valor(*datos, DEC, "TOT_CT").toCurrency().toPlainText(), QStringLiteral("8.45"));
    EXPECT_EQ(e.valor(*datos, RES, "RESULTADO").toCurrency().toPlainText(), QStringLiteral("-1.55"));
    EXPECT_EQ(e.valor(*datos, RES, "COMPENSAR").toCurrency().toPlainText(), QStringLiteral("1.55"));
    EXPECT_EQ(e.valor(*datos, RES, "INGRESAR").toCurrency().toPlainText(), QStringLiteral("0"));
}

// The mark of the quotas typed by hand: "" and "N" compute them, any other
// value keeps what was typed. The total always follows the quotas.
TEST(Liquidacion, CuotasManuales) {
    EntornoIVA e;
    for (const char* marca : {"", "N", "S", "X"}) {
        SCOPED_TRACE(marca);
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION"});
        e.poner(*datos, DEC, "DEVEN_MANUAL", Value(QLatin1String(marca)));
        e.poner(*datos, DEC, "RG_BI16", Value("1000"));
        e.poner(*datos, DEC, "RG_CT16", Value("150"));
        e.poner(*datos, DEC, "RE_BI4", Value("100"));
        e.poner(*datos, DEC, "RE_CT4", Value("3"));
        e.iva().CalcularPantalla(*datos, "F_DEVEN");
        const bool calculadas =
            QLatin1String(marca) == QLatin1String("") || QLatin1String(marca) == QLatin1String("N");
        EXPECT_EQ(e.valor(*datos, DEC, "RG_CT16").toCurrency().toPlainText(), calculadas ? "160" : "150");
        EXPECT_EQ(e.valor(*datos, DEC, "RE_CT4").toCurrency().toPlainText(), calculadas ? "4" : "3");
        EXPECT_EQ(e.valor(*datos, DEC, "TOT_CT").toCurrency().toPlainText(), calculadas ? "164" : "153");

        // A quota typed by hand that is not its base at the rate is only a warning.
        ListaErrores lista;
        EXPECT_TRUE(e.iva().booValidarPantalla(*datos, lista, "F_DEVEN", nullptr));
        EXPECT_EQ(hallazgos(lista),
                  calculadas ? QStringList()
                             : QStringList({"32:DECLARACION.RG_CT16:A", "32:DECLARACION.RE_CT4:A"}));
    }
}

// The annual return's accrual and deduction screens run on DEC_390; the
// manual mark is still read from DECLARACION.
TEST(Liquidacion, PantallasDelResumenAnual) {
    EntornoIVA e;
    for (const char* marca : {"N", "S"}) {
        SCOPED_TRACE(marca);
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_390"});
        e.poner(*datos, DEC, "DEVEN_MANUAL", Value(QLatin1String(marca)));
        e.poner(*datos, "DEC_390", "RG_BI7", Value("200"));
        e.poner(*datos, "DEC_390", "RG_CT7", Value("1"));
        e.poner(*datos, DEC, "RG_BI7", Value("999"));
        e.poner(*datos, "DEC_390", "ID_INT", Value("5"));
        e.poner(*datos, "DEC_390", "ID_RI", Value("2.5"));
        e.iva().CalcularPantalla(*datos, "F_DEVEN_390");
        e.iva().CalcularPantalla(*datos, "F_DEDU_390");
        const bool manual = QLatin1String(marca) == QLatin1String("S");
        EXPECT_EQ(e.texto(*datos, "DEC_390", "RG_CT7"), manual ? "1" : "14");
        EXPECT_EQ(e.texto(*datos, "DEC_390", "TOT_CT"), manual ? "1" : "14");
        EXPECT_EQ(e.texto(*datos, "DEC_390", "ID_TOT"), "7.5");
        EXPECT_EQ(e.valor(*datos, DEC, "RG_CT7").toCurrency(), Currency()); // the quarterly object untouched
    }
}

// The checks of each page: the field found and whether it blocks.
TEST(Liquidacion, ValidacionesDeLasPaginas) {
    struct Caso {
        const char* pantalla;
        std::vector<std::tuple<const char*, const char*, const char*>> valores; // object, field, value
        QStringList esperado;
    };
    const Caso casos[] = {
        {"F_DEVEN", {{"DECLARACION", "RG_BI16", "100"}}, {}},
        {"F_DEVEN", {{"DECLARACION", "RG_BI7", "-1"}}, {"30:DECLARACION.RG_BI7:E"}},
        {"F_DEVEN", {{"DECLARACION", "MOD_BI", "-100"}, {"DECLARACION", "MOD_CT", "-16"}}, {}},
        {"F_DEDU", {{"DECLARACION", "ID_INT", "-5"}, {"DECLARACION", "ID_RI", "-5"}}, {}},
        {"F_DEDU", {{"DECLARACION", "ID_IMP", "-5"}}, {"30:DECLARACION.ID_IMP:E"}},
        {"F_REGU2", {{"DECLARACION", "POR_VNZ", "100"}}, {}},
        {"F_REGU2", {{"DECLARACION", "POR_VNZ", "100.01"}}, {"33:DECLARACION.POR_VNZ:E"}},
        {"F_REGU2", {{"DECLARACION", "POR_VNZ", "-1"}}, {"33:DECLARACION.POR_VNZ:E"}},
        {"F_REGU2", {{"DECLARACION", "CUOTA_VNZ", "100"}, {"DECLARACION", "CUOTA_COMP", "100"}}, {}},
        // Quotas to compensate above the attributable quota are no longer
        // refused (they were, code 35): the excess carries forward.
        {"F_REGU2", {{"DECLARACION", "CUOTA_VNZ", "100"}, {"DECLARACION", "CUOTA_COMP", "100.01"}}, {}},
        {"F_REGU2", {{"DECLARACION", "CUOTA_VNZ", "-50"}, {"DECLARACION", "CUOTA_COMP", "10"}}, {}},
        // A difference to share and no percentage of Venzaro: asked.
        {"F_REGU2", {{"DECLARACION", "ID_DIF", "100"}}, {"530:DECLARACION.POR_VNZ:A"}},
        {"F_REGU2",
         {{"DECLARACION", "ID_DIF", "-0.01"}, {"DECLARACION", "POR_VNZ", "0"}},
         {"530:DECLARACION.POR_VNZ:A"}},
        {"F_REGU2", {{"DECLARACION", "ID_DIF", "100"}, {"DECLARACION", "POR_VNZ", "0.01"}}, {}},
        {"F_REGU2", {{"DECLARACION", "ID_DIF", "0"}, {"DECLARACION", "POR_VNZ", ""}}, {}},
        {"F_REGU2",
         {{"DECLARACION", "CUOTA_COMP", "-1"}, {"DECLARACION", "EXPOR", "-2"}},
         {"30:DECLARACION.CUOTA_COMP:E", "30:DECLARACION.EXPOR:E"}},
        {"F_RESUL2",
         {{"DEC_300", "RESULTADO", "10"}, {"DEC_300", "RECARGO", "1"}, {"DEC_300", "INT_DEM", "1"}},
         {}},
        // A surcharge or interest left from a result to pay is not refused
        // (it was, code 44) while the result is not to pay.
        {"F_RESUL2", {{"DEC_300", "RESULTADO", "0"}, {"DEC_300", "RECARGO", "1"}}, {}},
        {"F_RESUL2", {{"DEC_300", "RESULTADO", "-3"}, {"DEC_300", "INT_DEM", "1"}}, {}},
        {"F_RESUL2",
         {{"DEC_300", "RESULTADO", "10"}, {"DEC_300", "AUT_COMP", "S"}},
         {"43:DEC_300.AC_ING_ANT:A"}},
        {"F_RESUL2",
         {{"DEC_300", "RESULTADO", "10"},
          {"DEC_300", "AUT_COMP", "S"},
          {"DEC_300", "AC_ING_ANT", "20"},
          {"DEC_300", "AC_RES_ING", "-10"}},
         {"30:DEC_300.AC_RES_ING:E"}},
    };
    EntornoIVA e;
    for (const Caso& c : casos) {
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_300"});
        QString traza = QLatin1String(c.pantalla);
        for (const auto& [objeto, campo, valor] : c.valores) {
            e.poner(*datos, QLatin1String(objeto), QLatin1String(campo), Value(QLatin1String(valor)));
            traza += QStringLiteral(" %1=%2").arg(QLatin1String(campo), QLatin1String(valor));
        }
        SCOPED_TRACE(traza.toStdString());
        ListaErrores lista;
        const bool ok = e.iva().booValidarPantalla(*datos, lista, c.pantalla, nullptr);
        EXPECT_EQ(hallazgos(lista), c.esperado);
        EXPECT_EQ(ok, !c.esperado.join(' ').contains(":E"));
    }
}

// A return whose earlier credit is larger than the quota of the period: the
// whole credit is taken, the result is negative and goes forward as the
// amount to compensate, and nothing refuses the return. A surcharge and
// interest left from when the result was to pay neither count, nor are
// refused, nor keep the return from the Internet.
TEST(Liquidacion, ElCreditoMayorQueLaCuotaPasaEnteroAlSiguientePeriodo) {
    EntornoIVA e;
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_300", "CABECERA"});
    const std::tuple<const char*, const char*, const char*> valores[] = {
        {"DECLARACION", "MODELO", "300"},     {"DECLARACION", "PERIODO", "2"},
        {"DECLARACION", "ST_RES", "S"},       {"DECLARACION", "RG_BI16", "1000"},
        {"DECLARACION", "ID_INT", "40"},      {"DECLARACION", "POR_VNZ", "75"},
        {"DECLARACION", "CUOTA_COMP", "500"}, {"DEC_300", "RECARGO", "12.5"},
        {"DEC_300", "INT_DEM", "3.1"},        {"CABECERA", "TIPO_RDO", "C"}};
    for (const auto& [objeto, campo, valor] : valores)
        e.poner(*datos, QLatin1String(objeto), QLatin1String(campo), Value(QLatin1String(valor)));
    e.poner(*datos, DEC, "EJERCICIO", Value(std::int32_t(2007)));
    e.iva().RecalcularDeclaracion(*datos);
    // 1000 x 16 % = 160; 160 - 40 = 120; 120 x 75 % = 90; 90 - 500 = -410.
    const std::tuple<const char*, const char*, const char*> esperados[] = {
        {"DECLARACION", "TOT_CT", "160"},   {"DECLARACION", "ID_DIF", "120"},
        {"DECLARACION", "CUOTA_VNZ", "90"}, {"DECLARACION", "CUOTA_COMP", "500"},
        {"DEC_300", "RESULTADO", "-410"},   {"DEC_300", "COMPENSAR", "410"},
        {"DEC_300", "INGRESAR", "0"},       {"DEC_300", "TOTAL", "0"},
        {"DEC_300", "RECARGO", "12.5"}, // kept as typed, in its locked box
    };
    for (const auto& [objeto, campo, valor] : esperados)
        EXPECT_EQ(e.valor(*datos, QLatin1String(objeto), QLatin1String(campo)).toCurrency(),
                  Currency::fromPlainText(QLatin1String(valor)))
            << campo;
    for (const char* pantalla : {"F_DEVEN", "F_DEDU", "F_REGU2", "F_RESUL2"}) {
        ListaErrores lista;
        EXPECT_TRUE(e.iva().booValidarPantalla(*datos, lista, pantalla, nullptr)) << pantalla;
        EXPECT_EQ(hallazgos(lista), QStringList()) << pantalla;
    }
    CollectionPtr hallazgosModelo;
    EXPECT_TRUE(e.iva().booValidar300(*datos, hallazgosModelo));
    EXPECT_EQ(hallazgosModelo->count(), 0);

    // The interest that keeps a return from the Internet counts only with a result to pay.
    for (const auto& [tipo, intereses] : {std::pair{"C", "0"}, {"Z", "0"}, {"I", "3.1"}}) {
        e.poner(*datos, "CABECERA", "TIPO_RDO", Value(QLatin1String(tipo)));
        Currency intDem, varVal;
        bool ok = false;
        e.iva().CalcularIntDemVarVal(*datos, intDem, varVal, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(intDem, Currency::fromPlainText(QLatin1String(intereses))) << tipo;
    }
}

// Accrued tax and no percentage of taxation in Venzaro: the result is zero,
// the adjustments page asks the warning and the filing check reports it, with
// its text in each language.
TEST(Liquidacion, SinPorcentajeDeVenzaroSeAvisa) {
    EntornoIVA e;
    for (const char* porcentaje : {"", "0", "100"}) {
        SCOPED_TRACE(porcentaje);
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_300", "CABECERA"});
        e.poner(*datos, DEC, "MODELO", Value("300"));
        e.poner(*datos, DEC, "EJERCICIO", Value(std::int32_t(2007)));
        e.poner(*datos, DEC, "PERIODO", Value("1"));
        e.poner(*datos, DEC, "ST_RES", Value("S"));
        e.poner(*datos, DEC, "RG_BI7", Value("300"));
        e.poner(*datos, DEC, "POR_VNZ", Value(QLatin1String(porcentaje)));
        e.iva().RecalcularDeclaracion(*datos);
        const bool aviso = QLatin1String(porcentaje) != QLatin1String("100");
        // 300 x 7 % = 21, all of it or none of it in Venzaro.
        EXPECT_EQ(e.valor(*datos, DEC, "ID_DIF").toCurrency(), Currency::fromUnits(21));
        EXPECT_EQ(e.valor(*datos, RES, "RESULTADO").toCurrency(), Currency::fromUnits(aviso ? 0 : 21));

        ListaErrores lista;
        EXPECT_TRUE(e.iva().booValidarPantalla(*datos, lista, "F_REGU2", nullptr));
        EXPECT_EQ(hallazgos(lista), aviso ? QStringList({"530:DECLARACION.POR_VNZ:A"}) : QStringList());
        CollectionPtr hallazgosModelo;
        EXPECT_EQ(e.iva().booValidar300(*datos, hallazgosModelo), !aviso);
        EXPECT_EQ(hallazgosModelo->count(), aviso ? 1 : 0);
        if (!aviso) continue;
        const auto h = hallazgosModelo->objectAt<Collection>(1);
        EXPECT_EQ(QStringList({h->text("OBJ"), h->text("CMP2"), h->text("TIP"), h->text("COD")}),
                  QStringList({"DECLARACION", "POR_VNZ", "AVISO", "530"}));
        ErrorValidacionPtr primero = lista.objPrimerAviso();
        ASSERT_TRUE(primero);
        QString campo;
        EXPECT_TRUE(primero->strMsgBox(e.errores(), "C", campo)
                        .startsWith(QString::fromUtf8(
                            "No se ha indicado el porcentaje de tributación en Venzaro (casilla 30) y la "
                            "diferencia de la casilla 29 no es cero: el resultado será cero.")));
        EXPECT_TRUE(
            primero->strMsgBox(e.errores(), "E", campo)
                .startsWith(QString::fromUtf8("Ez da Venzaroko tributazio-ehunekoa adierazi (30. laukia) "
                                              "eta 29. laukiko aldea ez da zero: emaitza zero izango da.")));
    }
}

// The filing check of the quarterly return: the findings of every page of
// its chain with their object, field, kind and code.
TEST(Liquidacion, ValidacionDelModelo300) {
    EntornoIVA e;
    for (const char* modelo : {"300", "320"}) {
        SCOPED_TRACE(modelo);
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_300", "CABECERA"});
        e.poner(*datos, DEC, "MODELO", Value(QLatin1String(modelo)));
        e.poner(*datos, DEC, "EJERCICIO", Value(std::int32_t(2007)));
        e.poner(*datos, DEC, "PERIODO", Value(QLatin1String(QLatin1String(modelo) == "300" ? "2" : "E")));
        e.poner(*datos, DEC, QLatin1String(QLatin1String(modelo) == "300" ? "ST_RES" : "ST_GRANEMP"),
                Value("S"));
        e.poner(*datos, DEC, "RG_BI16", Value("1000"));
        e.poner(*datos, DEC, "POR_VNZ", Value("100"));
        e.iva().RecalcularDeclaracion(*datos);
        CollectionPtr hallazgosModelo = std::make_shared<Collection>();
        EXPECT_TRUE(e.iva().booValidar300(*datos, hallazgosModelo));
        EXPECT_EQ(hallazgosModelo->count(), 0);

        // A percentage out of range and a complementary return without the earlier payment.
        e.poner(*datos, DEC, "POR_VNZ", Value("120"));
        e.poner(*datos, RES, "AUT_COMP", Value("S"));
        e.iva().RecalcularDeclaracion(*datos);
        EXPECT_FALSE(e.iva().booValidar300(*datos, hallazgosModelo));
        QStringList vistos;
        for (int i = 1; i <= hallazgosModelo->count(); ++i) {
            const auto h = hallazgosModelo->objectAt<Collection>(i);
            vistos << QStringList{h->text("OBJ"), h->text("CMP2"), h->text("TIP"), h->text("COD")}.join('|');
        }
        EXPECT_EQ(vistos, QStringList({"DECLARACION|POR_VNZ|GRAVE|33", "DEC_300|AC_ING_ANT|AVISO|43"}));
    }
    // Only the periodic returns are checked as model 300.
    auto anual = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_390"});
    e.poner(*anual, DEC, "MODELO", Value("390"));
    CollectionPtr h;
    EXPECT_THROW(e.iva().booValidar300(*anual, h), RuntimeError);
}
} // namespace
