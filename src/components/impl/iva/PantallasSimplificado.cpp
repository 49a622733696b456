// Rules of the simplified regime's activity pages of model 310: the activities
// by modules ("F_ACT1") and the agricultural activities ("F_ACT2").
//
// An activity's annual accrued quota by current operations is the sum, over
// the modules of its epigraph, of the units typed times the module's amount
// per unit for the return's tax year, multiplied by the correction index
// where the epigraph has one (an index left empty counts as no correction),
// or by the seasonal index of a seasonal activity instead. The quarterly
// payment on account is the activity's percentage of that quota; a seasonal
// activity pays the amount its user gives, when he gives one. A commission
// activity pays its percentage of the quarter's commissions; an
// agricultural activity pays its percentage of the quota that its index
// gives on the quarter's income. Every figure (amounts per unit,
// percentages, indexes) comes from the reference tables of the year
// (TablasSimplificado); each product is exact and rounded once, half away
// from zero, to cents.
#include "CatalogoIVA.h"
#include "CodigosError.h"
#include "Pantallas.h"

#include "core/RuntimeError.h"
#include "core/Text.h"

namespace {
const QString kModelo = QStringLiteral("DEC_310");
const QString kTabla = QStringLiteral("EPIG_310");

QString f310(const QString& patron, int i) {
    return nombreCampo(kModelo, patron.arg(i));
}
QString ejercicio() {
    return QStringLiteral("DECLARACION.EJERCICIO");
}

// The product of the factors' ticks, divided by 10^potencia and rounded
// half away from zero to cents.
Currency centimos(__int128 producto, int potencia) {
    __int128 divisor = 1;
    for (int i = 0; i < potencia; ++i)
        divisor *= 10;
    __int128 c = producto / divisor;
    const __int128 resto = producto % divisor;
    if (2 * (resto < 0 ? -resto : resto) >= divisor) c += producto < 0 ? -1 : 1;
    const __int128 ticks = c * 100;
    if (ticks > INT64_MAX || ticks < INT64_MIN) throw RuntimeError(QStringLiteral("Desbordamiento"), 6);
    return Currency::fromTicks(static_cast<std::int64_t>(ticks));
}

// A season type is set when its code is a number other than 0.
bool booTemporada(const QString& codigo) {
    return trimBlanks(codigo).toInt() != 0;
}

// The payment percentage of a full epigraph for the year; 0 without one.
Regla::Formula porcentajeCuenta() {
    return [](const ContextoReglas& ctx) -> std::optional<Value> {
        const auto p = ctx.catalogo().simplificado().porcentajes(ctx.texto(1), ctx.texto(0));
        return Value(p ? p->curCuenta : Currency());
    };
}

// Inputs: EPIGRAFE_i, EJERCICIO, IND_CORR_i, ACT_TEMP_i, PORCEN_EPI_i, MODULO_1_i to MODULO_6_i.
std::optional<Value> ingresoCalculado(const ContextoReglas& ctx) {
    const QString epigrafe = ctx.texto(0), anio = ctx.texto(1);
    if (epigrafe.isEmpty()) return Value(Currency());
    const TablasSimplificado& tablas = ctx.catalogo().simplificado();
    // Units x amount per unit, at ten-thousandths squared.
    __int128 cuota = 0;
    for (int m = 1; m <= 6; ++m)
        if (const auto importe = tablas.importeUnidad(kTabla, anio, epigrafe, m))
            cuota += static_cast<__int128>(ctx.importe(4 + m).ticks()) * importe->ticks();
    Currency factor = Currency::fromUnits(1);
    if (booTemporada(ctx.texto(3))) {
        if (const auto indice = tablas.indiceTemporada(anio, ctx.texto(3))) factor = *indice;
    } else if (const CatalogoIVA::ModulosEpigrafe* me =
                   ctx.catalogo().modulosEpigrafe(kTabla, anio, epigrafe);
               me && me->booIndiceCorrector && !ctx.importe(2).isZero()) {
        factor = ctx.importe(2);
    }
    // ticks^4 hold 10^16; the percentage divides by 100 more.
    return Value(centimos(cuota * factor.ticks() * ctx.importe(4).ticks(), 16));
}
} // namespace

