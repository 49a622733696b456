// The rules of the monthly returns of models 330 and 331: worked returns
// whose boxes 29 to 39, the 330's result and the 331's refund and amount
// carried forward are worked out here from the rates and the refund limit
// (16 % of boxes 33 to 36), the test whether a
// refund is possible, the switch each way with its adjustment, and the
// checks of the adjustments screen in each model.
#include "ApoyoIVA.h"
#include "LiquidacionesTrabajadas.h"

#include "components/impl/iva/NoImplementada.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

using namespace liquidaciones;

namespace {
const QString DEC = QStringLiteral("DECLARACION");
const QString R300 = QStringLiteral("DEC_300");
const QString R331 = QStringLiteral("DEC_331");

const char* const kOperaciones[] = {"EXPOR", "ENT_INT", "OPER_SUJ", "OPER_NO_SUJ"};

struct Mensual {
    const char* modelo;     // as stored
    const char* cambio;     // "" none; the model it is switched to
    Liquidacion l;          // the amounts typed on the first pages and box 32
    std::array<Cent, 4> op; // boxes 33 to 36
};
void PrintTo(const Mensual& c, std::ostream* os) {
    *os << c.l.nombre << " (" << c.modelo << (*c.cambio ? " to " : "") << c.cambio << ")";
}

// Short forms: a 16 % base, a deductible amount, the territory's share, quotas to compensate.
Liquidacion lq(const char* nombre, Cent base16, Cent deducible, Cent porVnz = 10000, Cent compensar = 0) {
    return {nombre, {0, 0, base16, 0, 0, 0, 0}, 0, 0, 0, {deducible, 0, 0, 0, 0}, porVnz, compensar};
}

const Mensual kMensuales[] = {
    {"330", "", lq("m330AIngresar", 1000000, 50000), {}},
    {"330", "", lq("m330ACompensarSinOperaciones", 100000, 90000), {}},
    {"330", "", lq("m330ACompensarConExportaciones", 100000, 90000), {500000, 0, 0, 0}},
    {"331", "", lq("m331DevolucionEntera", 100000, 90000), {1000000, 0, 0, 0}},
    {"331", "", lq("m331DevolucionLimitada", 100000, 500000), {1000000, 0, 0, 0}},
    {"331", "", lq("m331LimiteRedondeado", 100000, 1000000), {1234567, 0, 0, 0}},
    {"331", "", lq("m331CuatroOperaciones", 0, 50000), {10000, 20000, 30000, 40003}},
    {"331", "", lq("m331ConCuotasACompensar", 500000, 20000, 10000, 95000), {0, 300000, 0, 0}},
    {"331", "", lq("m331ParteDelTerritorio", 0, 300001, 3333), {0, 0, 1000000, 0}},
    {"331", "", {"m331ModificacionNegativa", {0, 100000, 0, 0, 0, 0, 0}, 0, 0, -20000, {}}, {0, 0, 0, 50000}},
    {"331",
     "",
     {"m331RecargoDeEquivalencia", {12345, 0, 0, 0, 0, 0, 20000}, 0, 0, 0, {100000, 0, 0, 0, 0}},
     {1000000, 0, 0, 0}},
    {"331", "", lq("m331ResultadoCero", 100000, 16000), {10000, 0, 0, 0}},
    {"331", "", lq("m331AIngresar", 1000000, 50000), {10000, 0, 0, 0}},
    {"331", "", lq("m331Grande", 123456789, 50000000, 8765), {99999999, 0, 0, 0}},
    {"331", "330", lq("cambio331a330Limitado", 100000, 500000), {1000000, 0, 0, 0}},
    {"331", "330", lq("cambio331a330SinLimite", 100000, 90000), {1000000, 0, 0, 0}},
    {"330", "331", lq("cambio330a331", 100000, 90000), {500000, 0, 0, 0}},
    {"330", "331", lq("cambio330a331Limitado", 100000, 500000), {1000000, 0, 0, 0}},
};

class Mensuales : public ::testing::TestWithParam<Mensual> {};

TEST_P(Mensuales, CasillasYResultadoAlCentimo) {
    const Mensual& m = GetParam();
    const Liquidacion& l = m.l;
    EntornoIVA e;
    GestorIVAMotor& iva = e.iva();
    // The data set of the return as the record rebuilds it: the model's object and its companion.
    const bool es331 = QLatin1String(m.modelo) == QLatin1String("331");
    auto datos = es331 ? e.conjunto({"DECLARANTE", "DECLARACION", "DEC_331", "DEC_300", "CABECERA"})
                       : e.conjunto({"DECLARANTE", "DECLARACION", "DEC_300", "DEC_331", "CABECERA"});
    e.poner(*datos, DEC, "MODELO", Value(QLatin1String(m.modelo)));
    escribirLiquidacion(l, [&](const char* objeto, const char* campo, const Value& v) {
        e.poner(*datos, QLatin1String(objeto), QLatin1String(campo), v);
    });
    for (size_t i = 0; i < m.op.size(); ++i)
        e.poner(*datos, DEC, QLatin1String(kOperaciones[i]), importe(m.op[i]));
    // Recalculated whole, as the store does.
    iva.RecalcularDeclaracion(*datos);

    // Worked out by hand.
    const Cent diferencia = cuotaDevengada(l) - cuotaDeducible(l);
    const Cent territorio = aPorcentaje(diferencia, l.porVnz);
    const Cent total = territorio - l.compensar; // box 37, and the 330's result
    Cent operaciones = 0;
    for (Cent o : m.op)
        operaciones += o;
    const Cent maximo = aPorcentaje(operaciones, 1600); // box 38: 16 % of boxes 33 to 36
    // A 331's credit is refunded up to the maximum; the rest is carried forward.
    const Cent devolucion = total < 0 ? std::min(-total, maximo) : 0;
    const Cent aCompensar = total < 0 ? -total - devolucion : 0;
    std::vector<std::pair<QString, std::pair<const char*, Cent>>> esperados = {
        {DEC, {"ID_DIF", diferencia}}, {DEC, {"CUOTA_VNZ", territorio}}, {R331, {"TOT_VNZ", total}},
        {R331, {"MAX_DEV", maximo}},   {R331, {"RES_DIF", total}},
    };
    if (es331) {
        esperados.push_back({R331, {"DEV_VNZ", devolucion}});
        esperados.push_back({R331, {"RES_COMP", aCompensar}});
    }
    for (const auto& [objeto, par] : esperados)
        EXPECT_EQ(e.valor(*datos, objeto, QLatin1String(par.first)).toCurrency(),
                  importe(par.second).toCurrency())
            << par.first;
    // A refund return only while the result is negative.
    EXPECT_EQ(iva.booSinDevolucion(*datos), total >= 0);
    if (!es331) {
        EXPECT_EQ(e.valor(*datos, R300, "RESULTADO").toCurrency(), importe(total).toCurrency());
        EXPECT_EQ(e.valor(*datos, R300, "COMPENSAR").toCurrency(),
                  importe(total < 0 ? -total : 0).toCurrency());
    }
    if (!*m.cambio) return;

    // The switch as the record makes it in memory (the result copied across),
    // then the page's recalculation in the new model.
    e.poner(*datos, DEC, "MODELO", Value(QLatin1String(m.cambio)));
    if (es331) {
        e.poner(*datos, R300, "RESULTADO", e.valor(*datos, R331, "RES_DIF"));
        iva.CalcularPantalla(*datos, QStringLiteral("F_REGU2"));
        // The 330 carries the whole credit forward; twice is once.
        for (int vez = 0; vez < 2; ++vez) {
            iva.AjustarCambioModelo(*datos);
            EXPECT_EQ(e.valor(*datos, R300, "RESULTADO").toCurrency(), importe(total).toCurrency());
            EXPECT_EQ(e.valor(*datos, R300, "COMPENSAR").toCurrency(), importe(-total).toCurrency());
            EXPECT_EQ(e.valor(*datos, R300, "INGRESAR").toCurrency(), Currency());
        }
    } else {
        e.poner(*datos, R331, "RES_DIF", e.valor(*datos, R300, "RESULTADO"));
        iva.CalcularPantalla(*datos, QStringLiteral("F_REGU3"));
        EXPECT_EQ(e.valor(*datos, R331, "RES_DIF").toCurrency(), importe(total).toCurrency());
        // Towards 331 nothing is adjusted: a 331 set is left as it is.
        const auto antes = datos->copy();
        iva.AjustarCambioModelo(*datos);
        EXPECT_EQ(e.valor(*datos, R300, "RESULTADO"), e.valor(*antes, R300, "RESULTADO"));
    }
}

INSTANTIATE_TEST_SUITE_P(Mensual, Mensuales, ::testing::ValuesIn(kMensuales),
                         [](const auto& info) { return std::string(info.param.l.nombre); });

// The checks of the adjustments screen: those of the quarterly screen in
// both models, the refund's only on a 331.
TEST(LiquidacionMensual, ValidacionesSegunElModelo) {
    struct Caso {
        const char* modelo;
        const char* cuotaVnz;
        const char* exportaciones;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"331", "-100", "1000", {}},
        {"331", "0", "1000", {"562:DEC_331.TOT_VNZ:E"}},
        {"331", "50", "1000", {"562:DEC_331.TOT_VNZ:E"}},
        {"331", "-100", "0", {"563:DEC_331.MAX_DEV:E"}},
        {"331", "10", "", {"562:DEC_331.TOT_VNZ:E", "563:DEC_331.MAX_DEV:E"}},
        {"331", "-100", "-5", {"30:DECLARACION.EXPOR:E", "563:DEC_331.MAX_DEV:E"}},
        // A 330 is checked on the same screen with its DEC_331 not recalculated.
        {"330", "10", "", {}},
        {"330", "-100", "0", {}},
        {"330", "-100", "-5", {"30:DECLARACION.EXPOR:E"}},
    };
    EntornoIVA e;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " " + c.cuotaVnz + " " + c.exportaciones);
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_331", "DEC_300"});
        e.poner(*datos, DEC, "MODELO", Value(QLatin1String(c.modelo)));
        e.poner(*datos, DEC, "POR_VNZ", Value("100"));
        e.poner(*datos, DEC, "EXPOR", Value(QLatin1String(c.exportaciones)));
        if (QLatin1String(c.modelo) == QLatin1String("331")) {
            e.poner(*datos, DEC, "TOT_CT", Value(QLatin1String(c.cuotaVnz)));
            e.iva().CalcularPantalla(*datos, QStringLiteral("F_REGU3"));
        } else {
            e.poner(*datos, DEC, "CUOTA_VNZ", Value(QLatin1String(c.cuotaVnz)));
        }
        ListaErrores lista;
        const bool ok = e.iva().booValidarPantalla(*datos, lista, QStringLiteral("F_REGU3"), nullptr);
        EXPECT_EQ(hallazgos(lista), c.esperado);
        EXPECT_EQ(ok, c.esperado.isEmpty());
    }
}

