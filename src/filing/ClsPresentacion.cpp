#include "ClsPresentacion.h"

#include "components/impl/iva/NoImplementada.h"
#include "forms/QARNO_MAIN.h"

bool ClsPresentacion::booRealizarPresentacion(Collection&, QString, bool&, GestorPresentaciones*&) {
    booVenzaNetMostrado = false;
    noImplementada(QStringLiteral("ClsPresentacion.booRealizarPresentacion"), strIdioma);
}

bool ClsPresentacion::booModificarFormaPago(GestorPresentaciones*, Collection&) {
    noImplementada(QStringLiteral("ClsPresentacion.booModificarFormaPago"), strIdioma);
}

QString ClsPresentacion::strMensaje(int intNumero) const {
    return QARNO_MAIN::strObtenerMensaje(QStringLiteral("VAL"), intNumero, strIdioma);
}
