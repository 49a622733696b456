// The rules of the annual summary (model 390): worked returns whose quotas,
// territorial table, attributable quota and result are worked out here from
// the rates and the formulas; the adjustments page's checks; the totals of
// the last pages; and the annual filing check.
#include "ApoyoIVA.h"
#include "LiquidacionesAnuales.h"

#include "components/impl/iva/NoImplementada.h"
#include "core/RuntimeError.h"

#include <gtest/gtest.h>

using namespace liquidaciones;

namespace {
const QString A = QStringLiteral("DEC_390");

DataSetPtr anual(EntornoIVA& e, const LiquidacionAnual& l) {
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_390", "FACTURAS", "CABECERA"});
    e.poner(*datos, "DECLARACION", "MODELO", Value("390"));
    escribirLiquidacionAnual(l, [&](const char* objeto, const char* campo, const Value& v) {
        e.poner(*datos, QLatin1String(objeto), QLatin1String(campo), v);
    });
    return datos;
}

// Boxes 02 to 53 and the result, worked out by hand.
struct Esperado {
    std::vector<std::pair<QString, Cent>> ajustes; // accrued, deductible and adjustments pages
    std::vector<std::pair<QString, Cent>> resultado;
    QString tipo;
};

Esperado aMano(const LiquidacionAnual& l) {
    Esperado x;
    Cent devengada = l.ai + l.isp + l.mod;
    for (size_t i = 0; i < l.bases.size(); ++i) {
        const Cent cuota = aPorcentaje(l.bases[i], kTipos[i]);
        devengada += cuota;
        x.ajustes.emplace_back(QLatin1String(kCuotas[i]), cuota);
    }
    Cent deducible = 0;
    for (Cent d : l.deducible)
        deducible += d;
    Cent volumen = 0, porcentaje = 0;
    bool tablaVacia = true;
    for (size_t i = 0; i < 5; ++i) {
        volumen += l.volumenes[i];
        porcentaje += l.porcentajes[i];
        tablaVacia = tablaVacia && l.volumenes[i] == 0 && l.porcentajes[i] == 0;
    }
    const Cent diferencia = devengada - deducible;
    // A blank table: Venzaro alone, the whole difference; otherwise its share.
    const Cent atribuible = tablaVacia ? diferencia : aPorcentaje(diferencia, l.porcentajes[3]);
    const Cent ctaDif = atribuible - l.compensar;
    x.ajustes.insert(x.ajustes.end(), {{"TOT_CT", devengada},
                                       {"ID_TOT", deducible},
                                       {"VOL_OPER_TT", volumen},
                                       {"POR_TOT", porcentaje},
                                       {"ID_DIF", diferencia},
                                       {"CTA_VNZR", atribuible},
                                       {"CTA_DIF", ctaDif}});

    // The year less what its periodic returns paid plus what they were refunded.
    const Cent res = ctaDif - l.ingresado + l.devuelto;
    // Below zero, the type the user chose, compensation until he chooses.
    const QString elegido = QString::fromLatin1(l.tipoElegido);
    x.tipo = res > 0    ? QStringLiteral("I")
             : res == 0 ? QStringLiteral("S")
                        : (elegido.isEmpty() ? QStringLiteral("C") : elegido);
    const Cent aIngresar = res > 0 ? res : 0;
    const Cent aDevolver = x.tipo == "D" ? -res : 0;
    // A complementary return settles against the earlier one what is to pay
    // now, or minus what is to refund now: less what the earlier return
    // paid, plus what it was refunded. Its debt: that, plus surcharge and
    // interest on a result to pay.
    const bool liquida = x.tipo == "I" || x.tipo == "D";
    const Cent complementaria = liquida ? aIngresar - aDevolver - l.ingresadoAntes + l.devueltoAntes : 0;
    const Cent deuda = res > 0 ? (l.complementaria ? complementaria : aIngresar) + l.recargo + l.intereses
                       : x.tipo == "D" && l.complementaria ? complementaria
                                                           : 0;
    x.resultado = {{"RES", res},
                   {"A_ING", aIngresar},
                   {"A_COMP", x.tipo == "C" ? -res : 0},
                   {"A_DEV", aDevolver},
                   {"TOT_DT", deuda}};
    if (l.complementaria) x.resultado.emplace_back("AC_RES_ING", complementaria);
    return x;
}

void comprobar(EntornoIVA& e, const DataSet& datos, const std::vector<std::pair<QString, Cent>>& esperados) {
    for (const auto& [campo, valor] : esperados)
        EXPECT_EQ(e.valor(datos, A, campo).toCurrency(), importe(valor).toCurrency()) << qPrintable(campo);
}

class LiquidacionesAnuales : public ::testing::TestWithParam<LiquidacionAnual> {};

// The pages of the year up to the adjustments, screen by screen as the pages
// recalculate them.
TEST_P(LiquidacionesAnuales, CuotasTablaTerritorialYCuotaAtribuibleAlCentimo) {
    EntornoIVA e;
    auto datos = anual(e, GetParam());
    for (const char* pantalla : {"F_DEVEN_390", "F_DEDU_390", "F_REGU1"})
        e.iva().CalcularPantalla(*datos, pantalla);
    comprobar(e, *datos, aMano(GetParam()).ajustes);
}

// The whole return, as its store recalculates it: every box up to the result.
TEST_P(LiquidacionesAnuales, ResultadoDelEjercicioAlCentimo) {
    EntornoIVA e;
    auto datos = anual(e, GetParam());
    e.iva().RecalcularDeclaracion(*datos);
    const Esperado x = aMano(GetParam());
    comprobar(e, *datos, x.ajustes);
    comprobar(e, *datos, x.resultado);
    EXPECT_EQ(e.texto(*datos, A, "TIPO_RES"), x.tipo);
}

INSTANTIATE_TEST_SUITE_P(Anual, LiquidacionesAnuales, ::testing::ValuesIn(kLiquidacionesAnuales),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A few amounts written out, as the form shows them: a third of Venzaro
// rounds once, and the quotas of earlier years are taken whole.
TEST(LiquidacionAnual, ImportesEscritosEnLaFormaNormal) {
    EntornoIVA e;
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_390", "FACTURAS", "CABECERA"});
    e.poner(*datos, "DECLARACION", "MODELO", Value("390"));
    const std::pair<const char*, const char*> valores[] = {
        {"RG_BI16", "1000"},        {"ID_INT", "60"},     {"VOL_OPER_COM", "200000"}, {"POR_COM", "66.67"},
        {"VOL_OPER_VNZ", "100000"}, {"POR_VNZ", "33.33"}, {"CTA_COMP", "200"}};
    for (const auto& [campo, valor] : valores)
        e.poner(*datos, A, campo, Value(QLatin1String(valor)));
    for (const char* pantalla : {"F_DEVEN_390", "F_DEDU_390", "F_REGU1"})
        e.iva().CalcularPantalla(*datos, pantalla);
    // 1000 x 16 % = 160; 160 - 60 = 100; 100 x 33,33 % = 33,33; 33,33 - 200 = -166,67.
    const std::pair<const char*, const char*> esperados[] = {
        {"TOT_CT", "160"},  {"ID_DIF", "100"},     {"VOL_OPER_TT", "300000"},
        {"POR_TOT", "100"}, {"CTA_VNZR", "33.33"}, {"CTA_DIF", "-166.67"}};
    for (const auto& [campo, valor] : esperados)
        EXPECT_EQ(e.valor(*datos, A, campo).toCurrency().toPlainText(), QLatin1String(valor)) << campo;
}

// The checks of the adjustments page: the field found and whether it blocks.
TEST(LiquidacionAnual, ValidacionesDeLaPaginaDeAjustes) {
    struct Caso {
        std::vector<std::pair<const char*, const char*>> valores;
        QStringList esperado;
    };
    const Caso casos[] = {
        // a blank table: Venzaro alone, nothing to ask
        {{}, {}},
        {{{"POR_VNZ", "100"}}, {}},
        {{{"POR_COM", "60"}, {"POR_VNZ", "40"}, {"VOL_OPER_COM", "6"}, {"VOL_OPER_VNZ", "4"}}, {}},
        // a table filled in whose percentages do not add up to 100 is asked
        {{{"POR_VNZ", "99.99"}}, {"572:DEC_390.POR_TOT:A"}},
        {{{"VOL_OPER_SUR", "1000"}}, {"572:DEC_390.POR_TOT:A"}},
        {{{"POR_SUR", "60"}, {"POR_TOL", "60"}}, {"572:DEC_390.POR_TOT:A"}},
        // each percentage between 0 and 100, each volume and quota box not negative
        {{{"POR_MAR", "100.01"}}, {"33:DEC_390.POR_MAR:E", "572:DEC_390.POR_TOT:A"}},
        {{{"POR_TOL", "-1"}, {"POR_VNZ", "101"}},
         {"33:DEC_390.POR_VNZ:E", "33:DEC_390.POR_TOL:E"}}, // they add up to 100
        {{{"VOL_OPER_VNZ", "-5"}, {"POR_VNZ", "100"}}, {"30:DEC_390.VOL_OPER_VNZ:E"}},
        {{{"CTA_COMP", "-1"}, {"ING_OVD", "-2"}, {"DEV_OVD", "-3"}},
         {"30:DEC_390.CTA_COMP:E", "30:DEC_390.ING_OVD:E", "30:DEC_390.DEV_OVD:E"}},
        // quotas of earlier years above the attributable quota are not refused
        {{{"RG_BI16", "100"}, {"CTA_COMP", "5000"}}, {}},
    };
    EntornoIVA e;
    for (const Caso& c : casos) {
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_390"});
        QString traza;
        for (const auto& [campo, valor] : c.valores) {
            e.poner(*datos, A, QLatin1String(campo), Value(QLatin1String(valor)));
            traza += QStringLiteral(" %1=%2").arg(QLatin1String(campo), QLatin1String(valor));
        }
        SCOPED_TRACE(traza.toStdString());
        e.iva().CalcularPantalla(*datos, "F_REGU1");
        ListaErrores lista;
        const bool ok = e.iva().booValidarPantalla(*datos, lista, "F_REGU1", nullptr);
        EXPECT_EQ(hallazgos(lista), c.esperado);
        EXPECT_EQ(ok, !c.esperado.join(' ').contains(":E"));
    }
    // The warning's text in each language.
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_390"});
    e.poner(*datos, A, "POR_VNZ", Value("50"));
    e.iva().CalcularPantalla(*datos, "F_REGU1");
    ListaErrores lista;
    EXPECT_TRUE(e.iva().booValidarPantalla(*datos, lista, "F_REGU1", nullptr));
    ErrorValidacionPtr aviso = lista.objPrimerAviso();
    ASSERT_TRUE(aviso);
    QString campo;
    EXPECT_TRUE(
        aviso->strMsgBox(e.errores(), "C", campo)
            .startsWith(QString::fromUtf8("Los porcentajes de la tabla territorial (casillas 39 a 47) "
                                          "no suman 100 (casilla 49).")));
    EXPECT_TRUE(aviso->strMsgBox(e.errores(), "E", campo)
                    .startsWith(QString::fromUtf8("Lurralde-taulako ehunekoek (39.etik 47.era bitarteko "
                                                  "laukiak) ez dute 100 egiten (49. laukia).")));
}

// The totals of the annual-information and special-operations pages, and
// the quotas at the rates unless they are typed by hand.
TEST(LiquidacionAnual, TotalesDeLasUltimasPaginas) {
    EntornoIVA e;
    for (const char* marca : {"", "N", "S"}) {
        SCOPED_TRACE(marca);
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_390"});
        const std::pair<const char*, const char*> valores[] = {
            {"INFA_MANUAL", marca}, {"IA_BC_BI4", "100"}, {"IA_BC_CT4", "1"}, {"IA_BC_BI0A", "7"},
            {"IA_BC_CT0A", "0.5"},  {"IA_GS_BI7", "200"}, {"IA_GS_BI0", "3"}, {"IA_GS_CT0", "0.25"},
            {"IA_BI_BI16", "1000"}, {"OE_ENT_INT", "10"}, {"OE_ISP", "5.5"},  {"OE_REAGP", "99"},
            {"OE_SUB_FIN", "77"}};
        for (const auto& [campo, valor] : valores)
            e.poner(*datos, A, campo, Value(QLatin1String(valor)));
        e.iva().CalcularPantalla(*datos, "F_INFA");
        e.iva().CalcularPantalla(*datos, "F_OPERESP");
        const bool manual = QLatin1String(marca) == QLatin1String("S");
        // 100 x 4 % = 4 (typed: 1); 200 x 7 % = 14 (typed: none); 1000 x 16 % = 160.
        const std::pair<const char*, const char*> esperados[] = {{"IA_BC_CT4", manual ? "1" : "4"},
                                                                 {"IA_BC_TOT", manual ? "1.5" : "4.5"},
                                                                 {"IA_GS_TOT", manual ? "0.25" : "14.25"},
                                                                 {"IA_BI_TOT", manual ? "0" : "160"},
                                                                 {"IA_TOT_BI", "1310"},
                                                                 {"IA_TOT_CT", manual ? "1.75" : "178.75"},
                                                                 {"OE_TOT", "15.5"}};
        for (const auto& [campo, valor] : esperados)
            EXPECT_EQ(e.valor(*datos, A, campo).toCurrency().toPlainText(), QLatin1String(valor)) << campo;
    }
}

// The filing check of the annual summary: its header, then the checks of
// the pages that have them, as findings.
TEST(LiquidacionAnual, ValidacionDelModelo390) {
    EntornoIVA e;
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_390", "FACTURAS", "CABECERA"});
    e.poner(*datos, "DECLARANTE", "NIF", Value("12345678Z"));
    e.poner(*datos, "DECLARACION", "MODELO", Value("390"));
    e.poner(*datos, "DECLARACION", "EJERCICIO", Value(std::int32_t(2006)));
    e.poner(*datos, "DECLARACION", "PERIODO", Value("0"));
    e.poner(*datos, A, "RG_BI16", Value("1000"));
    CollectionPtr h;
    EXPECT_TRUE(e.iva().booValidar390(*datos, h));
    EXPECT_EQ(h->count(), 0);

    // A negative deductible import quota and a table that does not add up.
    e.poner(*datos, A, "ID_IMP", Value("-5"));
    e.poner(*datos, A, "POR_VNZ", Value("80"));
    e.iva().CalcularPantalla(*datos, "F_REGU1");
    h = std::make_shared<Collection>();
    EXPECT_FALSE(e.iva().booValidar390(*datos, h));
    QStringList vistos;
    for (int i = 1; i <= h->count(); ++i) {
        const auto x = h->objectAt<Collection>(i);
        vistos << QStringList{x->text("OBJ"), x->text("CMP2"), x->text("TIP"), x->text("COD")}.join('|');
    }
    EXPECT_EQ(vistos, QStringList({"DEC_390|ID_IMP|GRAVE|30", "DEC_390|POR_TOT|AVISO|572"}));

    // The special-operations and invoice-series checks join them, in chain order.
    e.poner(*datos, A, "OE_SUB_CAP", Value("-1"));
    e.poner(*datos, "FACTURAS", "REC_SERIE_12", Value("RESTOFAC"));
    e.poner(*datos, "FACTURAS", "REC_FIN_12", Value(std::int32_t(30)));
    h = std::make_shared<Collection>();
    EXPECT_FALSE(e.iva().booValidar390(*datos, h));
    vistos.clear();
    for (int i = 1; i <= h->count(); ++i) {
        const auto x = h->objectAt<Collection>(i);
        vistos << QStringList{x->text("OBJ"), x->text("CMP2"), x->text("TIP"), x->text("COD")}.join('|');
    }
    EXPECT_EQ(vistos, QStringList({"DEC_390|ID_IMP|GRAVE|30", "DEC_390|POR_TOT|AVISO|572",
                                   "DEC_390|OE_SUB_CAP|GRAVE|30", "FACTURAS|REC_INICIO_12|GRAVE|592"}));

    // A header that is not filed stops there.
    e.poner(*datos, "DECLARACION", "PERIODO", Value("2"));
    h = std::make_shared<Collection>();
    EXPECT_FALSE(e.iva().booValidar390(*datos, h));
    ASSERT_EQ(h->count(), 1);
    EXPECT_EQ(h->objectAt<Collection>(1)->text("COD"), "22");
}
} // namespace

namespace {
// The checks of the invoice series, by row: a case is the series, first and
// last number typed in one row, and the findings expected ("code field").
TEST(LiquidacionAnual, ComprobacionesDeLasSeriesDeFacturas) {
    EntornoIVA e;
    struct Caso {
        const char* lado;
        int fila;
        const char* serie;
        int inicio, fin;
        QStringList hallazgos;
    };
    const Caso casos[] = {
        {"EMI", 1, "", 0, 0, {}},
        {"EMI", 1, "A", 1, 250, {}},
        {"EMI", 3, "A", 7, 7, {}},                        // one invoice
        {"REC", 5, " B", 10, 0, {"591 REC_INICIO_05"}},   // first above last
        {"EMI", 2, "B", 300, 250, {"591 EMI_INICIO_02"}}, // first above last
        {"REC", 7, "", 0, 9, {"590 REC_SERIE_07"}},       // numbers without series
        {"EMI", 4, "   ", 5, 9, {"590 EMI_SERIE_04"}},    // a series of blanks is none
        {"EMI", 6, "C", 0, 0, {"593 EMI_SERIE_06"}},      // a warning: no numbers
        {"EMI", 12, "RESTOFAC", 1, 4000, {}},
        {"REC", 12, "restofac", 2, 4000, {"592 REC_INICIO_12"}},
        {"EMI", 11, "RESTOFAC", 2, 4000, {}}, // only row 12 stands for the rest
        {"REC", 12, "RESTOFAC", 5, 3, {"591 REC_INICIO_12", "592 REC_INICIO_12"}},
    };
    for (const Caso& c : casos) {
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_390", "FACTURAS"});
        const QString n = QStringLiteral("_%1").arg(c.fila, 2, 10, QLatin1Char('0'));
        const QString lado = QLatin1String(c.lado);
        e.poner(*datos, "FACTURAS", lado + "_SERIE" + n, Value(QLatin1String(c.serie)));
        e.poner(*datos, "FACTURAS", lado + "_INICIO" + n, Value(std::int32_t(c.inicio)));
        e.poner(*datos, "FACTURAS", lado + "_FIN" + n, Value(std::int32_t(c.fin)));
        ListaErrores lista;
        const bool valida = e.iva().booValidarPantalla(*datos, lista, "F_LIBFAC", nullptr);
        QStringList vistos;
        bool bloquea = false;
        for (int i = 1; i <= lista.intNumeroErrores(); ++i) {
            const auto x = lista.objError(i);
            vistos << QString::number(x->lngCodigo) + QLatin1Char(' ') + x->objCampo->strNombre;
            bloquea = bloquea || x->lngCodigo != 593;
        }
        EXPECT_EQ(vistos, c.hallazgos) << c.lado << c.fila << c.serie;
        EXPECT_EQ(valida, !bloquea) << c.lado << c.fila << c.serie;
    }
}
} // namespace
