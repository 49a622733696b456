/*
 * Looks up message intNumero of group "VAL" in the object's language.
 */
#include "ClsPresentacion.h"

#include "forms/QARNO_MAIN.h"

QString ClsPresentacion::strMensaje(int intNumero) const {
    return QARNO_MAIN::strObtenerMensaje(QStringLiteral("VAL"), intNumero, strIdioma);
}
