// Rules of the result page of the annual return ("F_RESUL1", object
// "DEC_390"): the result of the year, its type and how it splits into the
// amounts to compensate, to refund or to pay, the complementary return and
// the total debt. The settlement of the year follows the VAT law of
// 2005-2007:
//
// - Box 56, the result: the difference the adjustments page leaves (box 53,
//   the attributable quota less the quotas to compensate from earlier
//   years) less what the year's periodic returns paid to the O.V.D. (box 54)
//   plus what they were refunded (box 55).
// - The type of the result: "I" (to pay) for a positive result; for a
//   negative one the user's choice between "C" (to compensate next year) and
//   "D" (to refund) made through the list, "C" until he chooses; "S" for a
//   zero result (nothing to pay, compensate or refund).
// - Boxes 58 to 60: the result's amount in the box of its type (to compensate
//   and to refund as a positive amount), zero in the other two.
// - Boxes 61 to 63, a complementary return (the tick) with a result to pay:
//   what is still to pay is the amount to pay less what the earlier return
//   paid plus what it was refunded.
// - Boxes 64 and 65, surcharge and interest, count only while the type is
//   "I". Amounts left in them from a time when the result was to pay stay
//   in their locked boxes and are neither counted, refused nor filed.
// - Box 66, the total debt: for type "I" the amount to pay (or, on a
//   complementary return, what is still to pay) plus surcharge and
//   interest; zero otherwise.
#include "CodigosError.h"
#include "Pantallas.h"

namespace {
const QString O = QStringLiteral("DEC_390");

QString f(const char* nombre) {
    return nombreCampo(O, QLatin1String(nombre));
}

bool aIngresar(const ContextoReglas& ctx) {
    return ctx.texto(O, QStringLiteral("TIPO_RES")) == QLatin1String("I");
}

using G = ReglaValidacion::Gravedad;
} // namespace

QString tipoResultado390(Currency resultado, const QString& tipoElegido) {
    if (resultado > Currency()) return QStringLiteral("I");
    if (resultado.isZero()) return QStringLiteral("S");
    if (tipoElegido == QLatin1String("C") || tipoElegido == QLatin1String("D")) return tipoElegido;
    return QStringLiteral("C");
}

ModuloPantalla pantallaResultado390() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_RESUL1");
    const QString resultado = f("RES"), tipo = f("TIPO_RES"), complementaria = f("AUT_COMP");
    m.calculos.push_back(
        Regla::calculo(resultado, {f("CTA_DIF"), f("ING_OVD"), f("DEV_OVD")}, [](const ContextoReglas& ctx) {
            return std::optional<Value>(Value(ctx.importe(0) - ctx.importe(1) + ctx.importe(2)));
        }));
    m.calculos.push_back(Regla::calculo(tipo, {resultado, tipo}, [](const ContextoReglas& ctx) {
        return std::optional<Value>(Value(tipoResultado390(ctx.importe(0), ctx.texto(1))));
    }));
    // The result's amount goes to the box of its type, as a positive amount.
    const std::pair<const char*, const char*> porTipo[] = {{"A_COMP", "C"}, {"A_DEV", "D"}, {"A_ING", "I"}};
    for (const auto& [campo, letra] : porTipo)
        m.calculos.push_back(Regla::calculo(f(campo), {resultado, tipo},
                                            [letra = QLatin1String(letra)](const ContextoReglas& ctx) {
                                                if (ctx.texto(1) != letra)
                                                    return std::optional<Value>(Value(Currency()));
                                                const Currency r = ctx.importe(0);
                                                return std::optional<Value>(Value(r < Currency() ? -r : r));
                                            }));
    m.calculos.push_back(Regla::calculo(
        f("AC_RES_ING"), {complementaria, tipo, f("A_ING"), f("AC_ING_ANT"), f("AC_DEV_ANT")},
        [](const ContextoReglas& ctx) {
            if (!ctx.marca(0) || ctx.texto(1) != QLatin1String("I"))
                return std::optional<Value>(Value(Currency()));
            return std::optional<Value>(Value(ctx.importe(2) - ctx.importe(3) + ctx.importe(4)));
        }));
    m.calculos.push_back(Regla::calculo(
        f("TOT_DT"), {complementaria, tipo, f("A_ING"), f("AC_RES_ING"), f("RECARGO"), f("INTDEM")},
        [](const ContextoReglas& ctx) {
            if (ctx.texto(1) != QLatin1String("I")) return std::optional<Value>(Value(Currency()));
            const Currency base = ctx.marca(0) ? ctx.importe(3) : ctx.importe(2);
            return std::optional<Value>(Value(base + ctx.importe(4) + ctx.importe(5)));
        }));

    // Surcharge and interest are checked only while they count.
    for (const char* campo : {"RECARGO", "INTDEM"})
        m.validaciones.push_back(
            Regla::validacion(CodigosError::ImporteNegativo, f(campo), G::Bloqueante, {tipo},
                              [c = QLatin1String(campo)](const ContextoReglas& ctx) {
                                  return aIngresar(ctx) && ctx.importe(O, c) < Currency();
                              }));
    for (const char* campo : {"AC_ING_ANT", "AC_DEV_ANT"})
        m.validaciones.push_back(Regla::siMarca(complementaria, Regla::noNegativo(f(campo))));
    // A complementary return pays more than the earlier one; one that would
    // pay less is no complementary return.
    m.validaciones.push_back(
        Regla::validacion(CodigosError::ComplementariaNegativa390, f("AC_RES_ING"), G::Bloqueante,
                          {complementaria, tipo}, [](const ContextoReglas& ctx) {
                              return ctx.marca(O, QStringLiteral("AUT_COMP")) && aIngresar(ctx) &&
                                     ctx.importe(O, QStringLiteral("AC_RES_ING")) < Currency();
                          }));
    // A complementary return that names nothing paid or refunded by the earlier one.
    m.validaciones.push_back(
        Regla::validacion(CodigosError::ComplementariaSinAnterior390, f("AC_ING_ANT"), G::Aviso,
                          {complementaria, tipo, f("AC_DEV_ANT")}, [](const ContextoReglas& ctx) {
                              return ctx.marca(O, QStringLiteral("AUT_COMP")) && aIngresar(ctx) &&
                                     ctx.importe(O, QStringLiteral("AC_ING_ANT")).isZero() &&
                                     ctx.importe(O, QStringLiteral("AC_DEV_ANT")).isZero();
                          }));
    return m;
}
