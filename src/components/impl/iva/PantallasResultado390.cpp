// Rules of the result page of the annual return ("F_RESUL1", object
// "DEC_390"): the result of the year, its type and how it splits into the
// amounts to compensate, to refund or to pay, the complementary return and
// the total debt. The annual summary of the simplified regime, model 391
// ("F_RESUL5", PantallasLiquidacion391.cpp), settles its year the same way
// on its own boxes (119 to 135). The settlement of the year follows the VAT
// law of 2005-2007:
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
// - Boxes 61 to 63, a complementary return (the tick): it corrects an
//   earlier return of the same year, and what it leaves to pay (63) is the
//   result now due less what the earlier return settled: the amount to pay
//   (60) or, for a refund, minus the amount to refund (59), less what the
//   earlier return paid (61) plus what it was refunded (62). A
//   complementary return only raises what is owed (Ley 58/2003 General
//   Tributaria, art. 122.2: a supplementary self-assessment yields an amount
//   to pay greater, or a refund smaller, than the earlier one): on a result
//   to pay a negative box 63 is refused (570; 630 on model 391); on a refund
//   the earlier return must have been refunded at least what is due now,
//   the excess being what the complementary return pays (573; 632). Example: a
//   refund now due of 2.400,00 after 3.000,00 were refunded leaves 600,00
//   to pay. A result to compensate leaves nothing to pay.
// - Boxes 64 and 65, surcharge and interest, count only while the type is
//   "I". Amounts left in them from a time when the result was to pay stay
//   in their locked boxes and are neither counted, refused nor filed. On a
//   result of type "S" (nothing to pay, compensate or refund) the pages lock
//   both boxes, where the page of model 391 would lock only the first: an
//   amount typed into the second would be silently ignored.
// - Box 66, the total debt: for type "I" the amount to pay (or, on a
//   complementary return, what is still to pay) plus surcharge and
//   interest; for a complementary return of type "D", what it pays (box
//   63); zero otherwise.
// - The return is to pay wherever its total debt is above zero: a
//   complementary return of type "D" that pays back a refund is listed and
//   filed as a return to pay of its box 63 (the stored returns' summary
//   reads the type and box 63 as stored; every complementary return is
//   listed with its box 63, what it pays itself), paid by direct debit or
//   at a collaborating entity as any other, but still without surcharge or
//   interest (booRecargosCuentan). One whose earlier return was refunded
//   just what is due now leaves 63 = 66 = 0: neither refused nor a refund
//   again, it is listed and filed as a zero result, with its boxes as they
//   stand; no complementary return after a refund is listed with an amount
//   to refund.
#include "CodigosError.h"
#include "Pantallas.h"

namespace {
using G = ReglaValidacion::Gravedad;

// The types whose complementary return settles against the earlier one.
bool booPagaOComplementaDevolucion(const QString& tipo) {
    return tipo == QLatin1String("I") || tipo == QLatin1String("D");
}
} // namespace

bool booRecargosCuentan(const QString& tipo) {
    return tipo == QLatin1String("I");
}

QString tipoResultado390(Currency resultado, const QString& tipoElegido) {
    if (resultado > Currency()) return QStringLiteral("I");
    if (resultado.isZero()) return QStringLiteral("S");
    if (tipoElegido == QLatin1String("C") || tipoElegido == QLatin1String("D")) return tipoElegido;
    return QStringLiteral("C");
}

