// Rules of the simplified regime's activity pages: those of model 310, the
// activities by modules ("F_ACT1") and the agricultural activities
// ("F_ACT2"), and those of the annual model 391 ("F_ACT3", "F_ACT4").
//
// An activity's annual accrued quota by current operations is the sum, over
// the modules of its epigraph, of the units typed times the module's amount
// per unit for the return's tax year, multiplied by the correction index
// where the epigraph has one (an index left empty counts as no correction);
// on model 310 a seasonal activity takes the seasonal index instead. The
// quarterly payment on account is the activity's percentage of that quota;
// a seasonal activity pays the amount its user gives, when he gives one. A
// commission activity pays its percentage of the quarter's commissions; an
// agricultural activity pays its percentage of the quota that its index
// gives on the quarter's income.
//
// The annual return deducts from the accrued quota the supported quota: the
// part of difficult justification (a percentage of the accrued quota) and
// the user's own supported quota; the minimum quota is the activity's
// percentage of the accrued quota and the user's own minimum quota; the
// derived quota is the greater of the result and the minimum quota. A
// seasonal activity's accrued quota takes no correction index (its index
// is emptied), and its derived quota is the amount its user gives, or else
// the derived quota times the seasonal index. An agricultural activity's
// accrued quota is its year's income times its index of quota, and it has
// no minimum quota.
//
// Every figure (amounts per unit, percentages, indexes) comes from the
// reference tables of the year (TablasSimplificado); each product is exact
// and rounded once, half away from zero, to cents.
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

// The activity's modules from the rules' inputs: epigraph 0, year 1,
// correction index 2, season type 3, and the modules from primerModulo on.
ModulosActividad modulosDeEntradas(const ContextoReglas& ctx, const QString& tabla, int primerModulo,
                                   bool booTemporadaEnCuota) {
    return modulosActividad(ctx.catalogo(), tabla, ctx.texto(1), ctx.texto(0), ctx.importe(2), ctx.texto(3),
                            booTemporadaEnCuota, [&](int m) { return ctx.importe(primerModulo + m - 1); });
}

// The agricultural epigraph's index of quota for the year (inputs: epigraph, year).
std::optional<Value> indiceCuotaAgricola(const ContextoReglas& ctx) {
    const auto a = ctx.catalogo().simplificado().agricola(ctx.texto(1), ctx.texto(0));
    return Value(a ? a->curIndiceCuota : Currency());
}

// An activity whose epigraph (the field campo of the model object) has no
// figures for the return's year: no percentages or, where a module table is
// named, no modules in it.
ReglaValidacion sinCifras(const QString& objeto, const QString& campo, const QString& tabla) {
    return Regla::validacion(
        CodigosError::EpigrafeSinCifras, nombreCampo(objeto, campo), ReglaValidacion::Bloqueante,
        {ejercicio()}, [objeto, campo, tabla](const ContextoReglas& ctx) {
            const QString epigrafe = ctx.texto(objeto, campo);
            const QString anio = ctx.texto(QStringLiteral("DECLARACION"), QStringLiteral("EJERCICIO"));
            if (epigrafe.isEmpty()) return false;
            const TablasSimplificado& t = ctx.catalogo().simplificado();
            if (!t.porcentajes(anio, epigrafe)) return true;
            return !tabla.isEmpty() && !t.booEpigrafeConModulos(tabla, anio, epigrafe);
        });
}

// Inputs: EPIGRAFE_i, EJERCICIO, IND_CORR_i, ACT_TEMP_i, PORCEN_EPI_i, MODULO_1_i to MODULO_6_i.
std::optional<Value> ingresoCalculado(const ContextoReglas& ctx) {
    if (ctx.texto(0).isEmpty()) return Value(Currency());
    // ticks^4 hold 10^16; the percentage divides by 100 more.
    return Value(centimos(modulosDeEntradas(ctx, kTabla, 5, true).cuota() * ctx.importe(4).ticks(), 16));
}
} // namespace

// ---------------------------------------------------------------- the modules of an activity

__int128 ModulosActividad::cuota() const {
    __int128 suma = 0;
    for (const Modulo& m : modulos)
        suma += static_cast<__int128>(m.curUnidades.ticks()) * m.curImporteUnidad.ticks();
    return suma * curFactor.ticks();
}

