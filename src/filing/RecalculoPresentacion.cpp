/*
 * Checks a stored return before filing: it is refused, with a reason in the user's language, when
 * recalculating it would change what it stores.
 */
#include "RecalculoPresentacion.h"

#include "core/Text.h"
#include "declarations/RecalculoDeclaracion.h"

bool booRecalculadaComoGuardada(DataSet& colDatos, const QString& strIdioma, QString& strMotivo) {
    // strMotivo is written only when the return is refused, so callers should read it only after a
    // false result.
    if (!booRecalculoCambiaLoGuardado(colDatos)) return true;
    strMotivo = textFor(strIdioma,
                        "Los importes guardados de esta declaración no son los que da su cálculo, y no se "
                        "presenta. Ábrala: verá los importes calculados, que quedan guardados al pulsar "
                        "Aceptar en una página.",
                        "Aitorpen honetan gordetako zenbatekoak ez dira bere kalkuluak ematen dituenak, eta "
                        "ez da aurkezten. Ireki ezazu: zenbateko kalkulatuak ikusiko dituzu, eta orri batean "
                        "Onartu sakatzean gordeko dira.");
    return false;
}