ModuloPantalla pantallaActividades310() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_ACT1");
    for (int i = 1; i <= 5; ++i) {
        const QString epigrafe = f310(QStringLiteral("EPIGRAFE_%1"), i);
        const QString porcentaje = f310(QStringLiteral("PORCEN_EPI_%1"), i);
        const QString calculado = f310(QStringLiteral("INGR_CAL_%1"), i);
        const QString temporada = f310(QStringLiteral("ACT_TEMP_%1"), i);
        const QString usuario = f310(QStringLiteral("IMP_TEMP_%1"), i);
        const QStringList modulos =
            Regla::serie(kModelo + QStringLiteral(".MODULO_%1_") + QString::number(i), 1, 6);
        m.calculos.push_back(Regla::calculo(porcentaje, {epigrafe, ejercicio()}, porcentajeCuenta()));
        m.calculos.push_back(
            Regla::calculo(calculado,
                           QStringList{epigrafe, ejercicio(), f310(QStringLiteral("IND_CORR_%1"), i),
                                       temporada, porcentaje} +
                               modulos,
                           ingresoCalculado));
        // A seasonal activity pays what its user gives; otherwise the calculated payment.
        m.calculos.push_back(Regla::calculo(f310(QStringLiteral("INGR_EPI_%1"), i),
                                            {temporada, usuario, calculado},
                                            [](const ContextoReglas& ctx) -> std::optional<Value> {
                                                if (booTemporada(ctx.texto(0)) && !ctx.importe(1).isZero())
                                                    return Value(ctx.importe(1));
                                                return Value(ctx.importe(2));
                                            }));
    }
    m.calculos.push_back(Regla::calculo(f310(QStringLiteral("PORCEN_EPI_%1"), 6),
                                        {f310(QStringLiteral("EPIGRAFE_%1"), 6), ejercicio()},
                                        porcentajeCuenta()));
    m.calculos.push_back(Regla::porcentaje(f310(QStringLiteral("INGR_EPI_%1"), 6),
                                           nombreCampo(kModelo, QStringLiteral("IMP_TRIM_COM")),
                                           f310(QStringLiteral("PORCEN_EPI_%1"), 6)));

    for (int i = 1; i <= 5; ++i) {
        for (const QString& modulo :
             Regla::serie(kModelo + QStringLiteral(".MODULO_%1_") + QString::number(i), 1, 6))
            m.validaciones.push_back(Regla::noNegativo(modulo));
        m.validaciones.push_back(Regla::noNegativo(f310(QStringLiteral("IND_CORR_%1"), i)));
        m.validaciones.push_back(Regla::noNegativo(f310(QStringLiteral("IMP_TEMP_%1"), i)));
    }
    m.validaciones.push_back(Regla::noNegativo(nombreCampo(kModelo, QStringLiteral("IMP_TRIM_COM"))));
    // An activity whose epigraph has no figures for the year cannot be computed.
    for (int i = 1; i <= 6; ++i)
        m.validaciones.push_back(Regla::validacion(
            CodigosError::EpigrafeSinCifras, f310(QStringLiteral("EPIGRAFE_%1"), i),
            ReglaValidacion::Bloqueante, {ejercicio()}, [i](const ContextoReglas& ctx) {
                const QString epigrafe = ctx.texto(kModelo, QStringLiteral("EPIGRAFE_%1").arg(i));
                const QString anio = ctx.texto(QStringLiteral("DECLARACION"), QStringLiteral("EJERCICIO"));
                if (epigrafe.isEmpty()) return false;
                const TablasSimplificado& t = ctx.catalogo().simplificado();
                if (!t.porcentajes(anio, epigrafe)) return true;
                return i <= 5 && !t.booEpigrafeConModulos(kTabla, anio, epigrafe);
            }));
    return m;
}

ModuloPantalla pantallaAgricolas310() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_ACT2");
    for (int n = 1; n <= 3; ++n) {
        const QString epigrafe = f310(QStringLiteral("EPI_ACT_%1"), n);
        const QString indice = f310(QStringLiteral("IND_CUOTA_%1"), n);
        const QString porcentaje = f310(QStringLiteral("PORCEN_ACT_%1"), n);
        m.calculos.push_back(Regla::calculo(indice, {epigrafe, ejercicio()}, [](const ContextoReglas& ctx) {
            const auto a = ctx.catalogo().simplificado().agricola(ctx.texto(1), ctx.texto(0));
            return std::optional<Value>(Value(a ? a->curIndiceCuota : Currency()));
        }));
        m.calculos.push_back(
            Regla::calculo(porcentaje, {epigrafe, ejercicio()}, [](const ContextoReglas& ctx) {
                const auto a = ctx.catalogo().simplificado().agricola(ctx.texto(1), ctx.texto(0));
                return std::optional<Value>(Value(a ? a->curCuenta : Currency()));
            }));
        // Income x index (per cent) x percentage (per cent).
        m.calculos.push_back(
            Regla::calculo(f310(QStringLiteral("INGR_ACT_%1"), n),
                           {f310(QStringLiteral("INGR_TRIM_%1"), n), indice, porcentaje},
                           [](const ContextoReglas& ctx) -> std::optional<Value> {
                               return Value(centimos(static_cast<__int128>(ctx.importe(0).ticks()) *
                                                         ctx.importe(1).ticks() * ctx.importe(2).ticks(),
                                                     14));
                           }));
    }
    for (int n = 1; n <= 3; ++n) {
        m.validaciones.push_back(Regla::noNegativo(f310(QStringLiteral("INGR_TRIM_%1"), n)));
        m.validaciones.push_back(Regla::validacion(
            CodigosError::EpigrafeSinCifras, f310(QStringLiteral("EPI_ACT_%1"), n),
            ReglaValidacion::Bloqueante, {ejercicio()}, [n](const ContextoReglas& ctx) {
                const QString epigrafe = ctx.texto(kModelo, QStringLiteral("EPI_ACT_%1").arg(n));
                return !epigrafe.isEmpty() &&
                       !ctx.catalogo().simplificado().agricola(
                           ctx.texto(QStringLiteral("DECLARACION"), QStringLiteral("EJERCICIO")), epigrafe);
            }));
    }
    return m;
}
