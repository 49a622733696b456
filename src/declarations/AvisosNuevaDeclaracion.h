#pragma once

// The two steps that a new return runs before it is first stored:
//   - the carry-forward: when the declarant's return of the previous period
//     left an amount to compensate, the user is asked whether to carry it
//     into the new return;
//   - for a new model-390 return, a notice when a model-390 return of the
//     same declarant and year has already been filed.
// Both read the returns through the stored query "LISTA_DECLARACIONES" of
// the user database, with every value bound; a failed query counts as no
// previous return, and neither step can stop the creation of the return.

#include "core/Collection.h"
#include "core/Currency.h"
#include "core/DataSet.h"

#include <QString>

class ConexionBD;

namespace AvisosNuevaDeclaracion {

// Where to look for the previous return and where its amount goes.
struct Anterior {
    QString strModeloAnterior; // "" when no rule applies
    int lngEjercicioAnterior = 0;
    QString strPeriodoAnterior;
    QString strObjetoDestino;
    QString strCampoDestino;
    bool booSeguir = false; // a second lookup follows (the sibling model of 330 and 331)
};

// The previous-return rule for a new return of model m, year y and period p;
// strModeloAnterior is "" on the first lookup and the model just looked for
// on the second. colIniPer is the reference list "INI_PER".
Anterior DatosAnteriores(const QString& strModelo, int lngEjercicio, const QString& strPeriodo,
                         const QString& strModeloAnterior, const Collection& colIniPer);

// The code of the month before the period; "" when the period starts in the first month.
QString strMesAnterior(const QString& strPeriodo, const Collection& colIniPer);

// True when the return of that key with the highest sequence number left an
// amount greater than 0, which comes back in curImporte.
bool booImporteACompensar(ConexionBD& bd, const QString& strNif, const QString& strModelo, int lngEjercicio,
                          const QString& strPeriodo, Currency& curImporte);

// The carry-forward of a new return (model, year and period as its key has
// them): at most two lookups, at most one question; Yes writes the amount
// into the return's carry-forward field of colDatos.
void CompensarPeriodoAnterior(DataSet& colDatos, const QString& strModelo, int lngEjercicio,
                              const QString& strPeriodo, const QString& strIdioma);

// The complementary-return notice of a new model-390 return; nothing for other models.
void AvisoAutoliquidacionComplementaria(const QString& strNif, const QString& strModelo, int lngEjercicio,
                                        const QString& strIdioma);

} // namespace AvisosNuevaDeclaracion