// The filing check of a 330 runs every page of its chain, the adjustments
// screen included, without the 331's checks.
TEST(LiquidacionMensual, ValidacionDelModelo330) {
    EntornoIVA e;
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_300", "DEC_331", "CABECERA"});
    e.poner(*datos, DEC, "MODELO", Value("330"));
    e.poner(*datos, DEC, "EJERCICIO", Value("2006"));
    e.poner(*datos, DEC, "PERIODO", Value("F"));
    e.poner(*datos, DEC, "POR_VNZ", Value("100"));
    e.poner(*datos, DEC, "EXPOR", Value("-1"));
    CollectionPtr hallazgosModelo;
    e.iva().booValidar300(*datos, hallazgosModelo);
    QStringList codigos;
    for (int i = 1; i <= hallazgosModelo->count(); ++i) {
        const CollectionPtr h = hallazgosModelo->objectAt<Collection>(i);
        codigos << h->text(QStringLiteral("COD")) + QLatin1Char(':') + h->text(QStringLiteral("CMP2"));
    }
    // The negative exports are found once per screen that checks them (F_REGU3 only); no 331 check.
    EXPECT_TRUE(codigos.contains(QStringLiteral("30:EXPOR"))) << qPrintable(codigos.join(' '));
    EXPECT_FALSE(codigos.join(QLatin1Char(' ')).contains(QRegularExpression(QStringLiteral("\\b56[23]:"))))
        << qPrintable(codigos.join(QLatin1Char(' ')));
}
} // namespace
