// Rules of the period screen "F_PERIODO" (object "DECLARACION"): the return's
// tax situation texts, and a year and a period that the program offers.
#include "CatalogoIVA.h"
#include "CodigosError.h"
#include "Pantallas.h"

namespace {
const QString R = QStringLiteral("DECLARACION");

// The situation of the return as the period screen leaves it.
struct Situacion {
    bool mensual = false; // large company or exporter: monthly periods
    bool simplificado = false;
};

Situacion situacion(const ContextoReglas& ctx) {
    Situacion s;
    s.mensual = ctx.marca(R, QStringLiteral("ST_GRANEMP")) || ctx.marca(R, QStringLiteral("ST_EXP"));
    s.simplificado = ctx.marca(R, QStringLiteral("ST_SIMP"));
    return s;
}

// The years offered: annual returns for 2005 and 2006 (2006 only in the
// simplified regime) and periodic returns for 2007.
bool ejercicioOfrecido(int ejercicio, const Situacion& s) {
    if (ejercicio == 2006 || ejercicio == 2007) return true;
    return ejercicio == 2005 && !s.simplificado;
}

// A period of the period list offered for the year: the whole year ("0")
// before 2007; in 2007 the months for monthly filers and the quarters for the
// others (quarters of the simplified regime only while model 310 is offered).
bool periodoOfrecido(const ContextoReglas& ctx, const QString& periodo, int ejercicio, const Situacion& s) {
    if (!ctx.catalogo().itemLista(QStringLiteral("PERIODOS"), periodo)) return false;
    if (ejercicio != 2007) return periodo == QLatin1String("0");
    if (periodo == QLatin1String("0")) return false;
    bool numerico = false;
    periodo.toInt(&numerico);
    if (s.mensual) return !numerico;
    if (s.simplificado && !ctx.booModelo310()) return false;
    return numerico;
}

QString campo(const char* nombre) {
    return nombreCampo(R, QLatin1String(nombre));
}
} // namespace

ModuloPantalla pantallaPeriodo() {
    using namespace CodigosError;
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_PERIODO");

    m.calculos.push_back(textoSituacion(R, true, "SIT_TRIB_CAS", false));
    m.calculos.push_back(textoSituacion(R, true, "SIT_TRIB_EUS", true));

    // What situation() reads.
    const QStringList marcasSituacion = {campo("ST_GRANEMP"), campo("ST_EXP"), campo("ST_SIMP")};
    using G = ReglaValidacion::Gravedad;

    m.validaciones.push_back(Regla::vacio(FaltaEjercicio, campo("EJERCICIO")));
    m.validaciones.push_back(
        Regla::validacion(EjercicioNoAdmitido, campo("EJERCICIO"), G::Bloqueante, marcasSituacion,
                          [](const ContextoReglas& ctx) {
                              const int ejercicio = ctx.entero(R, QStringLiteral("EJERCICIO"));
                              return ejercicio != 0 && !ejercicioOfrecido(ejercicio, situacion(ctx));
                          }));
    m.validaciones.push_back(Regla::vacio(FaltaPeriodo, campo("PERIODO")));
    // Only for a year that is offered: a year refused is reported on its own.
    m.validaciones.push_back(
        Regla::validacion(PeriodoNoAdmitido, campo("PERIODO"), G::Bloqueante,
                          marcasSituacion + QStringList{campo("EJERCICIO")}, [](const ContextoReglas& ctx) {
                              const QString periodo = ctx.texto(R, QStringLiteral("PERIODO"));
                              const int ejercicio = ctx.entero(R, QStringLiteral("EJERCICIO"));
                              const Situacion s = situacion(ctx);
                              return !periodo.isEmpty() && ejercicioOfrecido(ejercicio, s) &&
                                     !periodoOfrecido(ctx, periodo, ejercicio, s);
                          }));
    return m;
}