ModulosActividad modulosActividad(const CatalogoIVA& catalogo, const QString& tabla, const QString& anio,
                                  const QString& epigrafe, Currency indiceCorrector, const QString& temporada,
                                  bool booTemporadaEnCuota, const std::function<Currency(int)>& unidades) {
    ModulosActividad r;
    const TablasSimplificado& tablas = catalogo.simplificado();
    const CatalogoIVA::ModulosEpigrafe* me = catalogo.modulosEpigrafe(tabla, anio, epigrafe);
    for (int m = 1; m <= CatalogoIVA::intModulosTabla(tabla); ++m) {
        const auto importe = tablas.importeUnidad(tabla, anio, epigrafe, m);
        if (!importe) continue;
        ModulosActividad::Modulo modulo;
        modulo.intNumero = m;
        modulo.curUnidades = unidades(m);
        modulo.curImporteUnidad = *importe;
        if (me)
            if (const auto it = me->modulos.find(m); it != me->modulos.end())
                modulo.strCodigo = it->second.strCodigo;
        r.modulos.push_back(modulo);
    }
    // A seasonal activity takes the seasonal index of its type on model 310
    // and no index in its quota on model 391 (its index applies to the derived
    // quota); otherwise the correction index, where the epigraph has one and
    // it is not 0.
    if (booTemporada(temporada)) {
        if (booTemporadaEnCuota)
            if (const auto indice = tablas.indiceTemporada(anio, temporada)) r.curFactor = *indice;
    } else if (me && me->booIndiceCorrector && !indiceCorrector.isZero()) {
        r.curFactor = indiceCorrector;
    }
    return r;
}

FilasModulos filasModulos(const ModulosActividad& actividad, Currency porcentajeCuenta) {
    // Each column adds up to the rounding of its exact total: module k shows
    // the rounded sum of the first k modules less that of the first k - 1,
    // so a module's rounding difference is carried to the next one.
    struct Columna {
        explicit Columna(int p) : potencia(p) {}
        int potencia;
        __int128 suma = 0;
        Currency anterior;
        Currency llevar(__int128 exacto, bool& llevado) {
            suma += exacto;
            const Currency acumulado = centimos(suma, potencia);
            const Currency parte = acumulado - anterior;
            anterior = acumulado;
            if (parte != centimos(exacto, potencia)) llevado = true;
            return parte;
        }
    };
    // Units x amount per unit hold 10^8 per unit, times the factor 10^12,
    // times the percentage (per cent) 10^16 per cent of a unit.
    Columna importe(6), corregido(10), cuenta(16);
    FilasModulos r;
    for (const ModulosActividad::Modulo& m : actividad.modulos) {
        const __int128 producto = static_cast<__int128>(m.curUnidades.ticks()) * m.curImporteUnidad.ticks();
        const __int128 conFactor = producto * actividad.curFactor.ticks();
        FilaModulo f;
        f.intNumero = m.intNumero;
        f.strCodigo = m.strCodigo;
        f.curUnidades = m.curUnidades;
        f.curImporteUnidad = m.curImporteUnidad;
        f.curImporte = importe.llevar(producto, r.booRedondeoLlevado);
        f.curCorregido = corregido.llevar(conFactor, r.booRedondeoLlevado);
        f.curCuenta = cuenta.llevar(conFactor * porcentajeCuenta.ticks(), r.booRedondeoLlevado);
        r.filas.push_back(f);
    }
    return r;
}