void reglasResultadoAnual(ModuloPantalla& m, const CamposResultadoAnual& c) {
    m.calculos.push_back(
        Regla::calculo(c.resultado, {c.diferencia, c.ingresado, c.devuelto}, [](const ContextoReglas& ctx) {
            return std::optional<Value>(Value(ctx.importe(0) - ctx.importe(1) + ctx.importe(2)));
        }));
    m.calculos.push_back(Regla::calculo(c.tipo, {c.resultado, c.tipo}, [](const ContextoReglas& ctx) {
        return std::optional<Value>(Value(tipoResultado390(ctx.importe(0), ctx.texto(1))));
    }));
    // The result's amount goes to the box of its type, as a positive amount.
    const std::pair<QString, const char*> porTipo[] = {
        {c.compensar, "C"}, {c.devolver, "D"}, {c.ingresar, "I"}};
    for (const auto& [campo, letra] : porTipo)
        m.calculos.push_back(Regla::calculo(campo, {c.resultado, c.tipo},
                                            [letra = QLatin1String(letra)](const ContextoReglas& ctx) {
                                                if (ctx.texto(1) != letra)
                                                    return std::optional<Value>(Value(Currency()));
                                                const Currency r = ctx.importe(0);
                                                return std::optional<Value>(Value(r < Currency() ? -r : r));
                                            }));
    // A complementary return to pay or to refund: the result now due, the
    // refund below zero, less what the earlier return settled.
    m.calculos.push_back(Regla::calculo(
        c.restante, {c.complementaria, c.tipo, c.ingresar, c.devolver, c.ingresadoAntes, c.devueltoAntes},
        [](const ContextoReglas& ctx) {
            if (!ctx.marca(0) || !booPagaOComplementaDevolucion(ctx.texto(1)))
                return std::optional<Value>(Value(Currency()));
            return std::optional<Value>(
                Value(ctx.importe(2) - ctx.importe(3) - ctx.importe(4) + ctx.importe(5)));
        }));
    m.calculos.push_back(
        Regla::calculo(c.total, {c.complementaria, c.tipo, c.ingresar, c.restante, c.recargo, c.intereses},
                       [](const ContextoReglas& ctx) {
                           const QString tipo = ctx.texto(1);
                           if (tipo == QLatin1String("D") && ctx.marca(0))
                               return std::optional<Value>(Value(ctx.importe(3)));
                           if (!booRecargosCuentan(tipo)) return std::optional<Value>(Value(Currency()));
                           const Currency base = ctx.marca(0) ? ctx.importe(3) : ctx.importe(2);
                           return std::optional<Value>(Value(base + ctx.importe(4) + ctx.importe(5)));
                       }));

    // The checks read their inputs by position, the checked field last.
    // Surcharge and interest are checked only while they count.
    for (const QString& campo : {c.recargo, c.intereses})
        m.validaciones.push_back(Regla::validacion(
            CodigosError::ImporteNegativo, campo, G::Bloqueante, {c.tipo}, [](const ContextoReglas& ctx) {
                return booRecargosCuentan(ctx.texto(0)) && ctx.importe(1) < Currency();
            }));
    for (const QString& campo : {c.ingresadoAntes, c.devueltoAntes})
        m.validaciones.push_back(Regla::siMarca(c.complementaria, Regla::noNegativo(campo)));
    // A complementary return pays more than the earlier one; one that would
    // pay less is no complementary return.
    m.validaciones.push_back(Regla::validacion(c.codigoComplementariaNegativa, c.restante, G::Bloqueante,
                                               {c.complementaria, c.tipo}, [](const ContextoReglas& ctx) {
                                                   return ctx.marca(0) &&
                                                          ctx.texto(1) == QLatin1String("I") &&
                                                          ctx.importe(2) < Currency();
                                               }));
    // A complementary refund asks no more than the earlier return was
    // refunded: it may only pay back what was refunded in excess.
    m.validaciones.push_back(Regla::validacion(
        c.codigoComplementariaDevolucionMayor, c.devueltoAntes, G::Bloqueante,
        {c.complementaria, c.tipo, c.restante}, [](const ContextoReglas& ctx) {
            return ctx.marca(0) && ctx.texto(1) == QLatin1String("D") && ctx.importe(2) < Currency();
        }));
    // A complementary return that names nothing paid or refunded by the earlier one.
    m.validaciones.push_back(
        Regla::validacion(c.codigoComplementariaSinAnterior, c.ingresadoAntes, G::Aviso,
                          {c.complementaria, c.tipo, c.devueltoAntes}, [](const ContextoReglas& ctx) {
                              return ctx.marca(0) && ctx.texto(1) == QLatin1String("I") &&
                                     ctx.importe(3).isZero() && ctx.importe(2).isZero();
                          }));
}

ModuloPantalla pantallaResultado390() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_RESUL1");
    auto f = [](const char* nombre) { return nombreCampo(QStringLiteral("DEC_390"), QLatin1String(nombre)); };
    reglasResultadoAnual(
        m, {f("CTA_DIF"), f("ING_OVD"), f("DEV_OVD"), f("RES"), f("TIPO_RES"), f("A_COMP"), f("A_DEV"),
            f("A_ING"), f("AUT_COMP"), f("AC_ING_ANT"), f("AC_DEV_ANT"), f("AC_RES_ING"), f("RECARGO"),
            f("INTDEM"), f("TOT_DT"), CodigosError::ComplementariaNegativa390,
            CodigosError::ComplementariaSinAnterior390, CodigosError::ComplementariaDevolucionMayor390});
    return m;
}
