// Rules of the adjustments page of the annual summary, model 390 ("F_REGU1"):
// the territorial table (boxes 38 to 49) and the quota column (boxes 50 to
// 55), all of DEC_390.
//
// The arithmetic follows the VAT law of 2005-2007 and settles the year; each
// rule's source is beside it in the rule table below:
//  [A] Ley 37/1992 del IVA, art. 99.Uno: the deductions are made by taking
//      the deductible quotas from the accrued quotas of the same period;
//      the annual summary does it for the whole year (box 50 = 22 - 28).
//  [B] The territory's agreement with the State on the shared tax: a
//      taxpayer who operates in several administrations tells each one's
//      volume of operations and percentage, and pays to Venzaro the share of
//      the difference that Venzaro's percentage gives; one who fills in no
//      row of the table is taxed by Venzaro alone and pays it the whole
//      difference. The totals of the table are the sums of its rows.
//  [C] Ley 37/1992, art. 99.Cinco: quotas left to compensate from earlier
//      years are taken in the following returns until used up; they are not
//      capped by the attributable quota, and what exceeds it stays a credit
//      (box 53 negative).
//  [D] A percentage is a share of the whole: each lies between 0 and 100,
//      and a table that is filled in is asked about when its percentages do
//      not add up to 100.
#include "CodigosError.h"
#include "Pantallas.h"

namespace {
const QString A = QStringLiteral("DEC_390");

QString a390(const char* nombre) {
    return nombreCampo(A, QLatin1String(nombre));
}

// The rows of the territorial table, top to bottom: common territory,
// Surtena, Marbelia, Venzaro, Tolvesa.
const QStringList kTerritorios = {"COM", "SUR", "MAR", "VNZ", "TOL"};
QStringList volumenes() {
    return Regla::serie(a390("VOL_OPER_%1"), kTerritorios);
}
QStringList porcentajes() {
    return Regla::serie(a390("POR_%1"), kTerritorios);
}

using G = ReglaValidacion::Gravedad;
} // namespace

ModuloPantalla pantallaAjustesAnual() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_REGU1");
    const QStringList tabla = volumenes() + porcentajes();
    const Currency cien = Currency::fromUnits(100);
    m.calculos = {
        Regla::suma(a390("VOL_OPER_TT"), volumenes()),                         // [B] box 48
        Regla::suma(a390("POR_TOT"), porcentajes()),                           // [B] box 49
        Regla::diferencia(a390("ID_DIF"), a390("TOT_CT"), a390("ID_TOT")),     // [A] box 50
        Regla::siVacios(tabla, Regla::copia(a390("CTA_VNZR"), a390("ID_DIF")), // [B] box 51
                        Regla::porcentaje(a390("CTA_VNZR"), a390("ID_DIF"), a390("POR_VNZ"))),
        Regla::diferencia(a390("CTA_DIF"), a390("CTA_VNZR"), a390("CTA_COMP")), // [C] box 53
    };

    for (const QString& v : volumenes())
        m.validaciones.push_back(Regla::noNegativo(v));
    for (const QString& p : porcentajes()) // [D]
        m.validaciones.push_back(
            Regla::fueraDeRango(CodigosError::PorcentajeFueraDeRango, p, Currency(), cien));
    m.validaciones.push_back(
        Regla::siNoVacios(tabla, Regla::fueraDeRango(CodigosError::PorcentajesNoSuman100, a390("POR_TOT"),
                                                     cien, cien, G::Aviso)));
    for (const char* f : {"CTA_COMP", "ING_OVD", "DEV_OVD"})
        m.validaciones.push_back(Regla::noNegativo(a390(f)));
    return m;
}