namespace {
// The correction index (indice) emptied while the season type (temporada)
// is set; otherwise left as it is. It gives only 0 or the index typed in
// its box, which takes no sign.
ReglaCalculo sinIndiceEnTemporada(const QString& indice, const QString& temporada) {
    ReglaCalculo r =
        Regla::calculo(indice, {temporada}, [](const ContextoReglas& ctx) -> std::optional<Value> {
            if (!booTemporada(ctx.texto(0))) return std::nullopt;
            return Value(Currency());
        });
    r.signo = ReglaCalculo::Signo::NoNegativo;
    return r;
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
        m.calculos.push_back(Regla::deTablas(porcentaje, {epigrafe, ejercicio()}, porcentajeCuenta()));
        // A seasonal activity's payment takes its season's index in place of
        // the correction index, so its index box holds none.
        m.calculos.push_back(sinIndiceEnTemporada(f310(QStringLiteral("IND_CORR_%1"), i), temporada));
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
    m.calculos.push_back(Regla::deTablas(f310(QStringLiteral("PORCEN_EPI_%1"), 6),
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
        m.validaciones.push_back(
            sinCifras(kModelo, QStringLiteral("EPIGRAFE_%1").arg(i), i <= 5 ? kTabla : QString()));
    return m;
}

ModuloPantalla pantallaAgricolas310() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_ACT2");
    for (int n = 1; n <= 3; ++n) {
        const QString epigrafe = f310(QStringLiteral("EPI_ACT_%1"), n);
        const QString indice = f310(QStringLiteral("IND_CUOTA_%1"), n);
        const QString porcentaje = f310(QStringLiteral("PORCEN_ACT_%1"), n);
        m.calculos.push_back(Regla::deTablas(indice, {epigrafe, ejercicio()}, indiceCuotaAgricola));
        m.calculos.push_back(
            Regla::deTablas(porcentaje, {epigrafe, ejercicio()}, [](const ContextoReglas& ctx) {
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

// ---------------------------------------------------------------- model 391

namespace {
const QString k391 = QStringLiteral("DEC_391");
const QString kTabla391 = QStringLiteral("EPIG_391");

QString f391(const QString& patron, int i) {
    return nombreCampo(k391, patron.arg(i));
}

// The part of the supported quota of difficult justification: the year's
// percentage of the accrued quota (input 0), the year being input 1.
std::optional<Value> dificilJustificacion(const ContextoReglas& ctx) {
    const auto p = ctx.catalogo().simplificado().porcentajeDificilJustificacion(ctx.texto(1));
    return Value(ReglasComunes::cuota(ctx.importe(0), p ? *p : Currency()));
}

} // namespace

ModuloPantalla pantallaActividades391() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_ACT3");
    for (int i = 1; i <= 5; ++i) {
        const QString epigrafe = f391(QStringLiteral("EPIGRAFE_%1"), i);
        const QString temporada = f391(QStringLiteral("ACT_TEMP_%1"), i);
        const QString devengada = f391(QStringLiteral("CUOTA_DEVENG_RS_%1"), i);
        const QString calSoportada = f391(QStringLiteral("CAL_CTA_SOP_RS_%1"), i);
        const QString soportada = f391(QStringLiteral("CUOTA_SOPORT_RS_%1"), i);
        const QString resultado = f391(QStringLiteral("RESULTADO_%1"), i);
        const QString porcentajeMinima = f391(QStringLiteral("PORCENT_CUOTA_MIN_%1"), i);
        const QString calMinima = f391(QStringLiteral("CAL_CTA_MIN_RS_%1"), i);
        const QString minima = f391(QStringLiteral("CUOTA_MINIMA_%1"), i);
        const QString derivadaCalculada = f391(QStringLiteral("CUOTA_CAL_%1"), i);
        const QString indiceTemporada = f391(QStringLiteral("IND_TEMP_%1"), i);
        const QStringList modulos =
            Regla::serie(k391 + QStringLiteral(".MODULO_%1_") + QString::number(i), 1, 7);

        m.calculos.push_back(
            Regla::deTablas(porcentajeMinima, {epigrafe, ejercicio()}, [](const ContextoReglas& ctx) {
                const auto p = ctx.catalogo().simplificado().porcentajes(ctx.texto(1), ctx.texto(0));
                return std::optional<Value>(Value(p ? p->curMinima : Currency()));
            }));
        // A seasonal activity's accrued quota takes no correction index (its
        // seasonal index applies to the derived quota instead), so its
        // index box holds none: the index typed goes when a season is set.
        // Without a season the index typed stays as it is.
        m.calculos.push_back(sinIndiceEnTemporada(f391(QStringLiteral("IND_CORR_%1"), i), temporada));
        // The seasonal index of the type; none without an epigraph.
        m.calculos.push_back(Regla::deTablas(
            indiceTemporada, {temporada, ejercicio(), epigrafe}, [](const ContextoReglas& ctx) {
                std::optional<Currency> indice;
                if (booTemporada(ctx.texto(0)) && !ctx.texto(2).isEmpty())
                    indice = ctx.catalogo().simplificado().indiceTemporada(ctx.texto(1), ctx.texto(0));
                return std::optional<Value>(Value(indice ? *indice : Currency()));
            }));
        m.calculos.push_back(Regla::calculo(
            devengada,
            QStringList{epigrafe, ejercicio(), f391(QStringLiteral("IND_CORR_%1"), i), temporada} + modulos,
            [](const ContextoReglas& ctx) -> std::optional<Value> {
                if (ctx.texto(0).isEmpty()) return Value(Currency());
                // ticks^3 hold 10^12 per unit; cents are 10^10.
                return Value(centimos(modulosDeEntradas(ctx, kTabla391, 4, false).cuota(), 10));
            }));
        m.calculos.push_back(Regla::calculo(calSoportada, {devengada, ejercicio()}, dificilJustificacion));
        m.calculos.push_back(
            Regla::suma(soportada, {calSoportada, f391(QStringLiteral("USU_CTA_SOP_RS_%1"), i)}));
        m.calculos.push_back(Regla::diferencia(resultado, devengada, soportada));
        m.calculos.push_back(Regla::porcentaje(calMinima, devengada, porcentajeMinima));
        m.calculos.push_back(Regla::suma(minima, {calMinima, f391(QStringLiteral("USU_CTA_MIN_RS_%1"), i)}));
        // The greater of the result and the minimum quota; nothing without an epigraph.
        m.calculos.push_back(Regla::calculo(derivadaCalculada, {epigrafe, resultado, minima},
                                            [](const ContextoReglas& ctx) -> std::optional<Value> {
                                                if (ctx.texto(0).isEmpty()) return Value(Currency());
                                                return Value(std::max(ctx.importe(1), ctx.importe(2)));
                                            }));
        // A seasonal activity: the user's amount when he gives one, otherwise
        // the derived quota times the seasonal index.
        m.calculos.push_back(Regla::calculo(
            f391(QStringLiteral("CUOTA_DERIV_REG_SIMP_%1"), i),
            {epigrafe, temporada, f391(QStringLiteral("IMP_TEMP_%1"), i), derivadaCalculada, indiceTemporada},
            [](const ContextoReglas& ctx) -> std::optional<Value> {
                if (ctx.texto(0).isEmpty()) return Value(Currency());
                if (!booTemporada(ctx.texto(1))) return Value(ctx.importe(3));
                if (!ctx.importe(2).isZero()) return Value(ctx.importe(2));
                return Value(
                    centimos(static_cast<__int128>(ctx.importe(3).ticks()) * ctx.importe(4).ticks(), 6));
            }));
    }

    for (int i = 1; i <= 5; ++i) {
        for (const QString& modulo :
             Regla::serie(k391 + QStringLiteral(".MODULO_%1_") + QString::number(i), 1, 7))
            m.validaciones.push_back(Regla::noNegativo(modulo));
        for (const char* c : {"IND_CORR_%1", "USU_CTA_SOP_RS_%1", "USU_CTA_MIN_RS_%1", "IMP_TEMP_%1"})
            m.validaciones.push_back(Regla::noNegativo(f391(QLatin1String(c), i)));
        // An activity whose epigraph has no figures for the year cannot be computed.
        m.validaciones.push_back(sinCifras(k391, QStringLiteral("EPIGRAFE_%1").arg(i), kTabla391));
    }
    return m;
}

ModuloPantalla pantallaAgricolas391() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_ACT4");
    for (int n = 1; n <= 3; ++n) {
        const QString epigrafe = f391(QStringLiteral("EPI_ACT_%1"), n);
        const QString indice = f391(QStringLiteral("IND_CUOTA_%1"), n);
        const QString devengada = f391(QStringLiteral("CUOTA_DEVENG_AG_%1"), n);
        const QString calSoportada = f391(QStringLiteral("CAL_CTA_SOP_AG_%1"), n);
        const QString soportada = f391(QStringLiteral("CUOTA_SOPORT_AG_%1"), n);
        m.calculos.push_back(Regla::deTablas(indice, {epigrafe, ejercicio()}, indiceCuotaAgricola));
        m.calculos.push_back(Regla::porcentaje(devengada, f391(QStringLiteral("VOL_INGR_AG_%1"), n), indice));
        m.calculos.push_back(Regla::calculo(calSoportada, {devengada, ejercicio()}, dificilJustificacion));
        m.calculos.push_back(
            Regla::suma(soportada, {calSoportada, f391(QStringLiteral("USU_CTA_SOP_AG_%1"), n)}));
        m.calculos.push_back(
            Regla::diferencia(f391(QStringLiteral("CUOTA_AGF_REG_SIMPL_%1"), n), devengada, soportada));
    }
    for (int n = 1; n <= 3; ++n) {
        m.validaciones.push_back(Regla::noNegativo(f391(QStringLiteral("VOL_INGR_AG_%1"), n)));
        m.validaciones.push_back(Regla::noNegativo(f391(QStringLiteral("USU_CTA_SOP_AG_%1"), n)));
        // The code must be an agricultural epigraph of the annual return
        // (the list "EG", section "1" in front), which leaves out the
        // forestry and sharecropping codes of the list "SA".
        m.validaciones.push_back(Regla::validacion(
            CodigosError::EpigrafeAgricolaNoAdmitido391, f391(QStringLiteral("EPI_ACT_%1"), n),
            ReglaValidacion::Bloqueante, {}, [n](const ContextoReglas& ctx) {
                const QString codigo = ctx.texto(k391, QStringLiteral("EPI_ACT_%1").arg(n));
                return !codigo.isEmpty() &&
                       !ctx.catalogo().epigrafeTipo(QStringLiteral("EG"), QLatin1Char('1') + codigo);
            }));
        m.validaciones.push_back(Regla::validacion(
            CodigosError::EpigrafeSinCifras, f391(QStringLiteral("EPI_ACT_%1"), n),
            ReglaValidacion::Bloqueante, {ejercicio()}, [n](const ContextoReglas& ctx) {
                const QString codigo = ctx.texto(k391, QStringLiteral("EPI_ACT_%1").arg(n));
                return !codigo.isEmpty() &&
                       ctx.catalogo().epigrafeTipo(QStringLiteral("EG"), QLatin1Char('1') + codigo) &&
                       !ctx.catalogo().simplificado().agricola(
                           ctx.texto(QStringLiteral("DECLARACION"), QStringLiteral("EJERCICIO")), codigo);
            }));
    }
    return m;
}
